// The court's scene components: backboard, its canvas, the net and the hoop display.
#include <algorithm>

#include "core/ProgressEvents.h"
#include "core/Random.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"
#include "shooting/BackboardCanvas.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/EffectPlayer.h"
#include "shooting/GameController.h"
#include "shooting/GoalReplay.h"
#include "shooting/HoopCore.h"
#include "shooting/NetCore.h"
#include "shooting/ShootBase.h"

namespace swish {

namespace {
nlohmann::ordered_json Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }
const char* GoalName(GoalType t) {
    return t == GoalType::PERFECT ? "PERFECT" : t == GoalType::NORMAL ? "NORMAL" : "HITBOARD";
}

// The court in the run report: the ring and each shooter's shot in progress and balls.
nlohmann::ordered_json CourtReport(const BackboardCore& b) {
    // With no running engine the report still holds the ring and an empty shooters array, so a
    // reader finds the same two keys either way. A court without a hoop transform reports the ring
    // at the origin.
    nlohmann::ordered_json j;
    j["ring"] = Vec(b.hoopTrans ? b.hoopTrans->position() : glm::vec3(0.0f));
    j["shooters"] = nlohmann::ordered_json::array();
    if (!Engine::current()) return j;
    for (ShootBase* s : Engine::current()->FindObjectsOfType<ShootBase>()) {
        nlohmann::ordered_json o;
        o["type"] = s->SType() == ShooterType::PLAYER ? "PLAYER" : "RIVAL";
        o["isShooting"] = s->isShooting;
        o["goalType"] = GoalName(s->goalType);
        o["onGoal"] = s->onGoal;
        o["ballFire"] = s->BallFire();
        o["balls"] = s->balls.size();
        int flying = 0;
        // A ball counts as in play only when its object is active and its BallCore has a body that
        // is not kinematic, that is, one the physics moves. The total s->balls.size() above also
        // includes the inactive and kinematic ones.
        for (GameObject* ball : s->balls)
            if (ball->activeSelf())
                if (auto* core = ball->GetComponent<BallCore>(); core && core->rigidbody() && !core->rigidbody()->isKinematic())
                    ++flying;
        o["ballsInPlay"] = flying;
        if (s->currentBall) o["currentBall"] = Vec(s->currentBall->transform()->position());
        j["shooters"].push_back(o);
    }
    return j;
}
}  // namespace

void BackboardCore::Awake() {
    RegisterShare(this);
    // The section's callback holds this object's address and runs whenever a report is made, so
    // the handle is kept for OnDestroy to take the section out again.
    _reportSection = StateReport::AddSection("court", [this] { return CourtReport(*this); });
}

void BackboardCore::Start() {
    // Restart puts the board and basket back to these two positions, so they have to be read
    // before anything moves either of them.
    if (boardTrans) _boardStartPos = boardTrans->localPosition;
    if (basketTrans) _basketStartPos = basketTrans->localPosition;
    _mover.Capture(boardTrans, basketTrans);
    // A board or hoop that moves shows where it was in the last goal's replay.
    if (GoalReplay* replay = GoalReplay::share) {
        if (boardTrans) replay->Track(boardTrans->gameObject());
        if (basketTrans) replay->Track(basketTrans->gameObject());
    }
}

// The handles are stored because they are the only way OnDisable can unsubscribe. The goal handler
// captures this object, so a subscription left behind would call into a disabled or destroyed
// backboard, and enabling twice without it would play each goal's effect twice.
void BackboardCore::OnEnable() {
    _goalHandle = ShootBase::EventOnGoal.Add([this](GoalType type, ShootBase* shooter) { OnGoal(type, shooter); });
    _readyHandle = GameController::EventGameReady.Add([] {});
    _pauseHandle = GameController::EventGamePause.Add([](bool) {});
}

void BackboardCore::OnDisable() {
    ShootBase::EventOnGoal.Remove(_goalHandle);
    GameController::EventGameReady.Remove(_readyHandle);
    GameController::EventGamePause.Remove(_pauseHandle);
}

void BackboardCore::OnDestroy() {
    StateReport::RemoveSection(_reportSection);
    UnregisterShare(this);
}

glm::vec3 BackboardCore::PlayerPosition() const { return refPoint ? refPoint->position() : glm::vec3(0.0f); }

// An index outside netMats is ignored and the current choice stays. With three materials, 0 to 2
// are accepted while 3 and -1 change nothing.
void BackboardCore::SetNetMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(netMats.size())) return;
    _netMatIdx = index;
}

