/*
 * Builds the ball shop from code and keeps its tiles and information panel in step with the
 * player's balls. RefreshList fills the current tab from TabBalls and passes one tile to
 * SelectBall, which shows that tile's profile in the panel. The panel's buttons call back into the
 * store, which buys, upgrades or equips and then redraws. Tiles, panel and store share plain
 * pointers to ball profiles, so a profile must outlive whatever shows it. Button and toggle
 * callbacks hold weak handles, because the objects they act on may be destroyed first. The two
 * summary bars at the end lead into the same store through OpenBallStoreAt.
 */
#include "balls/NewBallStore.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioAssistant.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTweens.h"
#include "player/GameMoneyLabel.h"
#include "player/ItemLook.h"
#include "player/ScreenKit.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "ui/UiKit.h"
#include "ui/guide/GuideManager.h"
#include "ui/guide/ShopGuide.h"
#include "player/SpendConfirm.h"

namespace swish {

namespace {

constexpr glm::vec2 k_TileSize{184.0f, 196.0f};
constexpr int k_Columns = 3;
// Three offsets depend on this height: the panel's own size, the tabs that start 16 below it, and
// the top of the list. Changing it moves all of them together.
constexpr float k_InfoHeight = 430.0f;

// Rarity by value − 3: N, R, SR.
glm::vec4 RarityColour(BallRalityType r) {
    switch (r) {
        case BallRalityType::R: return HexColor(0x4B2E83);
        case BallRalityType::SR: return HexColor(0x7A5A10);
        default: return HexColor(0x24426B);
    }
}

// The rarity as a word the player reads, never its code.
std::string RarityName(BallRalityType r) {
    switch (r) {
        case BallRalityType::R: return Localization::Text("Text/Ball/Rarity/R");
        case BallRalityType::SR: return Localization::Text("Text/Ball/Rarity/SR");
        default: return Localization::Text("Text/Ball/Rarity/N");
    }
}

// The ball's picture in a square box under `parent`.
UiImage* BallPicture(Transform* parent, const BallProfile& ball, float size) {
    UiImage* img = UiKit::Shape(parent, "Ball", {0.5f, 0.5f}, {size, size}, UiColor::Text);
    // The picture lies on top of clickable tiles and buttons, so it must let clicks through to
    // them.
    img->raycastTarget = false;
    img->preserveAspect = true;
    img->sprite = Sprites::Find("Sprite/Ball_" + std::to_string(ball.id));
    // Without a sprite for this id the box becomes a plain disc: a corner radius of half the size,
    // such as 56 for a picture of 112, rounds the square into a circle.
    if (!img->sprite) {
        img->color = UiColor::Primary;
        img->cornerRadius = size / 2.0f;
    }
    return img;
}

// Walks over a copy of the child list, so destroying a child cannot disturb the loop. A null
// parent is accepted and does nothing.
void ClearChildren(Transform* t) {
    if (!t) return;
    for (Transform* c : std::vector<Transform*>(t->children())) GameObject::Destroy(c->gameObject());
}

int PriceRank(const BallProfile& b) { return b.price.type == MoneyType::Cash ? 0 : 1; }

// Cash-priced before coin-priced; within a currency the dearer first. 0 when equal.
int PriceRule(const BallProfile& a, const BallProfile& b) {
    // Currency decides before the amount does: a ball for 5 cash comes before one for 900 coins,
    // and 900 coins before 300 coins.
    if (PriceRank(a) != PriceRank(b)) return PriceRank(a) < PriceRank(b) ? -1 : 1;
    if (a.price.num != b.price.num) return a.price.num > b.price.num ? -1 : 1;
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// PropertyBar

PropertyBar* PropertyBar::Create(Transform* parent, const std::string& caption, glm::vec4 colour, glm::vec2 anchor,
                                 glm::vec2 pos, float width) {
    // The caption serves twice, as the object's name and as the end of the localisation key, so
    // "Power" reads its text from "Text/Ball/Power". A new caption needs a matching key.
    GameObject* root = UiKit::Rect(parent, caption, anchor, {width, 52}, pos);
    auto* p = root->AddComponent<PropertyBar>();
    UiKit::Label(root->transform(), "Caption", Localization::Text("Text/Ball/" + caption), UiType::Small, {0.0f, 1.0f},
                 {width / 2, 26}, {0, 0}, TextAnchor::MiddleLeft, UiColor::TextSecondary);
    p->label = UiKit::Label(root->transform(), "Value", "", UiType::Small, {1.0f, 1.0f}, {width / 2, 26}, {0, 0},
                            TextAnchor::MiddleRight, UiColor::Text, true);
    p->lowerBar = UiKit::Bar(root->transform(), "Track", {0.5f, 0.0f}, width, HexColor(0x00FF00, 0.55f), {0, 4});
    // The bar for the present value goes under the same parent as the fill of lowerBar and is
    // stretched over it, so the part of lowerBar that shows beyond it is the gain of the next
    // level.
    UiImage* top = UiKit::Shape(p->lowerBar->transform()->parent(), "Now", {0.5f, 0.5f}, {0, 0}, colour, 8.0f);
    EnsureRect(top->gameObject())->Stretch();
    top->type = UiImage::Type::Filled;
    top->fillMethod = UiImage::FillMethod::Horizontal;
    top->raycastTarget = false;
    p->bar = top;
    // Both bars start empty, and Update then lets them grow to their targets.
    p->bar->SetFillAmount(0.0f);
    p->lowerBar->SetFillAmount(0.0f);
    return p;
}

// Gives both bars the same target, so no gain is visible. Use SetPercent where the next level
// should show.
void PropertyBar::Init(const std::string& text, float p) {
    SetText(text);
    _p1 = _p2 = std::clamp(p, 0.0f, 1.0f);
}

// Sets targets only; the visible fill follows in Update. Values outside 0 to 1 are clamped, so a
// power of 120 out of 100 gives a full bar.
void PropertyBar::SetPercent(float p1, float p2) {
    _p1 = std::clamp(p1, 0.0f, 1.0f);
    _p2 = std::clamp(p2, 0.0f, 1.0f);
}

void PropertyBar::SetText(const std::string& text) {
    if (label) label->text = text;
}

void PropertyBar::Update() {
    // Each frame covers a share of the distance left: with damp 10 and a frame of 0.016 s that is
    // 16 percent. The cap at 1 makes a frame of 0.1 s or longer land exactly on the target instead
    // of overshooting it. Unscaled time keeps the bars moving while game time is paused.
    const float k = std::min(1.0f, Time::unscaledDeltaTime * damp);
    if (bar) bar->SetFillAmount(bar->fillAmount + (_p1 - bar->fillAmount) * k);
    if (lowerBar) lowerBar->SetFillAmount(lowerBar->fillAmount + (_p2 - lowerBar->fillAmount) * k);
}

// ---------------------------------------------------------------------------------------------
// NewBallItem

NewBallItem* NewBallItem::Create(Transform* parent, NewBallStore* store, glm::vec2 size, glm::vec2 pos) {
    // Lays out all the parts of a tile at once, including ones that exclude each other: the price
    // and the owned label take the same place at the bottom. RefreshItem must follow to choose
    // between them and to set the ball, without which a click would select nothing.
    UiImage* bg = UiKit::Shape(parent, "BallTile", {0.5f, 1.0f}, size, RarityColour(BallRalityType::N), 20.0f, pos);
    bg->outlineWidth = 2.0f;
    bg->outlineColor = UiColor::Track;
    auto* item = bg->gameObject()->AddComponent<NewBallItem>();
    item->background = bg;
    Transform* t = bg->transform();
    item->imageParent = UiKit::Rect(t, "Image", {0.5f, 1.0f}, {120, 120}, {0, -12})->transform();
    // The fill is fully transparent, so the selection mark is just its outline around the tile.
    UiImage* sel = UiKit::Shape(t, "Selected", {0.5f, 0.5f}, size, glm::vec4(0.0f), 20.0f);
    sel->outlineWidth = 4.0f;
    sel->outlineColor = UiColor::Primary;
    sel->raycastTarget = false;
    item->selectedTag = sel->gameObject();
    item->price = GameMoneyLabel::Create(t, {0.5f, 0.0f}, {size.x - 24, 40}, {0, 12}, UiType::Small + 2);
    GameObject* owned = UiKit::Rect(t, "Owned", {0.5f, 0.0f}, {size.x - 16, 40}, {0, 12});
    item->ownedLabel = UiKit::FillLabel(owned->transform(), "", UiType::Small, true);
    item->ownedPanel = owned;
    UiImage* lock = UiKit::Shape(t, "Lock", {0.5f, 0.5f}, size, HexColor(0x000000, 0.55f), 20.0f);
    // The lock shade covers the whole tile. Letting clicks through it keeps locked balls
    // selectable, so the panel can show their details.
    lock->raycastTarget = false;
    UiKit::Icon(lock->transform(), UiIcon::Lock, 40, {0.5f, 0.5f}, {0, 20}, UiColor::Text);
    item->lockLabel = UiKit::Label(lock->transform(), "Level", "", UiType::Body, {0.5f, 0.0f}, {size.x, 40}, {0, 12},
                                   TextAnchor::MiddleCenter, UiColor::Text, true);
    item->lockPanel = lock->gameObject();
    auto* button = bg->gameObject()->AddComponent<Button>();
    Weak<NewBallStore> s(store);
    Weak<NewBallItem> self(item);
    button->onClick.Add([s, self] {
        if (s && self) {
            AudioAssistant::PlayButton();
            s->SelectBall(self.get());
        }
    });
    return item;
}

// Keeps a pointer to the profile, not a copy, so that Refresh can read the ball's state again
// later.
void NewBallItem::RefreshItem(const BallProfile& ball) {
    pf = &ball;
    gameObject()->name = "BallTile_" + ball.itemName;
    if (background) background->color = RarityColour(ball.ralityType);
    if (imageParent) {
        ClearChildren(imageParent);
        BallPicture(imageParent, ball, 112.0f);
    }
    // A tile shows one of three states: locked shows the shade with the level needed, unlocked and
    // owned shows the label, unlocked and not owned shows the price. Locked wins, so an owned ball
    // that is locked shows neither label nor price.
    const bool unlocked = ball.Unlocked();
    const bool owned = ball.Owned();
    if (lockPanel) lockPanel->SetActive(!unlocked);
    if (lockLabel) lockLabel->text = "LV." + std::to_string(ball.unlockLevel);
    if (ownedPanel) ownedPanel->SetActive(owned && unlocked);
    if (ownedLabel) {
        // The label carries the ball's name until the ball is equipped, when the word for equipped
        // takes its place in yellow.
        ownedLabel->text = ball.Equipped() ? Localization::Text("Text/EQUIPPED") : ball.DisplayName();
        ownedLabel->color = ball.Equipped() ? HexColor(0xFFD23F) : UiColor::Text;
    }
    if (price) {
        price->SetActive(!owned && unlocked);
        price->SetMoney(ball.price);
        ScreenKit::ShowAffordable(price, ball.price);
    }
}

// Redraws from the profile already held, and does nothing on a tile that has not been given a ball
// yet.
void NewBallItem::Refresh() {
    if (pf) RefreshItem(*pf);
}

void NewBallItem::Selected(bool on) {
    if (selectedTag) selectedTag->SetActive(on);
}

// ---------------------------------------------------------------------------------------------
// BallInfoPanel

BallInfoPanel* BallInfoPanel::Create(Transform* parent, NewBallStore* store, glm::vec2 size, glm::vec2 pos) {
    UiImage* bg = UiKit::Box(parent, "BallInfo", {0.5f, 1.0f}, size, pos);
    auto* p = bg->gameObject()->AddComponent<BallInfoPanel>();
    p->background = bg;
    Transform* t = bg->transform();
    // The showcase: the ball turning on its rarity's colour.
    UiImage* stage = UiKit::Shape(t, "Showcase", {0.0f, 1.0f}, {220, 220}, RarityColour(BallRalityType::N), 110.0f, {20, -20});
    stage->raycastTarget = false;
    p->effectParent = UiKit::Rect(stage->transform(), "Effect", {0.5f, 0.5f}, {220, 220})->transform();
    // This must stay a direct child of the showcase disc: Refresh finds the disc through
    // displayBall's parent in order to colour it by rarity.
    p->displayBall = UiKit::Rect(stage->transform(), "DisplayBall", {0.5f, 0.5f}, {180, 180})->transform();
    p->nameText = UiKit::Label(t, "Name", "", UiType::Heading, {0.0f, 1.0f}, {size.x - 270, 44}, {256, -24},
                               TextAnchor::MiddleLeft, UiColor::Text, true);
    p->nameText->bestFit = true;
    p->nameText->wrap = false;
    // Five stars are made once, 36 apart, at 256, 292, 328, 364 and 400. Refresh hides those
    // beyond the ball's highest level, and a level above five would have no star.
    for (int i = 0; i < 5; ++i) {
        Text* star = UiKit::Icon(t, UiIcon::Star, 28, {0.0f, 1.0f}, {256.0f + 36.0f * static_cast<float>(i), -74}, UiColor::Coin);
        p->stars.push_back(star);
    }
    // The bars begin at 256, so taking 276 off the panel's width leaves a margin of 20 on the
    // right.
    const float barWidth = size.x - 276;
    p->powerBar = PropertyBar::Create(t, "Power", UiColor::Primary, {0.0f, 1.0f}, {256, -118}, barWidth);
    p->accuracyBar = PropertyBar::Create(t, "Accuracy", UiColor::Cash, {0.0f, 1.0f}, {256, -178}, barWidth);
    p->extraText = UiKit::Label(t, "Extra", "", UiType::Small, {0.5f, 1.0f}, {size.x - 40, 56}, {0, -252},
                                TextAnchor::MiddleCenter, UiColor::Highlight);
    GameObject* lock = UiKit::Rect(t, "Locked", {0.5f, 0.0f}, {size.x - 40, 88}, {0, 24});
    UiKit::Icon(lock->transform(), UiIcon::Lock, 36, {0.0f, 0.5f}, {20, 0}, UiColor::TextSecondary);
    p->lockLabel = UiKit::Label(lock->transform(), "Level", "", UiType::Body, {0.0f, 0.5f}, {size.x - 120, 60}, {80, 0},
                                TextAnchor::MiddleLeft, UiColor::TextSecondary, true);
    p->lockPanel = lock;
    // Has the same size and place as the locked row above; Refresh activates exactly one of the
    // two.
    GameObject* unlock = UiKit::Rect(t, "Unlocked", {0.5f, 0.0f}, {size.x - 40, 88}, {0, 24});
    p->unlockPanel = unlock;
    // The button's own text stays empty because it carries two lines of its own: the action above
    // and its cost below.
    p->levelUpButton = UiKit::MakeButton(unlock->transform(), "LevelUp", "", ButtonKind::Secondary, {0.0f, 0.5f}, {270, 88});
    p->levelUpLabel = UiKit::Label(p->levelUpButton->transform(), "Label", "", UiType::Small, {0.5f, 1.0f}, {250, 36},
                                   {0, -6}, TextAnchor::MiddleCenter, UiColor::Text, true);
    p->cost = GameMoneyLabel::Create(p->levelUpButton->transform(), {0.5f, 0.0f}, {200, 40}, {0, 6}, UiType::Body);
    p->equipButton = UiKit::MakeButton(unlock->transform(), "Equip", "", ButtonKind::Secondary, {1.0f, 0.5f}, {270, 88});
    p->equipLabel = UiKit::FillLabel(p->equipButton->transform(), "", UiType::Body, true);
    Weak<NewBallStore> s(store);
    p->levelUpButton->onClick.Add([s] {
        if (s) s->BuyOrLevelUp();
    });
    p->equipButton->onClick.Add([s] {
        if (s) s->EquipSelected();
    });
    return p;
}

void BallInfoPanel::Refresh(const BallProfile& ball) {
    // Picture and effect are rebuilt just when another ball is shown. A refresh after an upgrade
    // or an equip therefore leaves them running, and also keeps the sparks that PlayLevelUpEffect
    // puts under effectParent.
    const bool changed = _pf != &ball;
    _pf = &ball;
    if (Transform* stage = displayBall ? displayBall->parent() : nullptr)
        if (auto* img = stage->gameObject()->GetComponent<UiImage>()) img->color = RarityColour(ball.ralityType);
    if (nameText) nameText->text = ball.DisplayName() + "  <color=#b8c4d9>" + RarityName(ball.ralityType) + "</color>";
    if (changed && displayBall) {
        ClearChildren(displayBall);
        BallPicture(displayBall, ball, 170.0f);
        // The showcase effect of the ball, when it has one, replaces the previous ball's.
        ClearChildren(effectParent);
        if (!ball.effects.shopEffect.empty() && Resources::Exists(ball.effects.shopEffect))
            if (GameObject* fx = Resources::Instantiate(ball.effects.shopEffect, effectParent)) {
                fx->transform()->localPosition = glm::vec3(0.0f);
                fx->transform()->localScale = glm::vec3(1.0f);
            }
    }
    const int level = ball.Level();
    // With level 2 of a possible 3, the first two stars are lit, the third is grey and the last
    // two are hidden.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i]->gameObject()->SetActive(static_cast<int>(i) < ball.MaxLevel());
        stars[i]->color = static_cast<int>(i) < level ? UiColor::Coin : UiColor::Track;
    }
    const bool max = ball.LevelMax();
    // A value of 40 that rises to 46 reads "40 +6" with the gain in green; at the highest level it
    // reads just "40".
    auto gain = [max](int now, int next) {
        return std::to_string(now) + (max ? "" : "<color=#00ff00> +" + std::to_string(next - now) + "</color>");
    };
    // The next level is capped at the highest one, so a fully upgraded ball compares with itself
    // and its two bars end at the same length.
    const int nextPower = ball.GetPower(std::min(level + 1, ball.MaxLevel()));
    const int nextAccuracy = ball.GetAccuracy(std::min(level + 1, ball.MaxLevel()));
    if (powerBar) {
        powerBar->SetPercent(ball.Power() / 100.0f, nextPower / 100.0f);
        powerBar->SetText(gain(ball.Power(), nextPower));
    }
    if (accuracyBar) {
        accuracyBar->SetPercent(ball.Accuracy() / 100.0f, nextAccuracy / 100.0f);
        accuracyBar->SetText(gain(ball.Accuracy(), nextAccuracy));
    }
    if (extraText) extraText->text = ball.GetExtraPropertyDescribe();
    const bool locked = !ball.Unlocked();
    const bool owned = ball.Owned();
    if (lockPanel) lockPanel->SetActive(locked);
    if (lockLabel) lockLabel->text = "LV." + std::to_string(ball.unlockLevel);
    if (unlockPanel) unlockPanel->SetActive(!locked);
    // The same button buys and upgrades, so it goes away just when the ball is owned and at its
    // highest level. A ball not yet owned keeps it whatever its level.
    if (levelUpButton) levelUpButton->gameObject()->SetActive(!max || !owned);
    if (equipButton) {
        equipButton->gameObject()->SetActive(owned);
        // The equip button of the ball in use stays visible but cannot be pressed, and so reads as
        // a status.
        UiKit::SetInteractable(equipButton, !ball.Equipped());
    }
    if (cost) {
        if (!owned) {
            cost->SetMoney(ball.price);
            ScreenKit::ShowAffordable(cost, ball.price);
        } else if (!max) {
            // The table starts with the step from level 1 to 2, so a ball at level 1 reads entry 0
            // and one at level 3 reads entry 2. An owned ball below its highest level needs a
            // level of at least 1 and an entry here, since at() throws outside the table.
            const GameMoney next = ball.property.upgradeCosts.at(static_cast<std::size_t>(level - 1));
            cost->SetMoney(next);
            ScreenKit::ShowAffordable(cost, next);
        }
    }
    if (levelUpLabel) levelUpLabel->text = Localization::Text(owned ? "Text/LEVEL UP" : "Text/BUY");
    if (equipLabel) equipLabel->text = Localization::Text(ball.Equipped() ? "Text/EQUIPPED" : "Text/EQUIP");
}

void BallInfoPanel::PlayLevelUpEffect() {
    AudioAssistant::Shot("BallLevelUp", -1);
    if (!displayBall) return;
    // The pulse runs up to 1.25 and back in two loops of 0.15 s. It returns to the scale it began
    // with, so that scale is set to 1 first.
    displayBall->localScale = glm::vec3(1.0f);
    DOScale(displayBall, 1.25f, 0.15f)->SetEase(Ease::OutQuad)->SetLoops(2, LoopType::Yoyo)->SetUpdate(true);
    // Stars burst out of the ball and fade.
    for (int i = 0; i < 10; ++i) {
        Text* spark = UiKit::Icon(effectParent, UiIcon::Star, 26, {0.5f, 0.5f}, {0, 0}, HexColor(0xFFD23F));
        // Ten steps of 0.6283 radians make a full circle, so the sparks fly out 36 degrees apart:
        // the first to the right, the sixth to the left.
        const float a = static_cast<float>(i) * 0.6283f;
        DOAnchorPos(spark->rectTransform(), glm::vec2(std::cos(a), std::sin(a)) * 130.0f, 0.6f)
            ->SetEase(Ease::OutQuad)
            ->SetUpdate(true)
            ->SetTarget(spark->gameObject());
        // Refresh clears effectParent when another ball is selected, which can destroy a spark in
        // the middle of its fade. The weak handle keeps the end of the fade from destroying it
        // again.
        Weak<GameObject> w(spark->gameObject());
        DOFade(spark, 0.0f, 0.6f)->SetUpdate(true)->SetTarget(spark->gameObject())->OnComplete([w] {
            if (w) GameObject::Destroy(w.get());
        });
    }
}

// Turns by a share of k_TurnSpeed that fits the frame's length, so a full turn takes 12 seconds at
// any frame rate, also while game time is paused.
void BallInfoPanel::Update() {
    // A picture seen from the front: turning about the view axis stands in for the turn in space.
    if (displayBall) displayBall->localRotation = displayBall->localRotation *
                                                  glm::angleAxis(glm::radians(-k_TurnSpeed * Time::unscaledDeltaTime), glm::vec3(0, 0, 1));
}

// ---------------------------------------------------------------------------------------------
// NewBallStore

bool NewBallStore::TileBefore(const BallProfile& a, const BallProfile& b) {
    // Each key decides only where the two balls differ, and full equality returns false, as
    // std::stable_sort requires of its comparison.
    if (a.Equipped() != b.Equipped()) return a.Equipped();
    if (a.Unlocked() != b.Unlocked()) return a.Unlocked();
    // Both balls are locked here. The one that unlocks sooner comes first, so level 5 precedes
    // level 8 whatever they cost; price settles equal levels.
    if (!a.Unlocked()) {
        if (a.unlockLevel != b.unlockLevel) return a.unlockLevel < b.unlockLevel;
        return PriceRule(a, b) < 0;
    }
    if (a.Owned() != b.Owned()) return a.Owned();
    if (const int p = PriceRule(a, b); p != 0) return p < 0;
    return a.unlockLevel < b.unlockLevel;
}

std::vector<const BallProfile*> NewBallStore::TabBalls(int index) {
    std::vector<const BallProfile*> balls;
    // Looks balls up by id from 1 to the number of balls and skips gaps, so a ball whose id is
    // greater than that number would not be listed.
    for (int id = 1; id <= static_cast<int>(Ball::all().Count()); ++id) {
        const BallProfile* b = Ball::all().Find(id);
        if (!b) continue;
        // Index 0 takes coin prices and 1 cash prices, owned or not; any other index lists the
        // owned balls of both currencies.
        const bool in = index == 0 ? b->price.type == MoneyType::Coin : index == 1 ? b->price.type == MoneyType::Cash : b->Owned();
        if (in) balls.push_back(b);
    }
    // The sort is stable, so balls that TileBefore cannot tell apart stay in id order.
    std::stable_sort(balls.begin(), balls.end(), [](const BallProfile* a, const BallProfile* b) { return TileBefore(*a, *b); });
    return balls;
}

// The order matters: the information panel and the scroll view must exist before the first
// RefreshList, which fills the one and selects into the other.
GameObject* NewBallStore::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "Ball Store");
    auto* store = ScreenPanel::Build<NewBallStore>(root, Localization::Text("Text/Ball/Title"));
    Transform* body = store->body;
    store->infoPanel = BallInfoPanel::Create(body, store, {UiDesign::width - 32, k_InfoHeight}, {0, -4});
    store->ballToggles = ScreenKit::Tabs(body, {Localization::Text("Text/Ball/Standard"), Localization::Text("Text/Ball/Premium"),
                                                Localization::Text("Text/Ball/Owned")},
                                         {0.5f, 1.0f}, {0, -k_InfoHeight - 16}, UiDesign::width - 32);
    Weak<NewBallStore> self(store);
    // A toggle reports being switched off as well as on; Tab ignores the former, so one change of
    // tab rebuilds the list once.
    store->ballToggles[0]->onValueChanged.Add([self](bool on) { if (self) self->StandardCLick(on); });
    store->ballToggles[1]->onValueChanged.Add([self](bool on) { if (self) self->PremiumClick(on); });
    store->ballToggles[2]->onValueChanged.Add([self](bool on) { if (self) self->OwnedClick(on); });
    // The list begins 542 below the top: 430 for the panel, a gap of 16 and 96 for the row of
    // tabs.
    const float listTop = k_InfoHeight + 16 + 96;
    GameObject* list = ScreenKit::ListArea(body, "List", listTop);
    store->scrollView = ScreenKit::VerticalScroll(list->transform(), "Scroll", 0.0f, 0.0f);
    store->RefreshList(nullptr);
    // The ball-upgrade guide leads through this store: the ball's panel with its level-up
    // control, then the way back.
    auto* guide = root->AddComponent<ShopGuide>();
    guide->ballPanel = Weak<GameObject>(store->infoPanel->gameObject());
    guide->levelUpBtn = Weak<GameObject>(store->infoPanel->levelUpButton->gameObject());
    guide->returnBtn = Weak<GameObject>(store->backButton->gameObject());
    guide->refreshBallList = [self] {
        if (!self) return;
        self->_index = 0;
        // Switching the toggle silently avoids Tab, which would play the click sound and fill the
        // list a second time.
        if (self->ballToggles.size() == 3) self->ballToggles[0]->SetIsOnWithoutNotify(true);
        self->RefreshList(nullptr);
    };
    return root;
}

