// The profile page's two tabs: the profile (the player card, the shot chart, the achievements
// entry) and the settings. The profile tab shows on the page's first frame.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;
class ShotChartView;
class Toggle;
class Transform;

class UserProfilePanel : public Behaviour {
public:
    GameObject* profilePanel = nullptr;
    GameObject* settingPanel = nullptr;
    Toggle* profileToggle = nullptr;
    Toggle* settingToggle = nullptr;
    ShotChartView* chart = nullptr;  // on the profile tab, over the stored matches

    void Start() override;
    // The chart shows the matches played since the page was last open.
    void OnEnable() override;
    void ToggleProfileClick(bool on);
    void ToggleSettingClick(bool on);

    // The tab switches on `page` at `top` (from the page's top) and an empty tab under them for
    // each; the caller fills the tabs.
    static UserProfilePanel* Create(Transform* page, float top);
    static constexpr float k_TabsHeight = 88.0f;
};

}  // namespace swish
