/*
 * Runs the profile page's two tabs. Create adds the component and the tab toggles to the page and
 * makes two empty panels; Start picks the opening tab, and from then on each toggle shows or hides
 * its own panel. OnEnable reloads the stored shots into the chart, once a caller has set one.
 */
#include "player/UserProfilePanel.h"

#include "audio/AudioAssistant.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Toggle.h"
#include "player/ScreenKit.h"
#include "player/ShotChart.h"
#include "player/ShotChartView.h"
#include "ui/UiKit.h"

namespace swish {

void UserProfilePanel::Start() {
    // Set without notifying, so the click handlers do not play the button sound as the page opens.
    if (profileToggle) profileToggle->SetIsOnWithoutNotify(true);
    if (settingToggle) settingToggle->SetIsOnWithoutNotify(false);
    if (profilePanel) profilePanel->SetActive(true);
    if (settingPanel) settingPanel->SetActive(false);
}

void UserProfilePanel::OnEnable() {
    if (!chart) return;
    const ShotChartHistory history = ShotChartStore::Load();
    const ShotChartData total = history.Total();
    chart->Show(total, ShotChartHistoryCaption(static_cast<int>(history.sessions().size()), total.shots()));
}

void UserProfilePanel::ToggleProfileClick(bool on) {
    AudioAssistant::PlayButton();
    // The tab being left has to report false to its own handler, since neither handler hides the
    // other's panel.
    if (profilePanel) profilePanel->SetActive(on);
}

void UserProfilePanel::ToggleSettingClick(bool on) {
    AudioAssistant::PlayButton();
    if (settingPanel) settingPanel->SetActive(on);
}

UserProfilePanel* UserProfilePanel::Create(Transform* page, float top) {
    auto* p = page->gameObject()->AddComponent<UserProfilePanel>();
    const std::vector<Toggle*> tabs =
        ScreenKit::Tabs(page, {Localization::Text("Text/Profile/TAB_PROFILE"), Localization::Text("Text/Profile/TAB_SETTINGS")},
                        {0.5f, 1.0f}, {0, -top}, 560.0f);
    // The order follows the labels passed to Tabs, and at() throws should there be fewer than two.
    p->profileToggle = tabs.at(0);
    p->settingToggle = tabs.at(1);
    p->profileToggle->gameObject()->name = "ProfileTab";
    p->settingToggle->gameObject()->name = "SettingsTab";
    p->profileToggle->onValueChanged.Add([p](bool on) { p->ToggleProfileClick(on); });
    p->settingToggle->onValueChanged.Add([p](bool on) { p->ToggleSettingClick(on); });
    p->profilePanel = UiKit::Fill(page, "ProfileContent");
    p->settingPanel = UiKit::Fill(page, "SettingsContent");
    return p;
}

}  // namespace swish
