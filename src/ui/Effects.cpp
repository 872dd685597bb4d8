/*
 * Small interface effects, each driven by its own callbacks. Coins fly in a coroutine that both
 * launches and moves them, and a popping text drifts and fades on fixed steps until it switches
 * itself off. The rolling search pairs a per-frame scroll with two coroutines, tied together by
 * isRolling. The colour changers rewrite mesh colours every frame from one shared sine formula,
 * and the last two classes keep a label, picture or lock up to date.
 */
#include <algorithm>
#include <cmath>

#include "audio/AudioAssistant.h"
#include "core/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiSystem.h"
#include "ui/CircularRolling.h"
#include "ui/CoinsAnimate.h"
#include "ui/ColorChanger.h"
#include "ui/ColorChangerVertex.h"
#include "ui/ImageLabel.h"
#include "ui/LockMask.h"
#include "ui/TextAnimate.h"

namespace swish {

// ---------------------------------------------------------------------------------------------
// CoinsAnimate

float CoinsAnimate::Play(int type, glm::vec3 source, glm::vec3 target, int count) {
    // Without a shared instance nothing flies and the caller gets 0. Otherwise the result is one
    // coin's nominal time, distance over speed: 500 units at speed 1000 give 0.5 s. Later coins
    // start later, and a speed curve can shift the real arrival. A count of 0 still launches one
    // coin.
    CoinsAnimate* c = share;
    if (!c) return 0.0f;
    count = std::clamp(count, 1, 20);
    const float flightTime = glm::length(target - source) / std::max(c->mMoveSpeed, 1e-4f);
    c->StartCoroutine(c->Fly(type, source, target, count, flightTime));
    return flightTime;
}

// Counts coins in the air over all flights; those a flight has yet to launch are not included.
std::size_t CoinsAnimate::flyingCount() const {
    std::size_t n = 0;
    for (const auto& f : _flights) n += f->size();
    return n;
}

Routine CoinsAnimate::Fly(int type, glm::vec3 source, glm::vec3 target, int count, float flightTime) {
    // A flight of no length still takes a frame, never a division by zero.
    const float progressSpeed = flightTime > 1e-4f ? 1.0f / flightTime : 1e4f;
    // The list is shared with _flights so that flyingCount can see it while this coroutine is
    // suspended; the pointer also identifies the flight when it is removed at the end.
    auto coins = std::make_shared<std::vector<Coin>>();
    _flights.push_back(coins);
    // An unknown type leaves the path empty: the coins are then invisible but still launched and
    // timed as usual.
    const std::string path = type >= 0 && type < static_cast<int>(coinTemplates.size()) ? coinTemplates[type] : "";
    int made = 0;
    float spawnTimer = 0.0f;
    while (made < count || !coins->empty()) {
        const float dt = Time::deltaTime;
        // At most one coin starts per frame, and the timer runs down only on frames without a
        // launch. With mRate 0.1 and frames of 0.05 s, a coin launched on frame 0 is followed by
        // the next on frame 3.
        if (made < count && spawnTimer <= 0.0f) {
            ++made;
            GameObject* go = path.empty() ? nullptr : Resources::Instantiate(path, transform());
            if (go) {
                go->transform()->localPosition = source;
                go->transform()->SetLocalEulerAngles({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f),
                                                      Random::Range(0.0f, 360.0f)});
            }
            const glm::vec3 spin = glm::vec3(360.0f * Random::Value(), 360.0f * Random::Value(), 360.0f * Random::Value()) *
                                   mRotateSpeed;
            coins->push_back(Coin{0.0f, Weak<GameObject>(go), spin});
            spawnTimer = mRate;
        } else {
            spawnTimer -= dt;
        }
        // Walking backwards lets a landed coin be erased without shifting the ones still to be
        // visited.
        for (std::size_t i = coins->size(); i-- > 0;) {
            Coin& coin = (*coins)[i];
            if (GameObject* go = coin.mTransform.get()) {
                // Drawn from the progress before this frame's step, so a new coin appears exactly
                // at the source first.
                go->transform()->localPosition = source + (target - source) * std::min(coin.mMoveTime, 1.0f);
                go->transform()->Rotate(coin.mRotateSpeed * dt);
            }
            // The floor of 0.1 keeps a curve that returns 0 from stalling a coin, which would keep
            // this loop running for good; at worst a flight takes about ten times its nominal
            // length.
            const float factor = mMoveSpeedCurve ? mMoveSpeedCurve(coin.mMoveTime) : 1.0f;
            coin.mMoveTime += std::max(factor, 0.1f) * progressSpeed * dt;
            if (coin.mMoveTime >= 1.0f) {
                if (GameObject* go = coin.mTransform.get()) GameObject::Destroy(go);
                coins->erase(coins->begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        co_await NextFrame();
    }
    std::erase(_flights, coins);
}

// ---------------------------------------------------------------------------------------------
// TextAnimate

void TextAnimate::Awake() { startPos = transform()->localPosition; }

// Undoes what the last showing left behind: FixedUpdate moves the text, so its place is set again,
// from the pivot's screen point if there is one, else from the position saved in Awake.
void TextAnimate::OnEnable() {
    transform()->localScale = glm::vec3(1.0f);
    if (auto* g = GetComponent<Graphic>()) color = g->color;
    if (GameObject* p = pivot.get(); p && UiSystem::worldToScreen) {
        if (auto* rt = GetComponent<RectTransform>()) PlaceAtScreenPoint(rt, UiSystem::worldToScreen(p->transform()->position()));
    } else {
        transform()->localPosition = startPos;
    }
    // One degree short of a half turn leaves a definite shorter way back for the slerp in
    // FixedUpdate.
    if (rotate) transform()->SetLocalEulerAngles({0.0f, 0.0f, -179.0f});
    if (scale) {
        Tweens::Kill(gameObject());
        // Two yoyo loops of 0.1 s go from 1 to 1.2 and back, so the pop ends at the scale set
        // above.
        DOScale(transform(), 1.2f, 0.1f)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
    }
}

void TextAnimate::FixedUpdate() {
    const float step = Time::fixedDeltaTime;
    timer += step;
    if (timer > fadeDelay) {
        if (auto* g = GetComponent<Graphic>()) {
            // The fade is per fixed step, whatever its length: fadeSpeed 2 takes 0.02 off each
            // time, about 50 steps from opaque to hidden.
            if (g->color.a > 0.01f) g->color.a -= fadeSpeed * 0.01f;
            if (g->color.a <= 0.01f) {
                gameObject()->SetActive(false);
                return;
            }
        }
    }
    transform()->localPosition += glm::vec3(step * 100.0f * xSpeed, step * 100.0f * ySpeed, 0.0f);
    if (rotate) {
        const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
        // Covers a share of the remaining angle each step, a fifth at 0.02 s, so the turn slows as
        // it nears upright.
        transform()->localRotation = glm::normalize(glm::slerp(transform()->localRotation, identity, std::min(1.0f, step * 10.0f)));
    }
}

// OnEnable does not reset alpha or timer, so they are restored here; otherwise the next showing
// would start faded and past its delay.
void TextAnimate::OnDisable() {
    if (auto* g = GetComponent<Graphic>()) g->color.a = 1.0f;
    timer = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// CircularRolling

void CircularRolling::OnEnable() {
    matchOver = false;
    if (scrollView) scrollView->gameObject()->SetActive(true);
    if (defaultHead) defaultHead->SetActive(false);
    StartRolling();
}

// Also cancels a pending Search, so a view hidden early reports no match and enabling it again
// starts just one search.
void CircularRolling::OnDisable() {
    StopAllCoroutines();
    isRolling = false;
}

void CircularRolling::StartRolling() {
    if (scrollView) scrollView->SetVerticalNormalizedPosition(1.0f);
    // Set before the coroutines start, because Ticking ends as soon as it finds this false.
    isRolling = true;
    StartCoroutine(Ticking());
    StartCoroutine(Search());
}

void CircularRolling::StopRolling() {
    isRolling = false;
    if (scrollView) scrollView->SetVerticalNormalizedPosition(1.0f);
}

void CircularRolling::Update() {
    if (!isRolling || !scrollView) return;
    float pos = scrollView->verticalNormalizedPosition() - damp * Time::deltaTime;
    // The position runs from 1 at the top to 0 at the bottom, then jumps back to the top; damp 0.5
    // gives a pass of two seconds.
    if (pos <= 0.0f) pos = 1.0f;
    scrollView->SetVerticalNormalizedPosition(pos);
}

Routine CircularRolling::Ticking() {
    while (isRolling) {
        AudioAssistant::Shot("SearchingRivalStart", -1);
        co_await WaitForSeconds(0.43f);
    }
}

Routine CircularRolling::Search() {
    // The time scale is read once, here: at scale 2 the wait asks for 6 seconds.
    co_await WaitForSeconds(3.0f * Time::timeScale);
    AudioAssistant::Shot("SearchingRivalEnd", -1);
    StopRolling();
    if (scrollView) scrollView->gameObject()->SetActive(false);
    if (defaultHead) defaultHead->SetActive(true);
    // Called while matchOver is still false; code that polls the flag sees the match only after
    // this callback has returned.
    if (matchEffect) matchEffect();
    matchOver = true;
}

// ---------------------------------------------------------------------------------------------
// Colour cycling

glm::vec4 CyclingColour(float t, float d) {
    // The absolute value keeps each channel within 0 to 1, and the different rates make the hue
    // wander. At t = 0 all three equal |sin d|, a grey.
    return {std::abs(std::sin(t + d)), std::abs(std::sin(d + 0.45f * t)), std::abs(std::sin(d + 1.2f * t)), 1.0f};
}

// One colour for the whole mesh, its phase taken from the object's distance to the world origin,
// so objects at different distances differ.
void ColorChanger::Update() {
    if (!mesh) return;
    const float t = static_cast<float>(Time::timeSinceLevelLoad);
    const float d = glm::length(transform()->position()) / 3.0f;
    const glm::vec4 c = CyclingColour(t, d);
    mesh->colors.assign(mesh->positions.size(), c);
    ++mesh->version;
}

// Here the phase comes from each vertex's own distance to the mesh origin, so the colours form
// rings across one mesh.
void ColorChangerVertex::Update() {
    if (!mesh) return;
    const float t = static_cast<float>(Time::timeSinceLevelLoad);
    mesh->colors.resize(mesh->positions.size());
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) mesh->colors[i] = CyclingColour(t, glm::length(mesh->positions[i]));
    ++mesh->version;
}

// ---------------------------------------------------------------------------------------------
// ImageLabel, LockMask

void ImageLabel::SetText(const std::string& str, int idx) {
    if (label) label->text = str;
    SetImage(idx);
}

// An index out of range keeps the current picture, though SetText has by then already changed the
// text.
void ImageLabel::SetImage(int idx) {
    if (!image || idx < 0 || idx >= static_cast<int>(sprites.size())) return;
    image->sprite = sprites[static_cast<std::size_t>(idx)];
    image->SetNativeSize();
}

void ImageLabel::SetActive(bool active) { gameObject()->SetActive(active); }

void LockMask::SetText(const std::string& text) {
    if (lockLabel) lockLabel->text = text;
}

// The text is written once; a later change of unlockLv moves the lock's threshold but not its
// label.
void LockMask::Start() { SetText("LV." + std::to_string(unlockLv)); }

void LockMask::Update() {
    // Checked every frame, so the mask follows a level gained meanwhile: with unlockLv 5 it shows
    // at 4 and goes at 5. An empty playerLevel counts as level 1.
    if (mask) mask->SetActive((playerLevel ? playerLevel() : 1) < unlockLv);
}

}  // namespace swish
