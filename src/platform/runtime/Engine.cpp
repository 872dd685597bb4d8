/*
 * Runs the frame loop over the objects the engine owns and takes their behaviours from Awake to
 * OnDestroy, together with routines, hooks and scene changes. Calls made on a GameObject or
 * Behaviour are passed on to the engine that holds the object. Activation queues a behaviour for
 * Start, and RunStarts then puts it on the step lists that RunStep visits. Destruction and scene
 * loads asked for during a frame are only recorded, and Frame carries them out after its
 * end-of-frame hooks, so an Update cannot free an object that the step is still visiting. Routines
 * are stopped by a mark and freed later for the same reason.
 */
#include "platform/runtime/Engine.h"

#include <algorithm>
#include <cassert>

#include "core/Log.h"
#include "platform/runtime/Time.h"

namespace swish {

namespace detail {
long CurrentFrame() { return Time::frameCount; }
double CurrentTime() { return Time::time; }
double CurrentUnscaledTime() { return Time::unscaledTime; }
}  // namespace detail

namespace {
// The map is built on first use, so a scene can be registered from another file's static
// initialiser whatever the order in which the files are initialised.
std::map<std::string, Engine::SceneBuilder>& SceneRegistry() {
    static std::map<std::string, Engine::SceneBuilder> scenes;
    return scenes;
}
}  // namespace

// One started routine. The list holds entries by pointer, so an entry keeps its address when a
// running routine starts another and the list grows. Routines awaited by the root hang from its
// promise's child link and have no entry of their own.
struct Engine::RoutineEntry {
    RoutineId id;
    Behaviour* owner;
    Routine::Handle root;
    // Stopping only sets this mark; ReapRoutines frees the coroutine frames later, because a
    // routine may stop itself while its own frame is executing.
    bool stopped = false;
};

struct Engine::Hook {
    HookId id;
    EnginePhase phase;
    int order;
    std::function<void()> fn;
    // Removal is a mark as well, so a hook may remove itself or another hook while RunHooks is
    // going through its list.
    bool removed = false;
};

// ---------------------------------------------------------------------------------------------
// GameObject and Behaviour pieces that need the engine.

GameObject::GameObject(Engine* engine, std::string n, std::uint64_t id)
    : name(std::move(n)), _engine(engine), _id(id) {}

GameObject::~GameObject() { *_alive = false; }

// Holders of the token share the flag, not the behaviour, so they can read false here after the
// behaviour's memory is gone.
Behaviour::~Behaviour() { *_alive = false; }

Transform* Behaviour::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

// Turns false as soon as destruction is requested, although the behaviour exists until the
// destroys are processed. RunStep, RunStarts and TickRoutines rely on this to pass over it in
// between.
bool Behaviour::isActiveAndEnabled() const {
    return _enabled && !_destroyRequested && _gameObject && _gameObject->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Set before the engine is told, because Activate reads the flag. On a behaviour without an
    // object only the flag changes, and Attach acts on it later.
    _enabled = enabled;
    if (!_gameObject || !_gameObject->_engine) return;
    if (enabled)
        _gameObject->_engine->Activate(this);
    else
        _gameObject->_engine->Deactivate(this);
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
    Engine* e = _gameObject ? _gameObject->_engine : nullptr;
    // Without an engine the routine is dropped unrun: it is still suspended at its start, and the
    // parameter's destructor frees its frame.
    if (!e) return 0;
    return e->StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) {
    if (_gameObject && _gameObject->_engine) _gameObject->_engine->StopRoutine(id);
}

void Behaviour::StopAllCoroutines() {
    if (_gameObject && _gameObject->_engine) _gameObject->_engine->StopRoutines(this);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine* e = Engine::current();
    assert(e && "no engine running");
    return e->CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (object && object->_engine) object->_engine->Destroy(object, delay);
}

void GameObject::Destroy(Behaviour* component) {
    if (component && component->_gameObject && component->_gameObject->_engine)
        component->_gameObject->_engine->Destroy(component);
}

GameObject* GameObject::Find(std::string_view name) {
    return Engine::current() ? Engine::current()->Find(name) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return Engine::current() ? Engine::current()->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Engine::current() ? Engine::current()->FindAllWithTag(tag) : std::vector<GameObject*>{};
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only root objects survive on their own; a child is kept by moving it to the root.
    if (object->_transform.parent()) object->_transform.SetParent(nullptr, true);
    // DoLoadScene reads this flag on root objects only, so the children of a kept root survive
    // with it whatever their own flags say.
    object->_dontDestroyOnLoad = true;
}

// The cached answer holds while the global hierarchy version stays the same. After a change the
// question climbs to the root once and every ancestor on the way refreshes its own cache. Code
// that changes _activeSelf or a parent link must therefore call HierarchyChanged, or old answers
// stay in use.
bool GameObject::activeInHierarchy() const {
    if (_activeVersion != s_hierarchyVersion) {
        const Transform* parent = _transform.parent();
        _activeInHierarchy = _activeSelf && (!parent || parent->gameObject()->activeInHierarchy());
        _activeVersion = s_hierarchyVersion;
    }
    return _activeInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Must come before RefreshActivation, which would otherwise read the cached state from before
    // the change.
    HierarchyChanged();
    if (_engine) _engine->RefreshActivation(this);
}

void GameObject::Attach(std::unique_ptr<Behaviour> component) {
    component->_gameObject = this;
    Behaviour* raw = component.get();
    _components.push_back(std::move(component));
    // Awake and OnEnable can run inside OnComponentAttached, so the component is linked to its
    // object and stored in its list before this point.
    if (_engine) {
        ++_engine->_structureVersion;
        _engine->OnComponentAttached(raw);
    }
}

void GameObject::OnParentChanged() {
    if (_engine) _engine->RefreshActivation(this);
}

// ---------------------------------------------------------------------------------------------
// Engine

Engine::Engine() {
    // The first engine becomes the current one; after that, Frame makes whichever engine is
    // running current.
    if (!s_current) s_current = this;
    Time::Reset();
}

Engine::~Engine() {
    _tearingDown = true;
    // Tear down like a quit: every live behaviour is disabled and destroyed, roots first.
    for (auto& o : _objects)
        if (!o->_transform.parent()) o->_destroyRequested = true;
    // The roots are gathered first because DestroyNow erases from _objects as it goes.
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (!o->_transform.parent()) roots.push_back(o.get());
    for (GameObject* r : roots) DestroyNow(r);
    // Routines started without an owner are not stopped by destroying objects, so the rest are
    // marked here. ReapRoutines does nothing while a routine counts as running, hence the reset of
    // _runningRoutine before it.
    for (auto& r : _routines) r->stopped = true;
    _runningRoutine = nullptr;
    ReapRoutines();
    _objects.clear();
    ++_structureVersion;
    if (s_current == this) s_current = nullptr;
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), ++_nextObjectId));
    GameObject* go = owned.get();
    _objects.push_back(std::move(owned));
    if (parent) {
        // The links are set directly, without RefreshActivation: the new object has no components
        // yet, so there is nothing to enable or disable.
        go->_transform._parent = parent;
        parent->_children.push_back(&go->_transform);
        GameObject::HierarchyChanged();
    }
    // Records the starting state, so that RefreshActivation reacts only to later changes. An
    // object created under an inactive parent starts as inactive, and its components get Awake
    // when the parent is switched on.
    go->_wasActiveInHierarchy = go->activeInHierarchy();
    return go;
}

