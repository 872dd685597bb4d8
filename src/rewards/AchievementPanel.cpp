/*
 * Shows the achievements screen: three figures above a scrolling list with one row per achievement
 * that has a ladder. Open builds the panel on first use and later shows the same one again, with
 * OnEnable bringing it up to date. A claim runs from the row's button to AchievementAssistant,
 * which pays; the row then redraws itself and has the panel reorder the list. Rows point into the
 * assistant's profiles, so that vector must not be resized while they exist.
 */
#include "rewards/AchievementPanel.h"

#include "audio/AudioAssistant.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "player/GameMoneyLabel.h"
#include "player/JourneyProgress.h"
#include "player/ScreenKit.h"
#include "ui/UiKit.h"

namespace swish {

namespace {
constexpr float k_RowWidth = UiDesign::width - 40.0f;
std::string T(const std::string& key) { return Localization::Text(key); }
}  // namespace

AchievementItem* AchievementItem::Create(Transform* parent, float width) {
    UiImage* row = ScreenKit::Tile(parent, "Achievement", {width, 124.0f}, {0.5f, 1.0f}, {0, 0});
    auto* item = row->gameObject()->AddComponent<AchievementItem>();
    Transform* t = row->transform();
    item->badge = UiKit::Rect(t, "Badge", {0.0f, 0.5f}, {64, 64}, {10, 0})->AddComponent<UiImage>();
    item->badge->raycastTarget = false;
    item->titleText = UiKit::Label(t, "Title", "", UiType::Body, {0.0f, 1.0f}, {width - 300, 40}, {84, -14},
                                   TextAnchor::MiddleLeft, UiColor::Text, true);
    item->bar = UiKit::Bar(t, "Progress", {0.0f, 0.0f}, width - 380, UiColor::Success, {84, 34});
    item->progressText = UiKit::Label(t, "Count", "", UiType::Small, {0.0f, 0.0f}, {110, 30}, {width - 288, 26},
                                      TextAnchor::MiddleLeft, UiColor::TextSecondary, true);
    // The bonus, the claim button and the completed label share the right end of the row;
    // InitWithProfile decides which one is visible.
    item->bonus = GameMoneyLabel::Create(t, {1.0f, 0.5f}, {160, 44}, {-20, 0}, UiType::Body);
    item->claimButton = UiKit::MakeButton(t, "Claim", "", ButtonKind::Primary, {1.0f, 0.5f}, {170, 88}, {-12, 0});
    UiKit::FillLabel(item->claimButton->transform(), T("Text/UI/Collect"), UiType::Body, true);
    GameObject* complete = UiKit::Rect(t, "Complete", {1.0f, 0.5f}, {170, 60}, {-12, 0});
    UiKit::FillLabel(complete->transform(), T("Text/Achievement/Complete"), UiType::Body, true)->color = UiColor::Success;
    item->completeLabel = complete;
    // Weak, so a click after the row has been destroyed is ignored.
    Weak<AchievementItem> self(item);
    item->claimButton->onClick.Add([self] { if (self) self->GetBonus(); });
    return item;
}

void AchievementItem::InitWithProfile(AchievementProfile* p) {
    profile = p;
    // Without a ladder there is no rung to show, so the row keeps the look it has.
    if (!profile || profile->targets.empty()) return;
    gameObject()->name = std::string("Achievement_") + AchievementTypeName(profile->type);
    if (titleText) titleText->text = T("Text/Achievement/" + profile->title);
    // Badge sprites are numbered by the enum's value, "Badge/2" for BANK_SHOT, so renumbering the
    // types would swap the pictures.
    if (badge) badge->sprite = Sprites::Find("Badge/" + std::to_string(static_cast<int>(profile->type)));
    if (progressText) progressText->text = profile->ProgressText();
    if (bar) bar->SetFillAmount(profile->ShownFill());
    // Exactly one of three things shows: the bonus to come while the target is not reached, the
    // button once it is, the completed label after the last rung. HasBonus is false for a finished
    // profile, so the cases cannot overlap.
    const bool finished = profile->IsFinished();
    if (completeLabel) completeLabel->SetActive(finished);
    const bool has = profile->HasBonus();
    if (bonus) {
        bonus->SetActive(!finished && !has);
        bonus->SetMoney(profile->CurrentBonus());
    }
    if (claimButton) claimButton->gameObject()->SetActive(!finished && has);
}

void AchievementItem::GetBonus() {
    AudioAssistant::PlayButton();
    if (!profile || !AchievementAssistant::share || !AchievementAssistant::share->GetBonus(*profile)) return;
    // The assistant has already moved to the next rung, so this draws the new target and bonus.
    // The button stays if the count reaches that target as well.
    InitWithProfile(profile);
    if (AchievementPanel::share) AchievementPanel::share->Resort();
}

void AchievementItem::OnEnable() {
    // Progress may have changed while the row was hidden. Until InitWithProfile has run there is
    // no profile to draw.
    if (profile) InitWithProfile(profile);
}

GameObject* AchievementPanel::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "AchievementPanel");
    auto* p = ScreenPanel::Build<AchievementPanel>(root, T("Text/Achievement/Title"));
    // The name is both the tile's object name and the end of its caption key: "Stage" reads
    // "Text/Achievement/Figure/Stage". Tiles 184 wide set 196 apart leave gaps of 12.
    auto figure = [&](const char* name, const std::string& glyph, glm::vec4 colour, float x) {
        UiImage* box = ScreenKit::Tile(p->body, name, {184, 96}, {0.5f, 1.0f}, {x, -4});
        UiKit::Icon(box->transform(), glyph, 30, {0.0f, 0.5f}, {12, 8}, colour);
        UiKit::Label(box->transform(), "Caption", T(std::string("Text/Achievement/Figure/") + name), UiType::Small - 4,
                     {0.5f, 0.0f}, {176, 26}, {0, 6}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
        return UiKit::Label(box->transform(), "Value", "0", UiType::Heading, {0.0f, 0.5f}, {110, 44}, {62, 8},
                            TextAnchor::MiddleLeft, UiColor::Text, true);
    };
    p->stageText = figure("Stage", UiIcon::Trophy, UiColor::Primary, -196);
    p->starsText = figure("Stars", UiIcon::Star, UiColor::Coin, 0);
    p->versusText = figure("Versus", UiIcon::Replay, UiColor::Cash, 196);
    GameObject* list = ScreenKit::ListArea(p->body, "List", 116.0f);
    ScrollRect* scroll = ScreenKit::VerticalScroll(list->transform(), "Scroll", 0.0f, 12.0f);
    p->listParent = scroll->content->transform();
    // Rows are made only here, so the assistant has to exist before the panel is first opened;
    // otherwise the list stays empty. The loop variable is a reference because the row keeps its
    // address.
    if (AchievementAssistant* a = AchievementAssistant::share)
        for (AchievementProfile& profile : a->profiles) {
            if (profile.targets.empty()) continue;
            AchievementItem* item = AchievementItem::Create(p->listParent, k_RowWidth);
            item->InitWithProfile(&profile);
            p->items.push_back(item);
        }
    p->Resort();
    // The panel was enabled as it was made, before its figures existed.
    p->ShowFigures();
    return root;
}

