// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
// Objects are owned by the engine; create them with GameObject::Create and destroy them with
// GameObject::Destroy (which takes effect at the end of the frame).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Transform.h"

namespace swish {

class Engine;

namespace detail {

// dynamic_cast<T*> of a component, remembered per the component's own (most derived) type: every
// object of one type holds its T at the same place, or holds none. Component lookups run per node
// and per frame all over the engine, and the library's cast walks the class tree and compares type
// names each time it fails. A thread keeps its own table, made on its first lookup; a full table
// falls back to the cast. (A table in thread-local storage itself would be copied into every
// thread's stack, the GL driver's and the sound library's threads included: with one table per
// component type that was about 320 KB a thread, 11 MB in a windowed game.)
template <typename T>
T* ComponentCast(Behaviour* b) {
    if constexpr (std::is_base_of_v<T, Behaviour>) {
        return b;
    } else {
        struct Entry {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool is = false;
        };
        constexpr std::size_t kSlots = 256;
        thread_local std::unique_ptr<Entry[]> owned;
        if (!owned) owned = std::make_unique<Entry[]>(kSlots);
        Entry* const table = owned.get();
        const std::type_info* type = &typeid(*b);
        std::size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
        for (std::size_t probe = 0; probe < kSlots; ++probe, i = (i + 1) % kSlots) {
            Entry& e = table[i];
            if (e.type == type) return e.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(b) + e.offset) : nullptr;
            if (!e.type) {
                T* t = dynamic_cast<T*>(b);
                e.type = type;
                e.is = t != nullptr;
                e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(b) : 0;
                return t;
            }
        }
        return dynamic_cast<T*>(b);
    }
}

}  // namespace detail

class GameObject {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Creates an object in the running engine, optionally under `parent` (local pose at the origin).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Destroys the object and its children at the end of this frame (or after `delay` seconds).
    static void Destroy(GameObject* object, float delay = 0.0f);
    static void Destroy(Behaviour* component);
    // First active object with that name or tag; nullptr when none.
    static GameObject* Find(std::string_view name);
    // Goes up whenever any object is switched on or off, moved to another parent or among its
    // siblings: the order the tree is walked in stays the same until it changes.
    static std::uint64_t hierarchyVersion() { return s_hierarchyVersion; }
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Keeps the object (a root object) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    Transform* transform() { return &_transform; }
    const Transform* transform() const { return &_transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool destroyed() const { return _destroyRequested; }
    bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }
    std::uint64_t id() const { return _id; }  // grows with creation: the engine's order of objects
    Engine* engine() const { return _engine; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->_destroyRequested) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->_destroyRequested) out.push_back(t);
        return out;
    }
    // Searches this object, then its children depth first; inactive children only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : _transform.children()) {
            GameObject* go = c->gameObject();
            if (!includeInactive && !go->activeSelf()) continue;
            if (T* t = go->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Behaviour>>& components() const { return _components; }
    const std::shared_ptr<bool>& lifeToken() const { return _alive; }

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

private:
    friend class Engine;
    friend class Transform;
    friend class Behaviour;
    GameObject(Engine* engine, std::string name, std::uint64_t id);

    void Attach(std::unique_ptr<Behaviour> component);
    void OnParentChanged();
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : _transform.children()) {
            GameObject* go = c->gameObject();
            if (!includeInactive && !go->activeSelf()) continue;
            go->CollectInChildren<T>(out, includeInactive);
        }
    }

    // activeInHierarchy is asked for every behaviour of every frame; it is worked out once and kept
    // until any object anywhere is switched on or off or moved to another parent.
    static inline std::uint64_t s_hierarchyVersion = 1;
    static void HierarchyChanged() { ++s_hierarchyVersion; }
    mutable std::uint64_t _activeVersion = 0;
    mutable bool _activeInHierarchy = false;

    Engine* _engine;
    std::uint64_t _id;
    Transform _transform{this};
    bool _activeSelf = true;
    bool _wasActiveInHierarchy = true;
    bool _destroyRequested = false;
    bool _dontDestroyOnLoad = false;
    std::vector<std::unique_ptr<Behaviour>> _components;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

template <typename T>
T* Behaviour::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

// A reference that reads as nullptr once its object or component has been destroyed.
template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(T* p) : _p(p), _alive(p ? p->lifeToken() : nullptr) {}  // NOLINT: implicit on purpose
    T* get() const { return (_p && !_alive.expired() && *_alive.lock()) ? _p : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* _p = nullptr;
    std::weak_ptr<bool> _alive;
};

}  // namespace swish