void Engine::OnComponentAttached(Behaviour* b) {
    if (b->_gameObject->activeInHierarchy()) Activate(b);
}

// Brings a behaviour into the running state its object and flag now call for: Awake once,
// OnEnable, and a queued Start.
void Engine::Activate(Behaviour* b) {
    if (b->_destroyRequested || !b->_gameObject->activeInHierarchy()) return;
    if (!b->_awoken) {
        // Set before the call, so that an Awake which switches its object or itself off and on
        // again does not run a second time through a nested Activate.
        b->_awoken = true;
        b->Awake();
        // Awake may have disabled or destroyed it.
        if (b->_destroyRequested || !b->_gameObject->activeInHierarchy()) return;
    }
    // _enabledCalled pairs each OnEnable with one OnDisable. If Awake calls SetEnabled(false),
    // Deactivate finds no OnEnable to undo and this line returns, leaving the behaviour awake but
    // neither enabled nor queued for Start.
    if (!b->_enabled || b->_enabledCalled) return;
    b->_enabledCalled = true;
    b->OnEnable();
    // The two flags keep a behaviour in the queue at most once, even when it is disabled and
    // enabled again before its Start.
    if (!b->_started && !b->_startQueued) {
        b->_startQueued = true;
        _pendingStart.push_back(b);
    }
}