void NewBallStore::RegisterTemplate() { Resources::Register(k_Template, Build); }

// Every time the store is shown again the tiles are rebuilt, so changes made elsewhere appear, and
// the selection returns to the first tile.
void NewBallStore::OnEnable() {
    ScreenPanel::OnEnable();
    // Also called while the template is still being built, before there is a list to fill.
    if (!scrollView) return;
    RefreshList(nullptr);
    StepGuide(3);
}

// Throws away the tiles and makes new ones for the current tab, then selects `select`, or the
// first tile when it is null or not in this tab. The scroll view must already exist.
void NewBallStore::RefreshList(const BallProfile* select) {
    Transform* content = scrollView->content->transform();
    ClearChildren(content);
    // The old tiles are being destroyed, so their pointers have to go before anything walks the
    // list again.
    _itemList.clear();
    scrollView->SetVerticalNormalizedPosition(_currentNorPos);
    const std::vector<const BallProfile*> balls = TabBalls(_index);
    const float width = UiDesign::width;
    GameObject* grid = ScreenKit::Block(content, "Grid", width, ScreenKit::GridHeight(static_cast<int>(balls.size()), k_Columns, k_TileSize) + 8);
    NewBallItem* chosen = nullptr;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        NewBallItem* item = NewBallItem::Create(grid->transform(), this, k_TileSize,
                                                ScreenKit::GridPosition(static_cast<int>(i), k_Columns, k_TileSize, width, 4));
        item->RefreshItem(*balls[i]);
        _itemList.push_back(item);
        if (select && balls[i] == select) chosen = item;
    }
    if (!chosen && !_itemList.empty()) chosen = _itemList.front();
    if (select && chosen) StartCoroutine(ScrollIntoView(Weak<NewBallItem>(chosen)));
    // An empty tab passes null here, which hides the information panel.
    SelectBall(chosen);
}

