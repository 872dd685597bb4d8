// The challenge ladder's screen: the level to beat, the level passed with its reward, the level
// failed with its retry (video or cash) and the way back to the last checkpoint.
#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"

namespace swish {

class ChallengeScorePage;
class ChallengeController;
class GameObject;
class Text;

class ChallengeUIManager : public Behaviour {
public:
    static constexpr int k_ReliveCost = 2;
    static constexpr float k_CardStep = 220.0f;

    Text* _titleText = nullptr;
    Text* _levelText = nullptr;
    Text* _rewardText = nullptr;
    Text* _checkpointText = nullptr;
    Text* _hintText = nullptr;
    GameObject* _checkpointMark = nullptr;
    GameObject* _rewardLine = nullptr;
    ChallengeScorePage* _targetCard = nullptr;
    ChallengeScorePage* _scoreCard = nullptr;
    ChallengeScorePage* _nextCard = nullptr;
    // Weak: the menus go before this screen when the scene is torn down.
    Weak<GameObject> _menu1;  // new ladder: play
    Weak<GameObject> _menu2;  // continue from the checkpoint: play, start over
    Weak<GameObject> _menu3;  // failed: retry, back to the checkpoint, start over, home
    Weak<GameObject> _menu4;  // passed: next level, home
    Text* _retryCostText = nullptr;
    GameObject* _retryVideo = nullptr;
    GameObject* _retryCash = nullptr;
    bool _videoOffered = false;  // the failed level's retry is the video: the cash choice is hidden

    void OnEnable() override;
    void OnDisable() override;
    void Play();
    void ReturnLevel();
    void ResetGame();
    void RetryLevel();
    void RetryVideo();
    void GoStartMenu();
    bool sliding() const { return _sliding; }

private:
    ChallengeController* Controller() const;
    void CloseButtons();
    Routine SlideToNext();
    bool _sliding = false;
    // What OnDisable hides, held weakly: when the scene is torn down the children go first.
    std::vector<Weak<GameObject>> _hideOnDisable;
};

}  // namespace swish