void Engine::Deactivate(Behaviour* b) {
    if (!b->_enabledCalled) return;
    // Cleared before OnDisable, so a handler that switches its object off cannot bring on a second
    // OnDisable. Routines stop first and do not resume after it.
    b->_enabledCalled = false;
    StopRoutines(b);
    b->OnDisable();
}

// Compares each object's effective state with the one remembered from the last visit. When a
// parent is switched on, a child whose own _activeSelf is false stays inactive and its components
// hear nothing.
void Engine::RefreshActivation(GameObject* root) {
    const bool active = root->activeInHierarchy();
    // Walk the subtree; each object reacts only when its own effective state changed.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        const bool now = active && go->activeInHierarchy();
        if (now != go->_wasActiveInHierarchy) {
            // Stored before the handlers run, so a nested refresh set off by one of them does not
            // take this change for a new one.
            go->_wasActiveInHierarchy = now;
            // Copy: handlers may add components.
            std::vector<Behaviour*> comps;
            for (auto& c : go->_components) comps.push_back(c.get());
            for (Behaviour* b : comps) {
                if (now)
                    Activate(b);
                else
                    Deactivate(b);
            }
        }
        for (Transform* c : go->_transform.children()) stack.push_back(c->gameObject());
    }
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->_destroyRequested) return;
    if (delay > 0.0f) {
        // A delayed request leaves the object unmarked: it keeps running and can still be found.
        // The due moment is in scaled time, so a delay of 2 at time 10 falls due at 12 and does
        // not come nearer while the time scale is 0.
        _pendingDestroy.emplace_back(object, Time::time + delay);
        return;
    }
    // Mark the subtree so that lookups stop finding it at once.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->_destroyRequested = true;
        for (auto& c : go->_components) c->_destroyRequested = true;
        for (Transform* c : go->_transform.children()) stack.push_back(c->gameObject());
    }
    // A negative time means due at the next ProcessDestroys, whatever the clock says. Only the top
    // object is queued, since DestroyNow takes its children along.
    _pendingDestroy.emplace_back(object, -1.0);
}

void Engine::Destroy(Behaviour* component) {
    if (!component || component->_destroyRequested) return;
    // The mark silences the behaviour at once and keeps a second call from queueing it twice. A
    // component whose object is already marked is not queued, as it goes with the object.
    component->_destroyRequested = true;
    _pendingComponentDestroy.push_back(component);
}

