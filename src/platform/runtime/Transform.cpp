/*
 * Turns the local position, rotation and scale of a transform into world values and back, and
 * keeps the computed results in a cache per transform. Reading the world matrix asks the parent
 * for its stamp first, so the request climbs to the root and refreshes the chain from the top
 * down. World setters work the other way: they convert the value into the parent's frame and write
 * only local fields, and the next read notices the change. Hierarchy edits keep two records in
 * step, the child's parent pointer and the parent's ordered child list.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/runtime/GameObject.h"

namespace swish {

glm::quat QuatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // The matrix conversion expects a unit quaternion, so any drift in length is removed first.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; for R = Ry * Rx * Rz: R(1,2) = -sin x, R(0,2)/R(2,2) = tan y, R(1,0)/R(1,1) = tan z.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Within about a quarter degree of straight up or down, cos x is nearly 0 and both atan2 calls
    // would work on noise.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Brings an angle into 0 up to 360: -30 becomes 330. The last step turns rounding noise such
    // as -0.0001, which would read 359.9999, into 0.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0.0f) deg += 360.0f;
        if (deg >= 359.9995f) deg = 0.0f;
        return deg;
    };
    // Pitch comes from asin, so angles may return in another form of the same rotation: (100, 0,
    // 0) comes back as (80, 180, 180).
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    // A direction of almost no length cannot be normalized, so it yields the identity rotation.
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward is parallel to up: any right axis perpendicular to forward will do.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // Reached when forward and up both lie along z, where the first substitute axis is
        // parallel too.
        if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

namespace {
// Shared by all transforms, so no two computations get the same stamp. The first one handed out is
// 1, which leaves 0 free to mean never made.
std::atomic<std::uint64_t> s_worldStamps{0};

// Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to its own copy.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

const glm::mat4& Transform::WorldMatrix() const {
    // Must come before the cache test: it also brings the parent's matrix up to date, which is why
    // that matrix can be read straight from the parent's cache below.
    const std::uint64_t parentStamp = _parent ? _parent->WorldStamp() : 0;
    WorldCache& c = _cache;
    if (c.stamp != 0 && c.parent == _parent && c.parentStamp == parentStamp && SameBits(c.position, localPosition) &&
        SameBits(c.rotation, localRotation) && SameBits(c.scale, localScale))
        return c.matrix;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), localScale);
    c.matrix = _parent ? _parent->_cache.matrix * local : local;
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = _parent;
    c.parentStamp = parentStamp;
    // Relaxed order is enough because the number only has to be unique; it publishes no other
    // data.
    c.stamp = s_worldStamps.fetch_add(1, std::memory_order_relaxed) + 1;
    return c.matrix;
}

std::uint64_t Transform::WorldStamp() const {
    WorldMatrix();
    return _cache.stamp;
}

glm::mat4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

glm::mat4 Transform::worldToLocalMatrix() const {
    WorldMatrix();
    // Inverted on demand, at most once per stamp, so transforms that are only read forwards never
    // pay for it.
    if (_cache.inverseStamp != _cache.stamp) {
        _cache.inverse = glm::inverse(_cache.matrix);
        _cache.inverseStamp = _cache.stamp;
    }
    return _cache.inverse;
}

// Uses the parent's matrix alone, since an object's own rotation and scale do not move its origin.
glm::vec3 Transform::position() const {
    return _parent ? glm::vec3(_parent->WorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition = _parent ? glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
}

glm::quat Transform::rotation() const {
    if (!_parent) return localRotation;
    const std::uint64_t stamp = WorldStamp();
    if (_cache.rotationStamp != stamp) {
        // Composed from quaternions rather than taken out of the matrix, where scale would be
        // mixed in.
        _cache.worldRotation = _parent->rotation() * localRotation;
        _cache.rotationStamp = stamp;
    }
    return _cache.worldRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    // World is parent * local, so local is inverse(parent) * world.
    localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * q) : glm::normalize(q);
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(QuatFromEuler(d)); }
glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation = QuatFromEuler(d); }

glm::vec3 Transform::lossyScale() const {
    if (!_parent) return localScale;
    const std::uint64_t stamp = WorldStamp();
    if (_cache.scaleStamp != stamp) {
        // Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1, 1), a child
        // turned 90 degrees about z still reports (2, 1, 1).
        _cache.lossyScale = _parent->lossyScale() * localScale;
        _cache.scaleStamp = stamp;
    }
    return _cache.lossyScale;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::SetForward(const glm::vec3& dir, const glm::vec3& worldUp) { SetRotation(LookRotation(dir, worldUp)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // w = 0 leaves out the translation.
    return glm::vec3(WorldMatrix() * glm::vec4(v, 0.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    // When the target is at this position, the direction is zero and the world rotation becomes
    // identity.
    SetRotation(LookRotation(target - position(), worldUp));
}

void Transform::Rotate(const glm::vec3& euler, Space space) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    const glm::quat q = QuatFromEuler(euler);
    if (space == Space::Self)
        localRotation = glm::normalize(localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Swings the offset from the point: (1, 0, 0) turned 90 degrees about y around the origin
    // lands on (0, 0, -1).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose has to be read before the parent changes, as afterwards it would be computed
    // in the new frame.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    if (_parent) _parent->DetachChild(this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    GameObject::HierarchyChanged();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const glm::vec3 ps = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        // Divides by the parent's scale with its size kept above zero, then puts the sign back:
        // world 3 under parent -2 gives -1.5. The tiny offset makes a zero scale count as
        // positive.
        localScale = ws / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps + glm::vec3(1e-12f));
    }
    // Called last, so the object sees its new parent and final local values.
    if (_gameObject) _gameObject->OnParentChanged();
}

// Edits the list only; the caller updates the child's own parent pointer.
void Transform::DetachChild(Transform* child) { std::erase(_children, child); }

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : _children) {
        if (c->gameObject() && c->gameObject()->name == head) {
            if (slash == std::string_view::npos) return c;
            // A failed search does not end the loop, so with two children named "a", "a/b" is also
            // tried under the second.
            if (Transform* t = c->Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : _children) {
        // A match deep under an early child wins over a direct child later in the list.
        if (c->gameObject() && c->gameObject()->name == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    // Removed before the index is clamped, so the index counts the remaining siblings: moving A to
    // 2 in A, B, C gives B, C, A.
    std::erase(s, this);
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
    GameObject::HierarchyChanged();
}

// -1 becomes the largest size_t, which the clamp turns into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

}  // namespace swish