void BackboardCore::OnGoal(GoalType type, ShootBase* shooter) {
    if (!shooter) return;
    if (type == GoalType::PERFECT) {
        // The effect for a perfect goal is kept on the shooter, so the ball's own template is
        // instantiated at most once for as long as the shooter holds it. Later perfect goals go
        // straight to Play.
        EffectPlayer* effect = shooter->PerfectGoalEffect();
        if (!effect) {
            const std::string& custom = shooter->ballData().goalEffect;
            // The ball's own effect is placed beside the standard perfect effect, under the same
            // parent, so without that standard effect in slot 2 there is no place for it and it is
            // not made.
            if (!custom.empty() && goalEffects[2]) {
                Transform* parent = goalEffects[2]->transform()->parent();
                if (GameObject* made = Resources::Instantiate(custom, parent)) {
                    // Position and scale are reset because the template may carry its own; the
                    // copy then sits exactly at the parent's origin.
                    made->transform()->localPosition = glm::vec3(0.0f);
                    made->transform()->localScale = glm::vec3(1.0f);
                    effect = made->GetComponent<EffectPlayer>();
                    if (!effect) effect = made->AddComponent<EffectPlayer>();
                }
            }
            // Falls back to the standard effect when the ball names none or its template could not
            // be made. The fallback is stored on the shooter too, so the lookup is not repeated.
            if (!effect) effect = goalEffects[2];
            shooter->SetPerfectGoalEffect(effect);
        }
        if (effect) effect->Play();
    } else if (EffectPlayer* e = goalEffects[static_cast<int>(type)]) {
        e->Play();
    }
    // The hoop's fire follows the shooter who scored last: a goal by one whose ball is not on fire
    // puts it out.
    if (hoopFire) hoopFire->SetActive(shooter->BallFire());
}

void BackboardCore::BallHitBoard(ShootBase* shooter, const glm::vec3& point) {
    if (!shooter) return;
    // One effect per shooter type, so a player's hit and a rival's hit can show at the same time
    // without cutting each other off.
    EffectPlayer* e = hitEffect[static_cast<int>(shooter->SType())];
    if (!e) return;
    glm::vec3 local = canvas ? canvas->transform()->InverseTransformPoint(point) : point;
    // Dropping the depth in the canvas's own space puts the effect flat on the canvas, wherever
    // the board has moved; the contact point itself may lie slightly off it.
    local.z = 0.0f;
    if (canvas)
        e->transform()->SetPosition(canvas->transform()->TransformPoint(local));
    else
        e->transform()->SetPosition(local);
    // Stopped first so that a second hit, coming while the first effect still runs, starts it from
    // the beginning.
    e->Stop();
    e->Play();
}

void BackboardCore::BurnNet() {
    EventNetBurned.Raise();
    ProgressEvents::EventAchievementProgress.Raise(k_BurnNetAchievement, 1);
}

void BackboardCore::Restart() {
    _netMatIdx = 0;
    if (boardTrans) boardTrans->localPosition = _boardStartPos;
    if (basketTrans) {
        basketTrans->localPosition = _basketStartPos;
        basketTrans->localScale = glm::vec3(1.0f);
    }
    // Runs after the positions are restored, and the bonus and the fire are cleared as well, so a
    // new round starts with nothing left over from the last.
    ResetMovement();
    HideBonus();
    if (hoopFire) hoopFire->SetActive(false);
}

void BackboardCore::HideBonus() {
    boardBonus.Hide();
    if (canvas) canvas->HideBonus();
}

// ---------------------------------------------------------------------------------------------

void BackboardCanvas::ShowBonus(const BoardBonus& bonus) {
    // Only the sprite is taken here. The image starts fully transparent and Update raises it to
    // full over k_FadeSeconds.
    bonusImage.sprite = bonus.cfg.sp;
    bonusImage.shown = true;
    bonusImage.alpha = 0.0f;
}

void BackboardCanvas::HideBonus() {
    bonusImage.shown = false;
    bonusImage.alpha = 0.0f;
}

void BackboardCanvas::Update() {
    // Each frame adds its share of the fade: a frame lasting a tenth of k_FadeSeconds adds 0.1,
    // and the cap keeps the last step from passing 1.
    if (bonusImage.shown && bonusImage.alpha < 1.0f)
        bonusImage.alpha = std::min(1.0f, bonusImage.alpha + Time::deltaTime / k_FadeSeconds);
}

// ---------------------------------------------------------------------------------------------

void NetCore::Awake() {
    RegisterShare(this);
    _net = GetComponent<Cloth>();
}

void NetCore::OnDestroy() { UnregisterShare(this); }