// Objects are searched in order of creation, so the oldest match wins. Inactive objects and those
// marked for destruction are passed over.
GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : _objects)
        if (!o->_destroyRequested && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : _objects)
        if (!o->_destroyRequested && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : _objects)
        if (!o->_destroyRequested && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// Unlike the lookups by name or tag, this includes inactive objects.
std::vector<GameObject*> Engine::Objects() const {
    std::vector<GameObject*> out;
    for (const auto& o : _objects)
        if (!o->_destroyRequested) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::RunStep(Step step) {
    // Indexed by Step, so the order here must follow the values of that enum.
    static constexpr unsigned char k_Idle[StepCount] = {Behaviour::k_IdleFixedUpdate, Behaviour::k_IdleUpdate,
                                                        Behaviour::k_IdleLateUpdate};
    const unsigned char idle = k_Idle[step];
    std::vector<Behaviour*>& list = _steps[step];
    bool anyIdle = false;
    // Starts only run in RunStarts and destruction waits for the frame's end, so the list keeps its
    // length meanwhile; the index loop stays safe should that ever change.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b->isActiveAndEnabled()) continue;
        switch (step) {
            case FixedUpdateStep: b->FixedUpdate(); break;
            case UpdateStep: b->Update(); break;
            case LateUpdateStep: b->LateUpdate(); break;
            case StepCount: break;
        }
        // The empty defaults in Behaviour set these bits. A class that overrides only Update is
        // visited once for FixedUpdate and once for LateUpdate, then stays on the Update list
        // alone.
        anyIdle = anyIdle || (b->_idleSteps & idle) != 0;
    }
    // Done after the loop, since erasing during it would shift the next behaviour under the index
    // and skip it.
    if (anyIdle) std::erase_if(list, [idle](const Behaviour* b) { return (b->_idleSteps & idle) != 0; });
}

// Takes a group of behaviours off the lists with one pass over each step list, however many are
// leaving. It must run before they are freed, because the pass reads the _leaving flag through
// their pointers.
void Engine::Unlist(const std::vector<Behaviour*>& leaving) {
    if (leaving.empty()) return;
    for (Behaviour* b : leaving) {
        b->_leaving = true;
        std::replace(_pendingStart.begin(), _pendingStart.end(), b, static_cast<Behaviour*>(nullptr));
    }
    for (auto& list : _steps) std::erase_if(list, [](const Behaviour* b) { return b->_leaving; });
}

void Engine::RunStarts() {
    std::vector<Behaviour*> due;
    // Swapping empties the queue first, so a behaviour that becomes active during another's Start
    // is queued for the next frame.
    due.swap(_pendingStart);
    for (Behaviour* b : due) {
        if (!b) continue;
        b->_startQueued = false;
        if (b->_started) continue;
        // Not running now: Start waits for the next enable, which queues it again.
        if (!b->isActiveAndEnabled()) continue;
        b->_started = true;
        // Listed before Start is called, and RunStarts comes ahead of the steps in Frame, so the
        // behaviour can get its first Update in the same frame.
        for (auto& list : _steps) list.push_back(b);
        b->Start();
    }
}

void Engine::RunFixedSteps() {
    _fixedAccumulator += Time::deltaTime;
    // The most fixed steps one frame may run, rounded to the nearest whole number. With a maximum
    // of 0.1 s and steps of 0.02 s this is 5.
    const int maxSteps = std::max(1, static_cast<int>(Time::maximumDeltaTime / Time::fixedDeltaTime + 0.5f));
    int steps = 0;
    const float frameDelta = Time::deltaTime;
    // A small tolerance keeps 0.02 s frames at exactly one step despite float rounding.
    while (_fixedAccumulator + 1e-7 >= Time::fixedDeltaTime) {
        // Time beyond the limit is dropped, not carried over, so a slow frame cannot pile up work
        // for the next. At time scale 2 a 0.1 s frame adds 0.2 s: with the limit at 5, five 0.02 s
        // steps run and the other 0.1 s is discarded.
        if (steps == maxSteps) {
            _fixedAccumulator = 0.0;
            break;
        }
        ++steps;
        // The remainder carries over to the next frame. With 0.02 s steps, a 0.05 s frame runs two
        // and leaves 0.01; the next 0.05 s frame makes 0.06 and runs three.
        _fixedAccumulator -= Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        // FixedUpdate and the FixedStep hooks read the step's length from deltaTime; the frame's
        // own value is put back after each step.
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        RunStep(FixedUpdateStep);
        RunHooks(EnginePhase::FixedStep);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    // The tolerance can let a step run a hair early and leave a tiny negative remainder.
    if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;
}

void Engine::Frame(float realDelta) {
    s_current = this;
    // A negative delta counts as 0 and a long stall as maximumDeltaTime at most, so with a maximum
    // of 0.1 a 3 s stall moves both clocks on as if 0.1 s had passed. unscaledTime follows the
    // clamped value too.
    realDelta = std::clamp(realDelta, 0.0f, Time::maximumDeltaTime);
    // Raised before anything else runs, so waits begun in the previous frame count as being from
    // an earlier one in this frame's ticks.
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDelta;
    Time::deltaTime = realDelta * Time::timeScale;
    Time::unscaledTime += realDelta;
    Time::time += Time::deltaTime;
    Time::timeSinceLevelLoad += Time::deltaTime;

    RunHooks(EnginePhase::Input);
    // Starts come before the first step, so a behaviour never gets FixedUpdate or Update ahead of
    // its Start.
    RunStarts();
    RunFixedSteps();
    RunStep(UpdateStep);
    // Waits resume between Update and LateUpdate, so LateUpdate sees what the routines moved in
    // this frame.
    TickRoutines(false);
    RunStep(LateUpdateStep);
    RunHooks(EnginePhase::Tween);
    RunHooks(EnginePhase::Render);
    TickRoutines(true);
    RunHooks(EnginePhase::EndOfFrame);
    ProcessDestroys();
    ReapRoutines();

    if (_pendingAsync) {
        // This copy keeps the operation alive past the reset below, so that it can be marked done
        // after the load. The name is copied too, and the request cleared first, because the
        // scene's builder may ask for another load.
        auto op = _pendingAsync;
        // From 0 the progress goes 0.3, 0.6, 0.9 over three frames. It then stays at 0.9 until
        // allowSceneActivation is set, and the scene loads in the first frame that finds it so.
        if (op->progress < 0.9f) op->progress = std::min(0.9f, op->progress + 0.3f);
        if (op->progress >= 0.9f && op->allowSceneActivation) {
            const std::string name = _pendingAsyncScene;
            _pendingAsync.reset();
            DoLoadScene(name);
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
    if (!_pendingScene.empty()) {
        // The request is cleared before loading, so a LoadScene made by the builder itself is kept
        // for the next frame.
        const std::string name = std::exchange(_pendingScene, {});
        DoLoadScene(name);
    }
    RunHooks(EnginePhase::Flush);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::ProcessDestroys() {
    // Components first, then objects whose time has come. Loops, since OnDestroy may destroy more.
    for (int guard = 0; guard < 16; ++guard) {
        // Each round handles what the previous round's OnDestroy calls asked for. After 16 rounds
        // anything still queued waits for the next call, so objects that keep creating and
        // destroying others cannot hang the frame.
        bool any = false;
        std::vector<Behaviour*> comps;
        comps.swap(_pendingComponentDestroy);
        for (Behaviour* b : comps) {
            any = true;
            DestroyComponentNow(b);
        }
        std::vector<std::pair<GameObject*, double>> due, later;
        for (auto& p : _pendingDestroy) {
            if (p.second < 0.0 || p.second <= Time::time)
                due.push_back(p);
            else
                later.push_back(p);
        }
        // The later entries go back before anything is destroyed, so that Destroy calls made in
        // OnDestroy are added to the live list and not lost.
        _pendingDestroy.swap(later);
        for (auto& p : due) {
            // The object may already be gone with an ancestor destroyed in the same batch.
            auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& o) { return o.get() == p.first; });
            if (it == _objects.end()) continue;
            if (!p.first->_destroyRequested) {
                // A delayed destroy coming due: mark it like an immediate one.
                Destroy(p.first, 0.0f);
                std::erase_if(_pendingDestroy, [&](auto& q) { return q.first == p.first && q.second < 0.0; });
            }
            any = true;
            DestroyNow(p.first);
        }
        if (!any) break;
    }
}

void Engine::DestroyComponentNow(Behaviour* b) {
    GameObject* go = b->_gameObject;
    Deactivate(b);
    // Deactivate returns early when OnEnable has not run, yet Awake may already have started a
    // routine before disabling its behaviour. This call stops such routines.
    StopRoutines(b);
    if (b->_awoken) b->OnDestroy();
    Unlist({b});
    auto& comps = go->_components;
    // Erasing frees the behaviour, so this must come after its last use and after Unlist.
    comps.erase(std::remove_if(comps.begin(), comps.end(), [&](auto& c) { return c.get() == b; }), comps.end());
    ++_structureVersion;
}

void Engine::DestroyNow(GameObject* object) {
    // Children first, deepest first, then the object itself.
    std::vector<Transform*> kids = object->_transform.children();
    for (Transform* k : kids) DestroyNow(k->gameObject());

    std::vector<Behaviour*> comps;
    for (auto& c : object->_components) comps.push_back(c.get());
    // Every component gets OnDisable before any gets OnDestroy, and none is freed until the object
    // is erased, so an OnDestroy can still reach its sibling components.
    for (Behaviour* b : comps) Deactivate(b);
    for (Behaviour* b : comps) {
        StopRoutines(b);
        if (b->_awoken) b->OnDestroy();
    }
    Unlist(comps);
    if (Transform* p = object->_transform.parent()) p->DetachChild(&object->_transform);
    object->_transform._parent = nullptr;
    GameObject::HierarchyChanged();
    // Drops other requests for the same object, such as a delayed one not yet due, which would
    // otherwise keep a pointer to freed memory.
    std::erase_if(_pendingDestroy, [&](auto& p) { return p.first == object; });
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& o) { return o.get() == object; });
    if (it != _objects.end()) {
        _objects.erase(it);
        ++_structureVersion;
    }
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineId Engine::StartRoutine(Behaviour* owner, Routine routine) {
    if (!routine) return 0;
    if (owner && !owner->isActiveAndEnabled()) {
        Log("StartCoroutine refused: the behaviour is not active");
        return 0;
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = ++_nextRoutineId;
    e->owner = owner;
    // Ownership of the coroutine frame passes to the entry here; ReapRoutines destroys it.
    e->root = routine.Release();
    RoutineEntry* raw = e.get();
    _routines.push_back(std::move(e));
    DriveRoutine(*raw, false);  // runs at once up to its first wait
    // The entry still exists even if the routine has already finished, because DriveRoutine only
    // marks it and leaves the freeing to a later reap.
    return raw->id;
}

void Engine::StopRoutine(RoutineId id) {
    for (auto& r : _routines)
        if (r->id == id) r->stopped = true;
    // While a routine is running, the stop may have come from inside it, so freeing waits until a
    // later reap.
    if (!_runningRoutine) ReapRoutines();
}

void Engine::StopRoutines(Behaviour* owner) {
    for (auto& r : _routines)
        if (r->owner == owner) r->stopped = true;
    if (!_runningRoutine) ReapRoutines();
}

std::size_t Engine::RoutineCount() const {
    std::size_t n = 0;
    for (auto& r : _routines) n += (!r->stopped && r->root && !r->root.done()) ? 1 : 0;
    return n;
}

namespace {
// Frees the innermost routine first. Awaiting a routine releases its handle from the Routine
// object, so the chain is the only owner of these frames.
void DestroyChain(Routine::Handle h) {
    if (Routine::Handle c = h.promise().child) DestroyChain(c);
    h.destroy();
}

// Only the deepest routine can be waiting for time or a condition; those above it are waiting for
// their child.
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

// Decides whether a wait ends in this tick, of which a frame has two: after Update and, with
// endOfFrame true, after rendering. A wait of 0.5 s begun at time 10 in frame 100 ends in the
// first tick after Update from frame 101 on at which the time has reached 10.5. Even a wait of 0
// seconds therefore takes a frame.
bool WaitOver(const WaitState& w, bool endOfFrame) {
    switch (w.kind) {
        case WaitKind::Start: return true;
        case WaitKind::Child: return false;
        case WaitKind::EndOfFrame: return endOfFrame;
        case WaitKind::Frame: return !endOfFrame && Time::frameCount > w.frame;
        case WaitKind::Seconds: return !endOfFrame && Time::frameCount > w.frame && Time::time >= w.until;
        case WaitKind::RealSeconds:
            return !endOfFrame && Time::frameCount > w.frame && Time::unscaledTime >= w.until;
        // The condition is tested last, so it is not called in the frame in which the wait began.
        case WaitKind::Until: return !endOfFrame && Time::frameCount > w.frame && w.predicate && w.predicate();
    }
    return false;
}
}  // namespace

void Engine::DriveRoutine(RoutineEntry& e, bool endOfFrame) {
    // A routine may start another, which is driven inside this call, so the previous value is kept
    // and restored on every way out, exceptions included.
    RoutineEntry* const outer = _runningRoutine;
    _runningRoutine = &e;
    // A wait for the end of the frame begun while this frame's end is being run means the next
    // frame's end; resuming it here again would spin forever within one frame.
    bool resumedAtEnd = false;
    for (;;) {
        // Checked before every resume, since the routine may have stopped itself or disabled its
        // owner during the last one.
        if (e.stopped || !e.root) break;
        Routine::Handle h = Innermost(e.root);
        if (h.done()) {
            std::exception_ptr err = h.promise().error;
            if (h == e.root) {
                e.stopped = true;
                if (err) {
                    _runningRoutine = outer;
                    std::rethrow_exception(err);
                }
                break;
            }
            Routine::Handle parent = h.promise().parent;
            parent.promise().child = {};
            // The child has finished and is unlinked from its parent, so it is freed at once; its
            // exception was copied out beforehand.
            h.destroy();
            if (err) {
                // An exception in an awaited routine ends the whole chain. It is not raised inside
                // the parent, which cannot catch it, but goes to whoever drove the routine.
                e.stopped = true;
                _runningRoutine = outer;
                std::rethrow_exception(err);
            }
            parent.promise().wait = WaitState{};  // the parent carries on at once
            continue;
        }
        if (!WaitOver(h.promise().wait, endOfFrame)) break;
        if (resumedAtEnd && h.promise().wait.kind == WaitKind::EndOfFrame) break;
        // The finished wait is replaced before resuming; the next co_await overwrites this value
        // with its own wait.
        h.promise().wait = WaitState{WaitKind::Frame, 0.0, {}, Time::frameCount};
        resumedAtEnd = endOfFrame;
        h.resume();
    }
    _runningRoutine = outer;
}

void Engine::TickRoutines(bool endOfFrame) {
    // Only routines that existed before this tick; ones started meanwhile already ran. The list's
    // storage is kept from tick to tick (a tick within this one would make its own).
    std::vector<RoutineEntry*> current;
    current.swap(_routineScratch);
    current.clear();
    for (auto& r : _routines) current.push_back(r.get());
    for (RoutineEntry* r : current) {
        // A routine earlier in this tick may have stopped this one. The pointers stay valid
        // because a stop made from inside a routine only marks the entry.
        if (r->stopped) continue;
        // An owner that is not active leaves its routine waiting here, not stopped; Deactivate is
        // what stops it.
        if (r->owner && !r->owner->isActiveAndEnabled()) continue;
        DriveRoutine(*r, endOfFrame);
    }
    current.clear();
    _routineScratch.swap(current);
    ReapRoutines();
}

void Engine::ReapRoutines() {
    // Freeing a frame that is still executing would pull it from under the running code, so
    // nothing is freed until the outermost DriveRoutine has returned.
    if (_runningRoutine) return;
    for (auto& r : _routines) {
        if (r->stopped && r->root) {
            DestroyChain(r->root);
            r->root = {};
        }
    }
    std::erase_if(_routines, [](auto& r) { return !r->root; });
}

// ---------------------------------------------------------------------------------------------
// Hooks, scenes, pause

Engine::HookId Engine::AddHook(EnginePhase phase, std::function<void()> fn, int order) {
    auto h = std::make_unique<Hook>(Hook{++_nextHookId, phase, order, std::move(fn)});
    const HookId id = h->id;
    // The list stays sorted by phase and then order. A new hook goes after its equals, so hooks of
    // the same order run in the order they were added.
    auto pos = std::upper_bound(_hooks.begin(), _hooks.end(), h, [](const auto& a, const auto& b) {
        return std::tie(a->phase, a->order) < std::tie(b->phase, b->order);
    });
    _hooks.insert(pos, std::move(h));
    return id;
}

void Engine::RemoveHook(HookId id) {
    for (auto& h : _hooks)
        if (h->id == id) h->removed = true;
}

void Engine::RunHooks(EnginePhase phase) {
    // The phase's hooks as they stand now, in storage kept from call to call (hooks run many times
    // a frame; a call within this one would make its own list).
    std::vector<Hook*> list;
    list.swap(_hookScratch);
    list.clear();
    for (auto& h : _hooks)
        if (h->phase == phase && !h->removed) list.push_back(h.get());
    // The mark is tested again because an earlier hook may have removed this one. A hook added
    // during the loop waits for the next run of its phase.
    for (Hook* h : list)
        if (!h->removed) h->fn();
    list.clear();
    _hookScratch.swap(list);
    std::erase_if(_hooks, [](auto& h) { return h->removed; });
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    // The first registration of a name stands; a later one with the same name is ignored.
    SceneRegistry().try_emplace(name, std::move(builder));
}

bool Engine::HasScene(const std::string& name) { return SceneRegistry().count(name) != 0; }

std::vector<std::string> Engine::SceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : SceneRegistry()) names.push_back(name);
    return names;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        LogLine("LoadScene: no scene named ", name);
        return;
    }
    // Only recorded here and carried out near the end of Frame; of several requests in one frame,
    // the last one wins.
    _pendingScene = name;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        LogLine("LoadSceneAsync: no scene named ", name);
        // Marked done at once, so that code waiting for the operation does not wait forever.
        op->isDone = true;
        return op;
    }
    _pendingAsync = op;
    _pendingAsyncScene = name;
    return op;
}