// Waits for the end of the frame before measuring, then forces a layout pass so that the content's
// height counts the new tiles. Another rebuild may have removed the tile by then, which is why it
// is held weakly and checked after the wait.
Routine NewBallStore::ScrollIntoView(Weak<NewBallItem> item) {
    co_await WaitForEndOfFrame();
    if (!item || !scrollView) co_return;
    RectTransform* content = scrollView->content;
    if (auto* layout = content->gameObject()->GetComponent<LayoutGroup>()) layout->Rebuild();
    const float viewHeight = scrollView->GetComponent<RectTransform>()->rect().size.y;
    const float scrollable = content->sizeDelta.y - viewHeight;
    // Everything fits in the view, so there is nothing to scroll, and the division below would
    // have no usable divisor.
    if (scrollable <= 0.0f) co_return;
    // The tile's top, measured down from the content's top, less a small margin.
    RectTransform* rt = item->GetComponent<RectTransform>();
    const float tileTop = -(rt->anchoredPosition().y) + 16.0f;
    // Position 1 is the top and 0 the bottom. A tile at y -404 gives a tileTop of 420; with 800 to
    // scroll, the position is 1 - 412 / 800 = 0.485. With 300 to scroll the result would be
    // negative, and the clamp stops it at the bottom.
    scrollView->SetVerticalNormalizedPosition(std::clamp(1.0f - (tileTop - 8.0f) / scrollable, 0.0f, 1.0f));
}

