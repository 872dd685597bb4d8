// Base of every component of a scene object. The engine calls the lifecycle in this order:
// Awake (when created, or when its object first becomes active), OnEnable, Start (before its first
// Update, on the frame after it was created), FixedUpdate / Update / LateUpdate while active and
// enabled, OnDisable, OnDestroy (at the end of the frame in which it was destroyed).
#pragma once

#include <memory>

#include "platform/runtime/Coroutine.h"

namespace swish {

class GameObject;
class Transform;
struct Collision;  // defined by the physics layer
class Collider;    // defined by the physics layer

class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return _destroyRequested; }

    template <typename T>
    T* GetComponent() const;

    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // FixedUpdate, Update and LateUpdate: see below.
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Physics callbacks, dispatched by the physics layer.
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    // Lets weak references notice that this component is gone.
    const std::shared_ptr<bool>& lifeToken() const { return _alive; }

private:
    friend class GameObject;
    friend class Engine;

    // Per-frame lifecycle, overridden by the classes that need it (public or not). Most behaviours
    // leave some of the three alone: when the engine's call lands in one of these defaults, the
    // class has not overridden it, and the engine stops visiting the behaviour for that step. They
    // are private so that only the engine can reach them: an override cannot call them by mistake
    // (through a base class that does not override one), which would stop its own calls.
    virtual void FixedUpdate() { _idleSteps |= k_IdleFixedUpdate; }
    virtual void Update() { _idleSteps |= k_IdleUpdate; }
    virtual void LateUpdate() { _idleSteps |= k_IdleLateUpdate; }

    static constexpr unsigned char k_IdleFixedUpdate = 1, k_IdleUpdate = 2, k_IdleLateUpdate = 4;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyRequested = false;
    bool _leaving = false;  // being taken off the engine's lists
    unsigned char _idleSteps = 0;  // k_Idle* of the steps whose call reached the empty default
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace swish