void Engine::DoLoadScene(const std::string& name) {
    std::vector<GameObject*> doomed;
    for (auto& o : _objects)
        if (!o->_transform.parent() && !o->_dontDestroyOnLoad) doomed.push_back(o.get());
    for (GameObject* o : doomed) Destroy(o, 0.0f);
    // The old scene gets its OnDisable and OnDestroy calls here, before the new one is built, so
    // the two do not overlap.
    ProcessDestroys();
    ReapRoutines();
    _activeScene = name;
    Time::timeSinceLevelLoad = 0.0;
    // The scene name and level time are set by now, so an Awake run while the scene is being built
    // already reads the new values. The Starts follow in the next frame. LoadScene and
    // LoadSceneAsync have checked the name, as at() throws for an unknown one.
    SceneRegistry().at(name)();
    EventSceneLoaded.Raise(name);
}

void Engine::SetApplicationPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    // Collected before any call, since a handler may add objects or components and upset the loops
    // over them. Disabled behaviours are told as well, provided their Awake has run.
    std::vector<Behaviour*> all;
    for (auto& o : _objects)
        for (auto& c : o->_components)
            if (c->_awoken && !c->_destroyRequested) all.push_back(c.get());
    for (Behaviour* b : all) b->OnApplicationPause(paused);
    EventApplicationPause.Raise(paused);
}

void Engine::Quit() {
    // The quit is announced once, however often it is requested. Nothing is destroyed here; the
    // destructor does that.
    if (_quitRequested) return;
    _quitRequested = true;
    std::vector<Behaviour*> all;
    for (auto& o : _objects)
        for (auto& c : o->_components)
            if (c->_awoken && !c->_destroyRequested) all.push_back(c.get());
    for (Behaviour* b : all) b->OnApplicationQuit();
    EventApplicationQuit.Raise();
}

}  // namespace swish