// Goes to the tab that sells the ball, even when the player owns it. The toggles change silently
// because a notification would run Tab and select the first tile instead of this ball.
void NewBallStore::ShowBall(const BallProfile& ball) {
    const int tab = ball.price.type == MoneyType::Coin ? 0 : 1;
    _index = tab;
    if (ballToggles.size() == 3) ballToggles[tab]->SetIsOnWithoutNotify(true);
    for (std::size_t i = 0; i < ballToggles.size(); ++i)
        if (static_cast<int>(i) != tab) ballToggles[i]->SetIsOnWithoutNotify(false);
    _currentNorPos = 1.0f;
    RefreshList(&ball);
}

// Redraws the tiles where they stand. A ball just equipped keeps its place until the next
// RefreshList sorts it to the front.
void NewBallStore::RefreshBallItem() {
    for (NewBallItem* item : _itemList) item->Refresh();
}

void NewBallStore::Tab(int index, bool on) {
    if (!on) return;
    AudioAssistant::PlayButton();
    _index = index;
    _currentNorPos = 1.0f;
    RefreshList(nullptr);
}

void NewBallStore::StandardCLick(bool on) { Tab(0, on); }
void NewBallStore::PremiumClick(bool on) { Tab(1, on); }
void NewBallStore::OwnedClick(bool on) { Tab(2, on); }

