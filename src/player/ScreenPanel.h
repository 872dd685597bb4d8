// A full-screen menu panel in the game's look: the navy background, a header with the back
// control and the title, and a body for the screen's content. It opens and closes with the
// page animation (through its panel manager, or by itself when simply shown), and the back key
// closes the top-most shown panel (after any dialog above it).
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/GameObject.h"
#include "ui/PanelBase.h"

namespace swish {

class Button;
class Text;
class Transform;

class ScreenPanel : public PanelBase {
public:
    static constexpr float k_HeaderHeight = 120.0f;

    Text* title = nullptr;
    Button* backButton = nullptr;
    Transform* header = nullptr;  // the strip at the top; the money bar may sit on its right
    Transform* body = nullptr;    // everything under the header
    // What back does; by default the panel's manager goes back (or the panel hides).
    std::function<void()> onBack;
    bool handleBackKey = true;

    // Builds the frame on `root` (which fills its parent) and adds the panel component `T`.
    template <typename T>
    static T* Build(GameObject* root, const std::string& titleText) {
        // The animator first, so that showing the panel again resets its animation before the
        // panel asks it to open.
        AddPageAnimator(root);
        T* panel = root->AddComponent<T>();
        panel->BuildFrame(titleText);
        return panel;
    }

    // The back control and the back key: the close sound, then `onBack` or the manager's back.
    virtual void Back();
    // The top-most shown panel, which the back key belongs to.
    static ScreenPanel* TopMost();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

protected:
    static void AddPageAnimator(GameObject* root);
    void BuildFrame(const std::string& titleText);
    Transform* _content = nullptr;  // scaled when popping in
};

}  // namespace swish
