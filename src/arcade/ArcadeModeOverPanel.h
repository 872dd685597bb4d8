// The end of a run: score, best score, stage reached, shots, goals, clean shots and the goal
// percentage, the prize of the stage the run ended in (paid at once), a video that pays it once
// more, and the way back to the mini games.
#pragma once

#include "core/Share.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

struct ArcadePlayer;
class Button;
class GameObject;
class Text;

class ArcadeModeOverPanel : public Behaviour, public SharedInstance<ArcadeModeOverPanel> {
public:
    GameObject* highScoreTag = nullptr;
    Button* videoButton = nullptr;
    Button* collectButton = nullptr;
    Button* closeButton = nullptr;
    Text* chipLabel = nullptr;
    Text* cashLabel = nullptr;
    Text* scoreLabel = nullptr;
    Text* bestScoreLabel = nullptr;
    Text* stageLabel = nullptr;
    Text* totalShotsLabel = nullptr;
    Text* fieldGoalLabel = nullptr;
    Text* cleanShotsLabel = nullptr;
    Text* goalPercentLabel = nullptr;
    // The ways out appear once the prize has been shown, so a hasty tap cannot skip it.
    static constexpr float k_ButtonsDelay = 2.5f;
    int _chips = 0;
    int _cashes = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { UnregisterShare(this); }
    void Update() override;

    void InitPanel(const ArcadePlayer& player);
    void VideoButtonCallback();
    void VideoForDoublePrize();
    void CollectButtonCallback();
    void CloseButtonCallback();

    bool doubled() const { return _doubled; }
    bool paid() const { return _paid; }

private:
    Routine RevealButtons();
    void ShowButtons(bool on);
    bool _paid = false;
    bool _doubled = false;
    bool _leaving = false;
    unsigned long long _videoHandle = 0;
};

}  // namespace swish