// Accepts null for no selection. The store remembers the profile and not the tile, so the
// selection outlasts the tiles that RefreshList destroys.
void NewBallStore::SelectBall(NewBallItem* item) {
    for (NewBallItem* i : _itemList) i->Selected(i == item);
    _selected = item ? item->pf : nullptr;
    if (infoPanel) {
        infoPanel->gameObject()->SetActive(_selected != nullptr);
        if (_selected) infoPanel->Refresh(*_selected);
    }
}

// Does nothing and returns false unless the guide stands at exactly `atStep`, so the store can
// call it on every opening, upgrade and closing, with or without a guide running.
bool NewBallStore::StepGuide(int atStep) {
    auto* guide = GetComponent<ShopGuide>();
    GuideManager* gm = GuideManager::share;
    if (!guide || !gm || !gm->IsGuideAtStep(BallUpgradeGuide::k_GuideId, atStep)) return false;
    return guide->NextGuide();
}

void NewBallStore::CloseStore() {
    AudioAssistant::PlayClose();
    // Leaving ends the guide: the mask goes, then the guide is finished.
    if (StepGuide(5)) StepGuide(6);
    // When the shop manager is showing this store, the manager has to close it; otherwise the
    // store just hides itself.
    if (ShopManager::share && ShopManager::share->current() == this) ShopManager::share->CloseCurrent();
    else gameObject()->SetActive(false);
}