void AchievementPanel::Open(Transform* parent) {
    AchievementPanel* p = share;
    // The parent matters only for this first build; an existing panel stays under the one it has.
    if (!p) p = Build(parent)->GetComponent<AchievementPanel>();
    p->gameObject()->SetActive(true);
    // The last sibling is drawn over the others, so the panel comes out on top.
    p->transform()->SetAsLastSibling();
}

void AchievementPanel::Resort() {
    // In list order, each item with a bonus becomes the first child: the last of them ends on top.
    for (AchievementItem* item : items)
        if (item->profile && item->profile->HasBonus()) item->transform()->SetSiblingIndex(0);
}

void AchievementPanel::OnEnable() {
    // This first runs during Build, when there are no rows or figures yet, so both calls below
    // must cope with an empty panel.
    ScreenPanel::OnEnable();
    Resort();
    ShowFigures();
}

void AchievementPanel::ShowFigures() {
    if (stageText) stageText->text = std::to_string(JourneyProgress::Stage());
    // The star and versus counts come from callbacks set from outside; one that is not set shows
    // as 0.
    if (starsText) starsText->text = std::to_string(starCount ? starCount() : 0);
    if (versusText) versusText->text = std::to_string(versusPlayed ? versusPlayed() : 0);
}

}  // namespace swish
