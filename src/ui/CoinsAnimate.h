// Flying coins: Play sends a stream of spinning coins from one point to another (money flying
// into the balance counter). Coins are made from one template per coin type under this object, so
// positions are in this object's frame.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"

namespace swish {

class CoinsAnimate : public Behaviour, public SharedInstance<CoinsAnimate> {
public:
    struct Coin {
        float mMoveTime = 0.0f;  // progress 0..1
        Weak<GameObject> mTransform;
        glm::vec3 mRotateSpeed{0.0f};  // degrees per second about each axis
    };

    std::vector<std::string> coinTemplates;  // resource path per coin type
    float mRate = 0.25f;
    float mMoveSpeed = 2.0f;
    float mRotateSpeed = 3.0f;
    std::function<float(float)> mMoveSpeedCurve = [](float) { return 1.0f; };

    // Starts a flight and returns how long it takes; 0 when no CoinsAnimate exists.
    static float Play(int type, glm::vec3 source, glm::vec3 target, int count);
    template <typename E>
        requires std::is_enum_v<E>
    static float Play(E type, glm::vec3 source, glm::vec3 target, int count) {
        return Play(static_cast<int>(type), source, target, count);
    }
    // Coins in flight, for tests and the report.
    std::size_t flyingCount() const;

    void Awake() override { RegisterShare(this); }
    void OnDestroy() override { UnregisterShare(this); }

private:
    Routine Fly(int type, glm::vec3 source, glm::vec3 target, int count, float flightTime);
    std::vector<std::shared_ptr<std::vector<Coin>>> _flights;
};

}  // namespace swish