void NewBallStore::BuyOrLevelUp() {
    AudioAssistant::PlayButton();
    const BallProfile* ball = _selected;
    if (!ball) return;
    if (!ball->Owned()) {
        Weak<NewBallStore> self(this);
        // The purchase runs later, once the player has confirmed. The ball is captured here
        // because the selection may have changed by then, and the store is checked because it may
        // be gone.
        SpendConfirm::Ask(ball->price, ball->DisplayName(), [self, ball] {
            if (!self || !Ball::Buy(*ball)) return;
            self->_currentNorPos = self->scrollView ? self->scrollView->verticalNormalizedPosition() : 1.0f;
            // A full rebuild is needed because owning the ball changes its place in the order;
            // passing the ball keeps it selected and scrolls to its new place.
            self->RefreshList(ball);
        });
        return;
    }
    // Any other result leaves the panel, the tiles and the guide as they were.
    if (Ball::Upgrade(*ball) == BallUpgradeResult::Upgraded) {
        infoPanel->Refresh(*ball);
        infoPanel->PlayLevelUpEffect();
        RefreshBallItem();
        StepGuide(4);
    }
}

void NewBallStore::EquipSelected() {
    AudioAssistant::PlayButton();
    // Equipping changes two tiles, the ball taken up and the one put away, so after a success all
    // tiles are redrawn.
    if (!_selected || !Ball::Equip(*_selected)) return;
    infoPanel->Refresh(*_selected);
    RefreshBallItem();
}

