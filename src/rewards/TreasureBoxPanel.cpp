/*
 * Plays a chest opening: the chest falls, a tap lifts its lid, and reward cards fly out one after
 * another before the chest drops off the screen. TreasureBoxOpening holds the state and decides
 * what may come next, while the chest, the cards and the panel supply the animations. Each chest
 * animation ends by raising an event; the panel's handler consults TreasureBoxOpening and starts
 * the next piece. The cycle is card, CardEnded, Pop, next card, until CardEnded reports that none
 * follows.
 */
#include "rewards/TreasureBoxPanel.h"

#include "art/ChestArt.h"
#include "audio/AudioAssistant.h"
#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTweens.h"
#include "rewards/RewardTiles.h"
#include "ui/SafeArea.h"
#include "ui/UiKit.h"

namespace swish {

namespace {
RectTransform* Rect(Behaviour* b) { return b->gameObject()->GetComponent<RectTransform>(); }
}  // namespace

// ---- chest ----

void TreasureBoxAnimEvents::Burst(GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    effect->transform()->localScale = glm::vec3(0.3f);
    DOScale(effect->transform(), 1.4f, 0.4f)->OnComplete([effect] { effect->SetActive(false); });
}

// Reads the resting place from the current position, so the chest must already stand where it is
// to land. The landing event waits for the end of the bounce, and until then no tap is accepted.
void TreasureBoxAnimEvents::PlayDrop() {
    RectTransform* r = Rect(this);
    const glm::vec2 rest = r->anchoredPosition();
    r->SetAnchoredPosition(rest + glm::vec2(0, 900));
    DOAnchorPos(r, rest, 0.7f)->SetEase(Ease::OutBounce)->OnComplete([this] { BoxDrop(); });
}

// Acts on `current`, so the panel needs no pointer to the chest's component. Of the two lid tweens
// just the move carries the completion, so BoxOpen runs once; a chest without a lid opens
// immediately.
void TreasureBoxAnimEvents::Open() {
    TreasureBoxAnimEvents* c = current;
    if (!c) return;
    if (c->lid) {
        DOLocalRotate(c->lid, {0, 0, 35}, 0.3f);
        DOLocalMoveY(c->lid, c->lid->localPosition.y + 40.0f, 0.3f)->OnComplete([c] { c->BoxOpen(); });
    } else {
        c->BoxOpen();
    }
}

// A short kick of the chest between cards: the next card comes out when its 0.2 s are over,
// through BoxPop and the panel's OnPopCard.
void TreasureBoxAnimEvents::Pop() {
    TreasureBoxAnimEvents* c = current;
    if (!c) return;
    c->transform()->localScale = glm::vec3(1.1f);
    DOScale(c->transform(), 1.0f, 0.2f)->OnComplete([c] { c->BoxPop(); });
}

void TreasureBoxAnimEvents::BoxDrop() {
    Burst(dropEffect);
    EventBoxDrop.Raise();
}

void TreasureBoxAnimEvents::BoxOpen() {
    Burst(boxOpenEffect);
    EventBoxOpen.Raise();
}

void TreasureBoxAnimEvents::BoxPop() {
    Burst(popEffect);
    EventBoxPop.Raise();
}

// ---- card ----

TreasureBoxCard* TreasureBoxCard::Create(Transform* parent, glm::vec2 from) {
    GameObject* go = UiKit::Rect(parent, "Card", {0.5f, 0.5f}, {150, 190}, from);
    auto* c = go->AddComponent<TreasureBoxCard>();
    UiImage* face = UiKit::Shape(go->transform(), "Face", {0.5f, 0.5f}, {150, 190}, UiColor::Panel, 18.0f);
    face->outlineWidth = 3.0f;
    face->shadow = true;
    c->card = face->gameObject();
    c->itemObj = UiKit::Icon(face->transform(), UiIcon::Gift, 60, {0.5f, 0.5f}, {0, 22});
    c->itemNumLabel = UiKit::Label(face->transform(), "Num", "", UiType::Heading, {0.5f, 0}, {150, 44}, {0, 14},
                                   TextAnchor::MiddleCenter, UiColor::Text, true);
    // The card starts at scale zero and stays invisible until Fly lets it grow.
    go->transform()->localScale = glm::vec3(0.0f);
    return c;
}

void TreasureBoxCard::Init(const GameItemData& item) {
    const RewardLook look = LookOf(item);
    itemObj->text = look.glyph;
    itemObj->color = look.color;
    card->GetComponent<UiImage>()->outlineColor = look.color;
    itemNumLabel->text = "X " + std::to_string(item.itemNum);
}

// A card lives about 1.6 s: 0.5 flying, 0.6 holding, 0.5 fading. The move carries the completion
// because it outlasts the 0.35 s scaling.
void TreasureBoxCard::Fly(glm::vec2 to) {
    DOScale(transform(), 1.0f, 0.35f)->SetEase(Ease::OutBack);
    DOAnchorPos(Rect(this), to, 0.5f)->SetEase(Ease::OutQuad)->OnComplete([this] {
        // The card holds its place a moment before it goes.
        Tweens::DelayedCall(0.6f, [this] { AnimComplete1(); })->SetTarget(gameObject());
    });
}

void TreasureBoxCard::AnimComplete1() {
    DOScale(transform(), 0.5f, 0.5f)->SetEase(Ease::OutQuad);
    // The fade is applied graphic by graphic, so face, icon and number vanish together; `true`
    // includes inactive children.
    for (Graphic* g : card->GetComponentsInChildren<Graphic>(true)) DOFade(g, 0.0f, 0.5f);
    Tweens::DelayedCall(0.5f, [this] { AnimEnd(); })->SetTarget(gameObject());
}

void TreasureBoxCard::AnimEnd() {
    // The handler runs before Destroy because it is passed the card itself.
    if (onEnd) onEnd(this);
    GameObject::Destroy(gameObject());
}

// ---- panel ----

void TreasureBoxPanel::Register(const std::string& path) {
    Resources::Register(path, [](Transform* parent) {
        GameObject* go = UiKit::Fill(parent, "Panel_TreasureBox");
        auto* p = go->AddComponent<TreasureBoxPanel>();
        p->background = UiKit::Dim(go->transform());
        p->background->color = HexColor(0x000000, 0.75f);
        p->tipLabel = UiKit::Label(go->transform(), "Tip", Localization::Text("Text/TreasureBox/TAP"), UiType::Heading,
                                   {0.5f, 0.5f}, {500, 50}, {0, -330}, TextAnchor::MiddleCenter, UiColor::Highlight, true);
        p->tipLabel->gameObject()->SetActive(false);
        // The whole screen but the banner's strip is the chest's tap; the computer hand taps it
        // once it is there.
        GameObject* tap = UiKit::Fill(go->transform(), "Tap");
        SafeArea::Stretch(tap->GetComponent<RectTransform>());
        tap->AddComponent<UiImage>()->color = glm::vec4(0.0f);
        tap->AddComponent<Button>()->onClick.Add([p] { p->Tap(); });
        tap->AddComponent<BotTarget>()->priority = 20;
        // Inactive until OnDrop, so neither the player nor the computer hand can tap a chest that
        // is still falling.
        tap->SetActive(false);
        p->cardEndPosList = {{-170, 170}, {0, 210}, {170, 170}, {-170, -20}, {170, -20}, {0, 20}};
        return go;
    });
}

void TreasureBoxPanel::InitPanel(const TreasureBoxProfile& p, const std::vector<GameItemData>& rewards) {
    _opening = std::make_unique<TreasureBoxOpening>(rewards);
    // The chest: its painted body and lid (the lid lifts off when it opens), with its effects.
    art::RegisterChestSprites();
    GameObject* box = UiKit::Rect(transform(), "Chest", {0.5f, 0.5f}, {240, 190}, boxPos);
    auto* anim = box->AddComponent<TreasureBoxAnimEvents>();
    auto picture = [](Transform* parent, const char* name, const char* sprite, glm::vec2 size, glm::vec2 pos) {
        UiImage* img = UiKit::Rect(parent, name, {0.5f, 0}, size, pos)->AddComponent<UiImage>();
        img->sprite = Sprites::Find(sprite);
        img->color = glm::vec4(1.0f);
        img->raycastTarget = false;
        return img;
    };
    anim->dropEffect = UiKit::Shape(box->transform(), "Dust", {0.5f, 0}, {320, 40}, HexColor(0xFFFFFF, 0.35f), 20.0f, {0, -10})
                           ->gameObject();
    // Creation order is drawing order: dust and glow lie behind the body and lid, and the spark,
    // made last, lies in front.
    anim->boxOpenEffect = picture(box->transform(), "Glow", "Fx/Glow", {380, 380}, {0, -60})->gameObject();
    anim->boxOpenEffect->GetComponent<UiImage>()->color = HexColor(0xFFD23F, 0.9f);
    picture(box->transform(), "Body", "Chest/Body", {220, 120}, {0, 0});
    UiImage* lid = picture(box->transform(), "Lid", "Chest/Lid", {236, 70}, {0, 104});
    anim->lid = lid->transform();
    anim->popEffect = picture(box->transform(), "Spark", "Fx/Sparkle", {150, 150}, {0, 90})->gameObject();
    anim->popEffect->GetComponent<UiImage>()->color = HexColor(0xFFF3B0);
    // Hidden at first; Burst activates each one when its moment comes.
    for (GameObject* e : {anim->dropEffect, anim->boxOpenEffect, anim->popEffect}) e->SetActive(false);
    (void)p;
    _box = box;
    anim->PlayDrop();
}

void TreasureBoxPanel::OnEnable() {
    DialogBase::OnEnable();
    if (transform()->parent()) transform()->SetAsLastSibling();
    // OnDisable removes these by position, so the order here and there must agree. Opening and
    // popping share OnPopCard: the first card comes from the opening lid, the later ones from
    // pops.
    _handles = {TreasureBoxAnimEvents::EventBoxDrop.Add([this] { OnDrop(); }),
                TreasureBoxAnimEvents::EventBoxOpen.Add([this] { OnPopCard(); }),
                TreasureBoxAnimEvents::EventBoxPop.Add([this] { OnPopCard(); })};
}

void TreasureBoxPanel::OnDisable() {
    // Three handles means OnEnable has subscribed. Clearing them afterwards makes a second disable
    // harmless.
    if (_handles.size() == 3) {
        TreasureBoxAnimEvents::EventBoxDrop.Remove(_handles[0]);
        TreasureBoxAnimEvents::EventBoxOpen.Remove(_handles[1]);
        TreasureBoxAnimEvents::EventBoxPop.Remove(_handles[2]);
    }
    _handles.clear();
}

void TreasureBoxPanel::OnDrop() {
    if (!_opening) return;
    // Moves the opening to the phase that accepts a tap, before the tip and the tap area appear.
    _opening->BoxDropped();
    tipLabel->gameObject()->SetActive(true);
    if (Transform* tap = transform()->Find("Tap")) tap->gameObject()->SetActive(true);
    AudioAssistant::Shot("DropChest");
}

void TreasureBoxPanel::Update() {
    // A second way into Tap besides the button. One touch may trigger both, and the later call
    // stops at _opening->Tap(), which returns true just once.
    if (boxReady() && Input::GetMouseButtonUp(0)) Tap();
}

void TreasureBoxPanel::Tap() {
    if (!_opening || !_opening->Tap()) return;
    tipLabel->gameObject()->SetActive(false);
    if (Transform* tap = transform()->Find("Tap")) tap->gameObject()->SetActive(false);
    TreasureBoxAnimEvents::Open();
}

void TreasureBoxPanel::OnPopCard() {
    if (!_opening) return;
    const std::optional<int> index = _opening->PopCard();
    // Empty when there is no reward left to put on a card.
    if (!index) return;
    AudioAssistant::Shot("OpenChest");
    TreasureBoxCard* card = TreasureBoxCard::Create(transform(), boxPos + cardBeginPos + glm::vec2(0, 120));
    card->Init(_opening->rewards()[*index]);
    // The callback is set before Fly, whose chain of tweens ends in calling it; that call is what
    // brings on the next card.
    card->onEnd = [this](TreasureBoxCard* c) { CardEnded(c); };
    // Positions repeat when there are more rewards than places: with six places, index 7 gives 7 %
    // 6 = 1, which is (0, 210). Cards don't collide there, since each is gone before the next
    // comes out.
    const glm::vec2 to = cardEndPosList.empty() ? glm::vec2(0, 200) : cardEndPosList[*index % cardEndPosList.size()];
    card->Fly(to);
}

void TreasureBoxPanel::CardEnded(TreasureBoxCard*) {
    if (!_opening) return;
    if (_opening->CardEnded()) {
        TreasureBoxAnimEvents::Pop();
        return;
    }
    // Fade and fall both last 1 s, so the background has cleared when the chest is gone.
    if (background) DOFade(background, 0.0f, 1.0f);
    if (_box)
        DOLocalMove(_box->transform(), _box->transform()->localPosition + glm::vec3(0, -800, 0), 1.0f)
            ->SetEase(Ease::InBack)
            ->OnComplete([this] {
                // Raises EventBoxOpened while the panel and its rewards still exist; closing comes
                // after that.
                _opening->Left();
                CloseDialog();
            });
}

}  // namespace swish
