#include "modes/training/ShotArc.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Presentation.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/CourtBuilder.h"
#include "shooting/ShootBase.h"

namespace swish {

namespace {

constexpr float kDotLength = 0.05f;
constexpr glm::vec4 kDot{1.0f, 1.0f, 1.0f, 0.85f};
constexpr glm::vec4 kMark{1.0f, 0.82f, 0.25f, 0.95f};  // apex and ring height

glm::vec3 Level(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// Signed angle from `from` to `to` about the vertical, degrees, + towards `right`.
float HeadingDelta(glm::vec3 from, glm::vec3 to, glm::vec3 right) {
    // Height is dropped first, so the steepness of a launch doesn't count as a heading error.
    from = Level(from);
    to = Level(to);
    if (glm::length(from) < 1e-5f || glm::length(to) < 1e-5f) return 0.0f;
    from = glm::normalize(from);
    to = glm::normalize(to);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float cosA = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    const float deg = glm::degrees(std::acos(cosA));
    // acos gives only the size of the angle; the side comes from whether the change of direction
    // points along `right`.
    return glm::dot(to - from, right) >= 0.0f ? deg : -deg;
}

// A short bit of ribbon along the path at `at`: reads as a dot at any distance.
std::vector<glm::vec3> Dot(glm::vec3 at, glm::vec3 dir) {
    return {at - dir * (kDotLength * 0.5f), at + dir * (kDotLength * 0.5f)};
}

}  // namespace

// Samples are tested in flight order and the first match decides, so later bounces don't change
// the answer. With a ring radius of 0.23 and a ball of 0.12, the ball's centre must be 0.11 to
// 0.35 from the ring's axis and within 0.12 of its height.
RimSide RimContact(const std::vector<glm::vec3>& path, const glm::vec3& ring, const glm::vec3& along,
                   float ringRadius, float ballRadius) {
    // A shot from straight below the ring has no level direction; +z stands in so that normalize
    // never gets a zero vector.
    const glm::vec3 dir = glm::length(Level(along)) > 1e-5f ? glm::normalize(Level(along)) : glm::vec3(0, 0, 1);
    for (const glm::vec3& p : path) {
        if (std::abs(p.y - ring.y) > ballRadius) continue;
        const glm::vec3 off = Level(p - ring);
        const float d = glm::length(off);
        if (d < ringRadius - ballRadius || d > ringRadius + ballRadius) continue;
        return glm::dot(off, dir) >= 0.0f ? RimSide::Back : RimSide::Front;
    }
    return RimSide::None;
}

void ShotArc::Awake() {
    GameObject* go = GameObject::Create("ShotArcLine", transform());
    _line = go->AddComponent<LineRenderer>();
    // The samples are world positions, so the drawn arc stays where the ball flew even if this
    // object moves.
    _line->useWorldSpace = true;
    _line->lit = false;
    _line->startWidth = _line->endWidth = 0.05f;
    _marks = GameObject::Create("ShotArcMarks", transform())->AddComponent<LineRenderer>();
    _marks->useWorldSpace = true;
    _marks->lit = false;
    _marks->startWidth = _marks->endWidth = 0.035f;
}

// A shot still in flight is dropped: a later OnResolved finds no recording and leaves the last
// miss key as it was.
void ShotArc::OnDisable() { _sampling = false; }

void ShotArc::OnLaunch(ShootBase* s) {
    if (!s || s != shooter || !s->currentBall) return;
    _path.clear();
    _opacity = 0.0f;
    _sampling = true;
    const glm::vec3 from = s->currentBall->transform()->position();
    Transform* ring = s->ringTrans ? s->ringTrans : (BackboardCore::share ? BackboardCore::share->hoopTrans : nullptr);
    _ring = ring ? ring->position() : from;
    _along = Level(_ring - from);
    _path.push_back(from);

    // The exact launch from here, straight at the ring centre, with the shooter's own arc shape.
    _launch = MissInput{};
    const glm::vec3 v = s->ballVelocity;
    _launch.speed = glm::length(v);
    float shape = s->arcShape;
    const glm::vec3 target{0.0f, _ring.y - from.y, glm::length(_along)};
    const ShootInfo exact = ShootBase::CalculateShootVelocity(target, Physics::gravity().y, shape);
    _launch.exactSpeed = exact.valid ? exact.power : 0.0f;
    const glm::vec3 right = glm::length(_along) > 1e-5f ? glm::cross(glm::normalize(_along), glm::vec3(0, 1, 0))
                                                        : glm::vec3(1, 0, 0);
    // Which way is the player's right: the shooter's frame says, whatever the world's handedness.
    const glm::vec3 playerRight = s->ballParent ? s->ballParent->right() : right;
    const glm::vec3 r = glm::dot(right, playerRight) >= 0.0f ? right : -right;
    _launch.headingError = HeadingDelta(_along, v, r);
    Redraw();
}

void ShotArc::OnResolved(ShootBase* s, bool goal) {
    if (!s || s != shooter || !_sampling) return;
    _sampling = false;
    _opacity = 1.0f;
    if (goal) {
        _lastMissKey.clear();
    } else {
        const HoopGeometry& hoop = CourtBuilder::court().hoop;
        MissInput in = _launch;
        // The radius passed is that of the middle of the ring's tube: the inner radius plus the
        // tube's own.
        in.rim = RimContact(_path, _ring, _along, hoop.ringInnerRadius + hoop.ringTubeRadius, s->ballRadius);
        _lastMissKey = JudgeMiss(in);
    }
    Redraw();
}

void ShotArc::FixedUpdate() {
    if (!_sampling || !shooter || !shooter->currentBall) return;
    _path.push_back(shooter->currentBall->transform()->position());
}

void ShotArc::Update() {
    // The dots are only looked at: with no frames shown they wait for the launch or the outcome
    // that draws them anyway, instead of being laid out again every frame of a flight.
    if (_sampling) {
        if (FramesShown()) Redraw();
        return;
    }
    if (_opacity <= 0.0f) return;
    _opacity = std::max(0.0f, _opacity - Time::deltaTime / k_FadeSeconds);
    if (FramesShown()) Redraw();
}

void ShotArc::Redraw() {
    if (!_line || !_marks) return;
    _line->strips.clear();
    _marks->strips.clear();
    const float alpha = _sampling ? 1.0f : _opacity;
    // The strips are already cleared at this point, so leaving here is also what removes a faded
    // arc from the screen.
    if (alpha <= 0.0f || _path.size() < 2) return;
    _line->startColor = _line->endColor = glm::vec4(glm::vec3(kDot), kDot.a * alpha);
    _marks->startColor = _marks->endColor = glm::vec4(glm::vec3(kMark), kMark.a * alpha);

    // Dots at even spacing along the path, and the highest point.
    std::size_t apex = 0;
    // Path length since the last dot, carried over sample borders. With 0.4 m segments the first
    // has a dot at 0.25 and leaves 0.15, so the next dot falls 0.10 into the second segment.
    float carried = 0.0f;
    for (std::size_t i = 1; i < _path.size(); ++i) {
        if (_path[i].y > _path[apex].y) apex = i;
        const glm::vec3 seg = _path[i] - _path[i - 1];
        const float len = glm::length(seg);
        // A ball at rest gives repeated samples; skipping them avoids a division by zero.
        if (len < 1e-6f) continue;
        const glm::vec3 dir = seg / len;
        float at = k_DotSpacing - carried;
        while (at <= len) {
            _line->strips.push_back(Dot(_path[i - 1] + dir * at, dir));
            at += k_DotSpacing;
        }
        carried = len - (at - k_DotSpacing);
    }
    // The marks: a cross at the apex and a level line at the ring's height from the launch spot
    // to the ring, so a flat shot shows how little it rose above the rim.
    const glm::vec3 top = _path[apex];
    const float s = 0.12f;
    _marks->strips.push_back({top - glm::vec3(s, 0, 0), top + glm::vec3(s, 0, 0)});
    _marks->strips.push_back({top - glm::vec3(0, s, 0), top + glm::vec3(0, s, 0)});
    _marks->strips.push_back({top - glm::vec3(0, 0, s), top + glm::vec3(0, 0, s)});
    const glm::vec3 start{_path.front().x, _ring.y, _path.front().z};
    const glm::vec3 span = _ring - start;
    const float spanLen = glm::length(span);
    // Dashes of 0.15 with equal gaps, the last one cut at the ring: a span of 0.7 gives 0 to 0.15,
    // 0.3 to 0.45 and 0.6 to 0.7.
    for (float d = 0.0f; spanLen > 0.0f && d < spanLen; d += 0.3f)
        _marks->strips.push_back({start + span * (d / spanLen), start + span * (std::min(d + 0.15f, spanLen) / spanLen)});
}

}  // namespace swish