// ---------------------------------------------------------------------------------------------
// BallBar, BallRecommendBar

void OpenBallStoreAt(const BallProfile* ball) {
    NewBallStore::RegisterTemplate();
    ShopManager* shop = ShopManager::Ensure();
    shop->OpenBallStore();
    // Without a ball the store stays on the tab and selection it opened with.
    if (ball && NewBallStore::share) NewBallStore::share->ShowBall(*ball);
}

BallBar* BallBar::Create(Transform* parent, glm::vec2 anchor, glm::vec2 pos) {
    UiImage* bg = ScreenKit::Tile(parent, "BallBar", {420, 150}, anchor, pos);
    auto* bar = bg->gameObject()->AddComponent<BallBar>();
    bar->imageParent = UiKit::Rect(bg->transform(), "Image", {0.0f, 0.5f}, {110, 110}, {16, 0})->transform();
    bar->nameText = UiKit::Label(bg->transform(), "Name", "", UiType::Body, {0.0f, 1.0f}, {270, 34}, {136, -10},
                                 TextAnchor::MiddleLeft, UiColor::Text, true);
    bar->powerBar = PropertyBar::Create(bg->transform(), "Power", UiColor::Primary, {0.0f, 1.0f}, {136, -46}, 260);
    bar->accuracyBar = PropertyBar::Create(bg->transform(), "Accuracy", UiColor::Cash, {0.0f, 1.0f}, {136, -96}, 260);
    Weak<BallBar> self(bar);
    bg->gameObject()->AddComponent<Button>()->onClick.Add([self] {
        if (!self) return;
        AudioAssistant::PlayButton();
        // The ball is read at the moment of the click, so it is the one from the latest Init;
        // before the first Init it is null and the store opens without a particular ball.
        OpenBallStoreAt(self->ball());
    });
    return bar;
}

