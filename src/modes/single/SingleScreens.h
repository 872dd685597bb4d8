// The screens around a single-player match: the header, pause, the relive offer, the result, the
// challenge ladder and the three mission screens, all on one canvas built in code, and the
// selector that wakes the controller of the chosen variant. Each screen is a panel opened and
// closed through the match's panel manager; the controller opens them, their buttons call it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Event.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "session/GameGlobal.h"
#include "session/GameManager.h"

namespace swish {

class LevelTargetPanel;

class Animator;
class PlusScoreText;
class Button;
class ChallengeController;
class PanelManager;
class RectTransform;
class ShotChartSwitch;
class SingleModelController;
class Text;
class UiImage;

// The controller of the match on show (the one the selector woke).
SingleModelController* CurrentSingleController();

// Wakes the controller object of the variant chosen in GameManager (none for NONE).
class ModelSelectController : public Behaviour {
public:
    GameObject* _challengeController = nullptr;
    GameObject* _arcadeController = nullptr;
    GameObject* _timeattackController = nullptr;
    GameObject* _notmissController = nullptr;
    GameObject* _freethrowController = nullptr;
    GameObject* _3PointController = nullptr;

    void OnEnable() override;
    GameObject* ControllerFor(SingleType type) const;
};

// The in-match header: score, the fire meter, the time, balls or target, the hoop's bonus, the
// player's name and the pause control.
class SingleMainMenu : public Behaviour {
public:
    GameObject* _timePanel = nullptr;
    GameObject* _ballPanel = nullptr;
    GameObject* _targetPanel = nullptr;
    Text* _nameText = nullptr;
    Text* _scoreText = nullptr;
    UiImage* _fireBar = nullptr;
    GameObject* _fireMark = nullptr;
    GameObject* _hoopBonus = nullptr;
    Text* _hoopBonusText = nullptr;
    Text* _timeText = nullptr;
    Button* _pauseButton = nullptr;

    void Start() override;
    void Update() override;
    // The pause control: the match stands still and the pause screen shows (the back key too).
    void OpenPause();
};

// The eight numbers the pause and result screens show, in order: score, best, shots, goals,
// clean goals, success rate, score, best combo.
std::array<std::string, 8> SingleStatistics(const SingleModelController& c);

class SinglePauseUIManager : public Behaviour {
public:
    std::array<Text*, 8> _infoTexts{};

    void OnEnable() override;
    void Continue();
    void Home();
    void Replay();
};

// The offer when the limit runs out: a video (once a match) or cash for more time or balls, with
// a countdown after which it is refused.
class SingleExtraUIManager : public Behaviour {
public:
    Text* _titleText = nullptr;
    Text* _extraText = nullptr;
    Text* _costText = nullptr;
    UiImage* _progressImage = nullptr;
    GameObject* _videoImage = nullptr;  // the video control
    GameObject* _useText = nullptr;     // the cash control
    GameObject* _costBg = nullptr;
    float _stayTime = 5.0f;
    int _extraCost = 2;
    float _updateTime = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    // Pays cash for the relive; with too little cash the store's cash page is wanted instead.
    void Use();
    void NoUse();
    // The video control: a rewarded video for the relive.
    void Video();
    bool videoShown() const { return _videoShown; }
    // Set when Use found too little cash (until a store can open here, the offer says so).
    bool wantedStore() const { return _wantedStore; }

private:
    Routine Timer(float dt);
    bool _videoShown = false;
    bool _wantedStore = false;
    bool _answered = false;
};

// The result of a plain match; the variants' own result screens are this one.
class SingleGameOverUIManager : public Behaviour {
public:
    std::array<Text*, 8> _infoTexts{};
    GameObject* _highScoreTag = nullptr;
    Text* _rewardText = nullptr;
    Text* _titleText = nullptr;
    ShotChartSwitch* _shotChart = nullptr;  // this match's shots, behind a switch

    void OnEnable() override;
    void MoveEnd();
    void Home();
    void Replay();
    bool highScore() const { return _highScore; }

private:
    bool _highScore = false;
};

// One card of the ladder: a number with a success, failure or new tag.
class ChallengeScorePage : public Behaviour {
public:
    Text* _scoreText = nullptr;
    Text* _captionText = nullptr;
    GameObject* _successTag = nullptr;
    GameObject* _failTag = nullptr;
    GameObject* _newTag = nullptr;

    void Show(const std::string& caption, int score);
    void SetTags(bool success, bool fail, bool isNew);
};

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

// The mission briefing: what the mission asks; Play starts the countdown.
class MissionDisplay : public Behaviour {
public:
    Text* _titleText = nullptr;
    Text* _descText = nullptr;
    Text* _bonusText = nullptr;

    void OnEnable() override;
    void Play();
};

class MissionSucceed : public Behaviour {
public:
    Text* _descText = nullptr;
    Text* _bonusText = nullptr;

    void OnEnable() override;
    // To the mission list, where the bonus is collected.
    void Next();
    // To the journey map.
    void GoMenu();
};

class MissionFailed : public Behaviour {
public:
    Text* _descText = nullptr;
    Text* _skipText = nullptr;
    Button* _skipButton = nullptr;

    void OnEnable() override;
    void Home();
    void Retry();
    // Pays the skip cost: the mission counts as done and its coin or cash bonus is paid.
    void Skip();
};

class MissionPanel : public Behaviour {};

// Every screen of a single match on one canvas; hands the controllers their panels and texts.
class SingleUIManager : public Behaviour {
public:
    PanelManager* panels = nullptr;
    SingleMainMenu* header = nullptr;
    SinglePauseUIManager* pause = nullptr;
    SingleExtraUIManager* extra = nullptr;
    SingleGameOverUIManager* gameOver = nullptr;
    ChallengeUIManager* challenge = nullptr;
    MissionDisplay* missionDisplay = nullptr;
    MissionSucceed* missionSucceed = nullptr;
    MissionFailed* missionFailed = nullptr;

    static SingleUIManager* Create();
    // Gives a controller its screens.
    void Wire(SingleModelController& c);
    void Wire(ChallengeController& c);

    // Leaving a match: the start scene's page when it exists, otherwise a fresh match.
    static void GotoStartScene(MainMenuType page);

private:
    Animator* _headerAnim = nullptr;
    Animator* _pauseAnim = nullptr;
    Animator* _extraAnim = nullptr;
    Animator* _gameOverAnim = nullptr;
    Animator* _challengeAnim = nullptr;
    Animator* _missionDisplayAnim = nullptr;
    Animator* _missionSucceedAnim = nullptr;
    Animator* _missionFailedAnim = nullptr;
    Text* _countDown = nullptr;
    Text* _timeText = nullptr;
    Text* _ballText = nullptr;
    Text* _targetText = nullptr;
    PlusScoreText* _plus = nullptr;
    LevelTargetPanel* _levelTarget = nullptr;
};

}  // namespace swish
