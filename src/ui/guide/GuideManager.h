// Keeps the game's numbered guides and draws their mask: the screens of each feature decide when a
// guide starts, lift one control above the dark mask for each step, and finish the guide. One
// shared instance lives with the long-lived services.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "ui/guide/GuideCfg.h"

namespace swish {

class Canvas;
class GraphicRaycaster;
class BotTarget;
class GuideMask;

class GuideManager : public Behaviour, public SharedInstance<GuideManager> {
public:
    // How far the lifted control draws above the canvas it was found on.
    static constexpr int k_LiftOrder = 50;
    // The computer hand presses a lifted control before anything else on the screen.
    static constexpr int k_BotPriority = 100;

    // Guides of the game: 1 journey, 2 ball upgrade, 3, 4, 9, 10 guided levels, 5 lucky spin,
    // 6, 7, 8, 13 props, 11 versus, 12 arcade machine.
    int guideCount = 13;

    // The player's level and the ball-upgrade level, for the step scripts; the start-up wiring
    // sets them (the services that know them sit above this toolkit).
    static inline std::function<int()> playerLevel;
    static inline std::function<int()> ballUpgradeLevel;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // nullptr for an id without a guide.
    GuideCfg* Guide(int id);
    // True only for an unfinished guide at `step`; step 1 also needs its event not to have happened.
    bool IsGuideAtStep(int id, int step);
    void SetGuideAtStep(int id, int step);
    void FinishGuide(int id);
    void FinishedEvent(int id);

    // Darkens the screen and lifts `control` above it (pressable, with the arrow on `arrowTarget`
    // and `message` typed out). A control lifted before loses its lift.
    void SetMaskAndBtnHiglight(GameObject* control, GameObject* arrowTarget, const std::string& message);
    void SetMaskGuideText(const std::string& message);
    // Takes the mask and the lift away without finishing anything (a step that lifts nothing).
    void HideMask();

    bool Guiding() const { return _guiding; }
    GuideMask* mask() const { return _mask.get(); }
    GameObject* lifted() const { return _lastStep.get(); }

    // A guide's finished state reported where no manager may be running (the ball store in a bare
    // run): through the manager when there is one, else straight into the store.
    static void ReportFinished(int id);

private:
    void EnsureGuides();
    void RemoveLift();

    std::vector<GuideCfg> _guides;
    Weak<GameObject> _canvasTran;
    Weak<GuideMask> _mask;
    Weak<GameObject> _lastStep;
    // What the lift added to the control, so only that is taken away again.
    Weak<Canvas> _addedCanvas;
    Weak<GraphicRaycaster> _addedRaycaster;
    Weak<BotTarget> _addedBotTarget;
    std::optional<bool> _hadOverride;
    int _oldOrder = 0;
    bool _guiding = false;
    // The lifted control has been on screen since its lift: once it is gone again (its page or
    // screen closed, or destroyed), the mask goes with it rather than hiding everything else.
    bool _liftShown = false;
};

}  // namespace swish