// Shows the values as they are now and does not follow later changes, so call it again after an
// upgrade or when another ball is equipped. A power of 65 gives the text "65" and a bar filled to
// 0.65.
void BallBar::Init(const BallProfile& ball) {
    _ball = &ball;
    ClearChildren(imageParent);
    BallPicture(imageParent, ball, 104.0f);
    if (nameText) nameText->text = ball.DisplayName();
    if (powerBar) powerBar->Init(std::to_string(ball.Power()), ball.Power() / 100.0f);
    if (accuracyBar) accuracyBar->Init(std::to_string(ball.Accuracy()), ball.Accuracy() / 100.0f);
}

BallRecommendBar* BallRecommendBar::Create(Transform* parent, glm::vec2 anchor, glm::vec2 pos) {
    GameObject* root = UiKit::Rect(parent, "BallRecommendBar", anchor, {300, 130}, pos);
    auto* bar = root->AddComponent<BallRecommendBar>();
    // Makes one round button, 120 across with a corner radius of 60, centred `x` from the middle.
    // The picture is added later by Init.
    auto slot = [&](const char* name, float x) {
        UiImage* bg = UiKit::Shape(root->transform(), name, {0.5f, 0.5f}, {120, 120}, UiColor::Panel, 60.0f, {x, 0});
        bg->outlineWidth = 2.0f;
        bg->outlineColor = UiColor::Track;
        return bg->gameObject()->AddComponent<Button>();
    };
    bar->currentImage = slot("Current", -75);
    bar->recommendImage = slot("Recommended", 75);
    UiKit::Icon(root->transform(), UiIcon::Forward, 28, {0.5f, 0.5f}, {0, 0}, UiColor::TextSecondary);
    Weak<BallRecommendBar> self(bar);
    bar->currentImage->onClick.Add([self] {
        if (!self) return;
        AudioAssistant::PlayButton();
        OpenBallStoreAt(self->_current);
    });
    bar->recommendImage->onClick.Add([self] {
        if (!self) return;
        AudioAssistant::PlayButton();
        OpenBallStoreAt(self->_recommended);
    });
    // Stays hidden until Init receives both balls.
    root->SetActive(false);
    return bar;
}

void BallRecommendBar::Init(const BallProfile* current, const BallProfile* recommended) {
    _current = current;
    _recommended = recommended;
    // The pair makes sense just as a comparison, so one missing ball hides the whole bar, and the
    // pictures are left alone.
    const bool both = current && recommended;
    gameObject()->SetActive(both);
    if (!both) return;
    for (auto [button, ball] : {std::pair{currentImage, current}, std::pair{recommendImage, recommended}}) {
        Transform* image = button->transform()->Find("Image");
        // The picture's holder is made on the first Init and found by name on later ones, where
        // its old picture is cleared before the new one goes in.
        if (!image) image = UiKit::Rect(button->transform(), "Image", {0.5f, 0.5f}, {100, 100})->transform();
        ClearChildren(image);
        BallPicture(image, *ball, 96.0f);
    }
}

}  // namespace swish