// Registers one more ball with the net. _colPair and _colLives run in parallel, entry for entry,
// so each add or erase must touch both. The sphere must not be null, as its life token is read,
// and adding the same one twice gives two entries.
void NetCore::addBallCollider2Net(SphereCollider* sphere) {
    if (!_net) _net = GetComponent<Cloth>();
    // A cleared pool destroys its balls; their colliders leave the net before it is handed over.
    for (std::size_t i = _colPair.size(); i-- > 0;) {
        // The stored collider pointers say nothing about whether their balls still exist, so the
        // token is asked instead. Walking from the end keeps the erase from shifting entries that
        // have not been looked at yet.
        const auto token = _colLives[i].lock();
        if (!token || !*token) {
            _colPair.erase(_colPair.begin() + static_cast<std::ptrdiff_t>(i));
            _colLives.erase(_colLives.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    _colPair.emplace_back(sphere, nullptr);
    _colLives.emplace_back(sphere->lifeToken());
    // The whole list is handed over each time. When no cloth is found the entries stay stored and
    // go over with a later call that finds it.
    if (_net) _net->SetSphereColliders(_colPair);
}

// ---------------------------------------------------------------------------------------------

void HoopCore::Awake() { RegisterShare(this); }
void HoopCore::Start() { HideBonus(); }
void HoopCore::OnDestroy() { UnregisterShare(this); }

glm::vec3 HoopCore::PlayerPosition() const {
    return _playerTargetPos ? _playerTargetPos->position() : glm::vec3(0.0f);
}

void HoopCore::SetPercent(int score, int ball, int time) {
    _scorePercent = score;
    _ballPercent = ball;
    _timePercent = time;
    // The score share is split evenly over the three score slots by whole-number division: 60, 20
    // and 20 give 20 for each of the five slots. The order must match k_Slots and _bonusSprites.
    _probs = {score / 3, score / 3, score / 3, ball, time};
}

// Tested before the draw as well as in the overload, so a bonus already showing uses up no random
// number.
void HoopCore::ShowBonus() {
    if (_isShowing) return;
    ShowBonus(Random::RangeInclusive(1, 100));
}

// Picks the bonus for a roll from 1 to 100. While one is showing, the call does nothing until
// HideBonus has run.
void HoopCore::ShowBonus(int r) {
    if (_isShowing) return;
    _isShowing = true;
    EventBonusShow.Raise(true);
    struct Slot {
        HoopBonusType type;
        int value;
        int color;
    };
    static constexpr Slot k_Slots[5] = {{HoopBonusType::SCORE, 2, 0}, {HoopBonusType::SCORE, 4, 1},
                                        {HoopBonusType::SCORE, 6, 2}, {HoopBonusType::BALL, 1, 1},
                                        {HoopBonusType::TIME, 5, 0}};
    int colorIndex = 0;
    int s = 0;
    for (int i = 0; i < 5; ++i) {
        // The slots lie end to end, each owning the rolls above s up to s plus its share. With
        // five shares of 20, a roll of 45 passes 1 to 20 and 21 to 40 and lands in 41 to 60, the
        // score bonus worth 6. A share of 0 can never match.
        if (s < r && r <= s + _probs[i]) {
            _bonusType = k_Slots[i].type;
            _value = k_Slots[i].value;
            _bonusImage.sprite = _bonusSprites[i];
            colorIndex = k_Slots[i].color;
            break;
        }
        s += _probs[i];
    }
    // The edge takes the slot's colour but starts transparent, like the image; setting _fade to 0
    // below is what makes Update bring both in.
    _hoopEdge.color = glm::vec4(glm::vec3(_edgeColors[colorIndex]), 0.0f);
    _bonusImage.color.a = 0.0f;
    _fade = 0.0f;
    if (_hitEffect) _hitEffect->startColor = glm::vec4(glm::vec3(_edgeColors[colorIndex]), 1.0f);
}

void HoopCore::HideBonus() {
    _isShowing = false;
    EventBonusShow.Raise(false);
    _hoopEdge.color.a = 0.0f;
    _bonusImage.color.a = 0.0f;
    // A finished fade makes Update return at once, so it cannot raise the alphas just cleared.
    _fade = k_FadeSeconds;
    _bonusType = HoopBonusType::NONE;
    _value = 0;
}

void HoopCore::Update() {
    if (!_isShowing || _fade >= k_FadeSeconds) return;
    _fade = std::min(k_FadeSeconds, _fade + Time::deltaTime);
    // Edge and image share one fade value, so they always appear together.
    const float a = _fade / k_FadeSeconds;
    _hoopEdge.color.a = a;
    _bonusImage.color.a = a;
}

// An index outside 0 to 2, or an empty slot, plays nothing.
void HoopCore::PlayGoalEffect(int index) {
    if (index >= 0 && index < 3 && _goalEffects[index]) _goalEffects[index]->Play();
}

}  // namespace swish
