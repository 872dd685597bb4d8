// Position, rotation and scale of a scene object within its parent, and the conversions between
// frames. World axes: x right, y up, z forward (forward = rotation * +z); angles in degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <string_view>
#include <vector>

namespace swish {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    GameObject* gameObject() const { return _gameObject; }

    // World space.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    // Turns the object so that its forward axis points along `dir` (world).
    void SetForward(const glm::vec3& dir, const glm::vec3& worldUp = {0, 1, 0});

    glm::mat4 localToWorldMatrix() const;
    // A number that changes whenever the world pose (position, rotation or scale, through any
    // parent) changes: equal numbers mean an identical pose.
    std::uint64_t worldVersion() const { return WorldStamp(); }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;  // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 TransformVector(const glm::vec3& v) const;  // rotation and scale

    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void Translate(const glm::vec3& delta, Space space = Space::Self);

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // Keeps the world pose when `worldPositionStays`, otherwise keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return _children.size(); }
    Transform* GetChild(std::size_t i) const { return i < _children.size() ? _children[i] : nullptr; }
    const std::vector<Transform*>& children() const { return _children; }
    // Finds a descendant by name; "a/b" walks a path of child names.
    Transform* Find(std::string_view path) const;
    // Searches the whole subtree below this transform, depth first.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* other) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class Engine;
    void DetachChild(Transform* child);
    // The world matrix, made again only when this transform's local values, its parent or the
    // parent's own matrix changed since it was last made. The local values are public fields, so
    // a change is found by comparing them with the ones the matrix was made from (bit for bit: a
    // cached matrix is always exactly the one a fresh computation would give).
    const glm::mat4& WorldMatrix() const;
    std::uint64_t WorldStamp() const;

    struct WorldCache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;  // unique per computation; 0: never made
        // The stamps the derived values below were made for.
        std::uint64_t inverseStamp = 0, rotationStamp = 0, scaleStamp = 0;
        glm::mat4 matrix{1.0f};
        glm::mat4 inverse{1.0f};
        glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
    };
    mutable WorldCache _cache;

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

// Euler angles in degrees applied z, then x, then y (roll, pitch, yaw), and back.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);
// Rotation that turns +z to `forward` with +y as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

}  // namespace swish
