/*
 * Builds a small banner that names a level and lists its targets on one line. Create leaves it
 * hidden and empty, so the caller has to fill it with InitWithLevel and switch it on.
 */
#include "journey/LevelTargetPanel.h"

#include "journey/LevelProfile.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "ui/UiKit.h"

namespace swish {

LevelTargetPanel* LevelTargetPanel::Create(Transform* parent) {
    UiImage* bar = UiKit::Shape(parent, "LevelTargetPanel", {0.5f, 1.0f}, {420, 84}, UiColor::Panel, 24.0f, {0, -170});
    bar->raycastTarget = false;  // a title only: taps go through to the court
    auto* p = bar->gameObject()->AddComponent<LevelTargetPanel>();
    p->levelNameText = UiKit::Label(bar->transform(), "Name", "", UiType::Heading, {0.5f, 1.0f}, {400, 40}, {0, -6},
                                    TextAnchor::MiddleCenter, UiColor::Text, true);
    p->levelTargetDesText = UiKit::Label(bar->transform(), "Targets", "", UiType::Small, {0.5f, 0.0f}, {400, 30}, {0, 6},
                                         TextAnchor::MiddleCenter, UiColor::Highlight);
    bar->gameObject()->SetActive(false);
    return p;
}

void LevelTargetPanel::InitWithLevel(const LevelProfile& profile) {
    // Only the address is kept, so the profile must outlive the panel or be replaced by another
    // call.
    _pf = &profile;
    levelNameText->text = "Stage " + std::to_string(profile.levelId);
    std::string targets;
    for (const LevelTarget& t : profile.targets) {
        // The separator, a middle dot in UTF-8, goes in front of each target but the first. Two
        // targets give "A 10  ·  B 5", one gives "A 10", and none leaves the line empty.
        if (!targets.empty()) targets += "  \xC2\xB7  ";
        targets += Localization::Text(t.LabelKey()) + " " + std::to_string(t.value);
    }
    levelTargetDesText->text = targets;
}

}  // namespace swish
