// The engine: owns every scene object, runs the main loop one frame at a time, schedules the
// timed routines, and loads scenes. One engine runs at a time (Engine::current()); tests make a
// fresh one each.
//
// One frame, in order: input → Start of new behaviours → fixed steps (FixedUpdate, then the
// FixedStep hooks: physics and its callbacks) → Update → routines → LateUpdate → Tween hooks →
// Render hooks → end-of-frame routines → deferred destruction → scene change → Flush hooks.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "platform/runtime/GameObject.h"

namespace swish {

enum class EnginePhase { Input, FixedStep, Tween, Render, EndOfFrame, Flush };

// What LoadSceneAsync hands back: progress climbs to 0.9 while loading and holds there until
// allowSceneActivation is true; the scene is then built and isDone turns true.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current() { return s_current; }

    // Runs one frame that took `realDeltaSeconds` of real time.
    void Frame(float realDeltaSeconds);

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Behaviour* component);
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    std::vector<GameObject*> Objects() const;
    std::size_t ObjectCount() const { return _objects.size(); }
    // Both search in object order, then component order, among live objects active in the
    // hierarchy. Per-frame code calls them, so each type keeps the list of components that can be
    // one, made again only after a component or an object has come or gone.
    template <typename T>
    T* FindObjectOfType() const {
        for (const TypedComponent& c : ComponentsOfType<T>())
            if (c.Live()) return static_cast<T*>(c.typed);
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const TypedComponent& c : ComponentsOfType<T>())
            if (c.Live()) out.push_back(static_cast<T*>(c.typed));
        return out;
    }
    // Goes up whenever an object goes or a component comes or goes: what a component found on an
    // object stays found until it changes (or that component is marked for destruction).
    std::uint64_t structureVersion() const { return _structureVersion; }

    // Routines.
    RoutineId StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(Behaviour* owner);
    std::size_t RoutineCount() const;

    // Hooks that lower facilities (physics, tweens, rendering, the preference store) add to the
    // frame. Lower `order` runs first within a phase.
    using HookId = std::uint64_t;
    HookId AddHook(EnginePhase phase, std::function<void()> hook, int order = 0);
    void RemoveHook(HookId id);

    // Scenes.
    using SceneBuilder = std::function<void()>;
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // Every registered scene, in name order.
    static std::vector<std::string> SceneNames();
    // Loads at the end of this frame: every object not kept across loads is destroyed first.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& activeScene() const { return _activeScene; }
    Event<const std::string&> EventSceneLoaded;

    // Application pause (focus lost, phone locked) and quit: calls every behaviour, then the event.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return _paused; }
    void Quit();  // asks the loop to stop after this frame
    bool quitRequested() const { return _quitRequested; }
    Event<bool> EventApplicationPause;
    Event<> EventApplicationQuit;

private:
    friend class GameObject;
    friend class Behaviour;
    struct RoutineEntry;
    struct Hook;

    void OnComponentAttached(Behaviour* b);
    void Activate(Behaviour* b);
    void Deactivate(Behaviour* b);
    void RefreshActivation(GameObject* root);
    void RunStarts();
    void RunFixedSteps();
    // Which of the per-frame calls a list of started behaviours is for.
    enum Step { FixedUpdateStep, UpdateStep, LateUpdateStep, StepCount };
    void RunStep(Step step);
    void Unlist(const std::vector<Behaviour*>& leaving);
    void TickRoutines(bool endOfFrame);
    void DriveRoutine(RoutineEntry& e, bool endOfFrame);
    void ReapRoutines();
    void RunHooks(EnginePhase phase);
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Behaviour* b);
    void DoLoadScene(const std::string& name);

    // A component that is a T, kept with the pointer its cast to T gave (bases may sit at an offset).
    struct TypedComponent {
        GameObject* object;
        Behaviour* component;
        void* typed;
        bool Live() const {
            return !object->_destroyRequested && !component->_destroyRequested && object->activeInHierarchy();
        }
    };
    struct TypeList {
        std::uint64_t version = ~std::uint64_t{0};
        std::vector<TypedComponent> components;
    };
    static std::size_t NewTypeSlot() {
        static std::atomic<std::size_t> next{0};
        return next++;
    }
    template <typename T>
    const std::vector<TypedComponent>& ComponentsOfType() const {
        static const std::size_t slot = NewTypeSlot();
        if (slot >= _typeLists.size()) _typeLists.resize(slot + 1);
        TypeList& list = _typeLists[slot];
        if (list.version != _structureVersion) {
            list.components.clear();
            for (const auto& o : _objects)
                for (const auto& c : o->_components)
                    if (T* t = detail::ComponentCast<T>(c.get())) list.components.push_back({o.get(), c.get(), t});
            list.version = _structureVersion;
        }
        return list.components;
    }

    static inline Engine* s_current = nullptr;

    std::vector<std::unique_ptr<GameObject>> _objects;
    // Goes up whenever an object leaves `_objects` or a component joins or leaves an object.
    std::uint64_t _structureVersion = 0;
    mutable std::vector<TypeList> _typeLists;
    // Per step, the started behaviours in start order, less those whose class was found to leave
    // that step's call alone (see Behaviour's defaults). The order of calls is the start order.
    std::vector<Behaviour*> _steps[StepCount];
    std::vector<Behaviour*> _pendingStart;  // awaiting their Start
    std::vector<std::pair<GameObject*, double>> _pendingDestroy;  // object, scaled time due
    std::vector<Behaviour*> _pendingComponentDestroy;
    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    RoutineEntry* _runningRoutine = nullptr;
    RoutineId _nextRoutineId = 0;
    std::vector<std::unique_ptr<Hook>> _hooks;
    std::vector<Hook*> _hookScratch;              // RunHooks' list, kept for its storage
    std::vector<RoutineEntry*> _routineScratch;   // TickRoutines' list, the same
    HookId _nextHookId = 0;
    std::uint64_t _nextObjectId = 0;
    double _fixedAccumulator = 0.0;
    std::string _activeScene;
    std::string _pendingScene;
    std::shared_ptr<AsyncOperation> _pendingAsync;
    std::string _pendingAsyncScene;
    bool _paused = false;
    bool _quitRequested = false;
    bool _tearingDown = false;
};

}  // namespace swish
