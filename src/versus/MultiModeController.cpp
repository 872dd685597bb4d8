/*
 * Runs a two-sided match against a clock: it creates both shooters from templates, then on each
 * unpaused frame updates them, drains their meters, times the board bonus and counts down seconds.
 * Shot, goal and miss callbacks carry a shooter, which RecordOf turns into that side's record
 * before scoring or placing it. Both sides walk one shared spot list at their own pace. Start has
 * to create the records before SetCompetitors can act, and the start event then lets Update run
 * the match. At zero the frame work hands over to TimeOut, for which SettleTimeOut supplies the
 * wait-or-overtime decision.
 */
#include "versus/MultiModeController.h"

#include <algorithm>

#include "audio/AudioAssistant.h"
#include "balls/Ball.h"
#include "core/Log.h"
#include "core/Random.h"
#include "opponent/ShootAI.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "session/GameSceneProfile.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/MainCameraCore.h"
#include "shooting/SwipeShooter.h"
#include "versus/ClassicModeAssistant.h"
#include "versus/ClassicUIManager.h"

namespace swish {

namespace {
// The human's shooter never plays with less than this accuracy or power in a versus match.
constexpr float k_PlayerBallFloor = 40.0f;
}  // namespace

void MultiModeController::OnEnable() {
    _gameStartSub = {EventGameStart, [this](bool on) { OnGameStart(on); }};
    GameController::OnEnable();
}

void MultiModeController::OnDisable() {
    _gameStartSub.Reset();
    GameController::OnDisable();
}

void MultiModeController::Start() {
    GameController::Start();
    // Without a chosen court the first profile stands in. The pointer leads into the assistant's
    // own list, so that list has to stay unchanged while the match uses it.
    if (!sceneData && GameSceneAssistant::share && !GameSceneAssistant::share->sceneProfiles.empty())
        sceneData = &GameSceneAssistant::share->sceneProfiles.front();
    BackboardCore* board = BackboardCore::share;
    GameObject* human = Resources::Instantiate(k_PlayerTemplate);
    GameObject* computer = Resources::Instantiate(k_RivalTemplate);
    _playerShooter = human ? human->GetComponent<SwipeShooter>() : nullptr;
    _rivalShooter = computer ? computer->GetComponent<ShootAI>() : nullptr;
    // Leaving here keeps _player and _rival null, the state that Update and SetCompetitors test
    // before they touch a shooter.
    if (!_playerShooter || !_rivalShooter) {
        Log("versus: the player or opponent template has no shooter; nothing to play");
        return;
    }
    if (board) {
        human->transform()->SetPosition(board->PlayerPosition());
        computer->transform()->SetPosition(board->PlayerPosition());
    }
    if (MainCameraCore* camera = MainCameraCore::share) {
        camera->shootorLooked = _playerShooter;
        if (board) {
            camera->SetLookDefault(board->cameraLook);
            camera->SetRing(board->hoopTrans);
        }
    }
    _player = std::make_unique<GamePlayer>(_playerShooter);
    _rival = std::make_unique<GamePlayer>(_rivalShooter);
    ClearShooters();
    AddShooter(_playerShooter);
    AddShooter(_rivalShooter);
}

void MultiModeController::SetCompetitors(const PlayerProfile& human, const PlayerProfile& rival) {
    if (!_player || !_rival) return;
    _playerShooter->SetPlayerInfo(human);
    _rivalShooter->SetPlayerInfo(rival);
    // A rival whose ball is not in the catalogue still plays, with the player's values.
    if (!_rivalShooter->GetBallData()) _rivalShooter->SetBallData(_playerShooter->ballData());
    // The looks are compared only after both profiles and the substitute ball are in place. The
    // floor comes last, so no earlier step can put a lower value back.
    DistinguishRivalBall();
    _player->InitBall();
    _rival->InitBall();
    RaisePlayerBallFloor();
}

void MultiModeController::DistinguishRivalBall() {
    // Drops the override of an earlier pairing, because the early return below would otherwise
    // leave it in force.
    _rivalShooter->ballLook.clear();
    // The two plain leather balls read as one colour in the air.
    const auto plain = [](const std::string& m) { return m.empty() || m == "Materials/Ball_1" || m == "Materials/Ball_2"; };
    const std::string& mine = _playerShooter->ballMat;
    const std::string& theirs = _rivalShooter->ballMat;
    // Ball_1 against Ball_2 differ in name but are both plain, so the rival gets Ball_4. Ball_4
    // against Ball_4 gives it Ball_3, while Ball_3 against Ball_1 returns here unchanged.
    if (theirs != mine && !(plain(theirs) && plain(mine))) return;
    // Same look: the opponent wears blue and white, the colour of its side of the screen (its
    // play values stay its own ball's), so the two balls in the air are always told apart.
    _rivalShooter->ballLook = mine == "Materials/Ball_4" ? "Materials/Ball_3" : "Materials/Ball_4";
    _rivalShooter->ballMat = _rivalShooter->ballLook;
}

// Raises without ever lowering: an accuracy of 25 becomes 40, one of 70 stays. It must be repeated
// after anything that reloads the ball's values.
void MultiModeController::RaisePlayerBallFloor() {
    if (!_playerShooter) return;
    if (_playerShooter->Accuracy() < k_PlayerBallFloor) _playerShooter->SetAccuracy(k_PlayerBallFloor);
    if (_playerShooter->Power() < k_PlayerBallFloor) _playerShooter->SetPower(k_PlayerBallFloor);
}

void MultiModeController::Update() {
    if (!_isGameStart || !_player || !_rival) return;
    if (!_isPause) UpdateGame();
    // The clock and both fire meters on screen follow the match, also while it is paused.
    if (ClassicUIManager* ui = ClassicUIManager::share) {
        ui->UpdateTime(_leftTime);
        ui->UpdateMP(*_player);
        ui->UpdateMP(*_rival);
    }
}

void MultiModeController::BoardBonusShow() {
    if (ClassicUIManager::share) ClassicUIManager::share->BackboardBonusActive();
}

bool MultiModeController::AnyBallInFlight() const {
    return (_player && _player->IsShooting()) || (_rival && _rival->IsShooting());
}

void MultiModeController::UpdateGame() {
    const float dt = Time::deltaTime;
    // Shooters stand still from the frame after the clock runs out, while meters and the bonus
    // timer below keep going. Overtime clears the flag through SetLeftTime and they move again.
    if (!_isTimeOut) {
        _playerShooter->UpdateShooter();
        _rivalShooter->UpdateShooter();
    }
    // The decrease speed is per second: at speed 5, a frame of 0.02 s takes 0.1 off the meter.
    for (GamePlayer* p : {_player.get(), _rival.get()})
        if (p->MP() > 0.0f) p->SetMP(p->MP() - dt * p->mpDecreaseSpeed);

    if (BackboardCore* board = BackboardCore::share) {
        if (BoardBonusTimerStep(dt, board->CurrentBonus().has_value(), AnyBallInFlight())) {
            // The hook runs before the new bonus is drawn, so an override cannot read that bonus
            // from the board yet.
            BoardBonusShow();
            board->RandomBonus();
        }
    }

    // Tested before the clock advances, so the frame that counts down to 0 ends normally and
    // TimeOut is first called on the next one.
    if (_leftTime <= 0) {
        _leftTime = 0;
        _isTimeOut = true;
        TimeOut();
        return;
    }
    _gameUT += dt;
    if (_gameUT >= 1.0f) {
        _leftTime -= 1;
        _isTimeOut = _leftTime <= 0;
        // The surplus is dropped, and a frame takes one second at most: with frames of 0.3 s the
        // tick comes after 1.2 s.
        _gameUT = 0.0f;
        if (_leftTime >= 1 && _leftTime <= 5) {
            ++_timeAlerts;
            AudioAssistant::Shot("TimeAlert");
        }
    }
}

// Meant to be asked repeatedly after time is up. The flight test comes first because a landing
// ball can still make or break a tie.
bool MultiModeController::SettleTimeOut() {
    ClassicUIManager* ui = ClassicUIManager::share;
    if (AnyBallInFlight()) {
        if (ui) ui->OpenWaitting();
        return false;
    }
    if (_player->score == _rival->score) {
        ++_overtimes;
        if (ui) ui->ShowOverTime();
        // Putting time back on the clock ends the time-out, so one tie counts as one overtime.
        // That relies on extraTime being above 0.
        SetLeftTime(ClassicModeAssistant::share ? ClassicModeAssistant::share->extraTime : 10);
        return false;
    }
    return true;
}

void MultiModeController::SetLeftTime(int value) {
    _leftTime = value;
    _isTimeOut = value <= 0;
}

void MultiModeController::InitData() {
    SetLeftTime(_gameTime);
    _gameUT = 0.0f;
    _boardBonusUT = 0.0f;
    _boardBonusWillShow = false;
    // The list must be emptied before the shooters are placed below, so that both start the round
    // on newly drawn spots.
    _posList.clear();
    if (BackboardCore::share) BackboardCore::share->HideBonus();
    for (GamePlayer* p : {_player.get(), _rival.get()}) {
        if (!p) continue;
        p->Reset();
        p->posIndex = 0;
    }
    // Resetting re-reads each ball from the catalogue: the player's floor goes on again.
    RaisePlayerBallFloor();
    if (_player) ResetShootPos(*_player);
    if (_rival) ResetShootPos(*_rival);
}

// On an empty list the first call adds spot 0 and uses it; the second side, also at index 0, adds
// spot 1 but still stands on spot 0. Whoever leads therefore draws the spots, and the other side
// meets the same ones later.
void MultiModeController::ResetShootPos(GamePlayer& who) {
    const int n = static_cast<int>(_posList.size());
    if (who.posIndex >= n - 1) {
        ShootPoint spot;
        // Distance grows with the list and starts over every ten spots: n = 3 gives 0.84 plus 2 to
        // 4, so 2.84 to 4.84, and n = 10 gives 2 to 4 again.
        spot.z = static_cast<float>(n % 10) * 0.28f + Random::Range(2.0f, 4.0f);
        spot.angle = Random::Range(-65.0f, 65.0f);
        _posList.push_back(spot);
    }
    who.posIndex = std::clamp(who.posIndex, 0, static_cast<int>(_posList.size()) - 1);
    who.ResetBallPos(_posList[static_cast<std::size_t>(who.posIndex)]);
}

GamePlayer* MultiModeController::RecordOf(ShootBase* shooter) const {
    if (_player && shooter == _player->shootor) return _player.get();
    if (_rival && shooter == _rival->shootor) return _rival.get();
    return nullptr;
}

void MultiModeController::OnShot(ShootBase* shooter) {
    if (GamePlayer* who = RecordOf(shooter)) who->RecordShot();
}

void MultiModeController::OnGoal(GoalType type, ShootBase* shooter) {
    GamePlayer* who = RecordOf(shooter);
    if (!who) return;
    PlayerGoal(type, *who);
    who->posIndex += 1;
    // With ten spots per cycle, a goal at index 9 leads back to index 0, whose spot is already in
    // the list and is reused.
    if (who->posIndex > spotsPerCycle() - 1) who->posIndex = 0;
    ResetShootPos(*who);
}

void MultiModeController::OnMiss(ShootBase* shooter) {
    GamePlayer* who = RecordOf(shooter);
    if (!who) return;
    // A versus combo counts goals, and a miss does not break it.
    who->RecordMiss(GamePlayer::MissRule::KeepsCombos);
    PlayerMiss(*who);
    // The index has not moved, so the shooter tries again from the same spot.
    ResetShootPos(*who);
}

void MultiModeController::PlayerGoal(GoalType type, GamePlayer& who) {
    BackboardCore* board = BackboardCore::share;
    // Points into the board's own bonus, so RecordGoal has to use it before HideBonus runs. It is
    // null when there is no board or nothing is showing.
    const BoardBonus* shown = board && board->CurrentBonus() ? &*board->CurrentBonus() : nullptr;
    const GoalScore s = who.RecordGoal(type, shown);
    if (type == GoalType::HITBOARD && board) {
        // A bank shot takes whatever the board shows and starts the wait for the next bonus,
        // whether or not one was showing.
        board->HideBonus();
        _boardBonusUT = 0.0f;
    }
    _plusScore = s.points;
}

}  // namespace swish
