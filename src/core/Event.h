// Static multicast events: the game's cross-object notifications.
// Raising with no listener does nothing; handlers run synchronously in the order they were added.
// Adding or removing a handler while the event is being raised is safe: a handler removed during
// a raise is not called afterwards in that raise, and one added during a raise first runs on the
// next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace swish {

// Identifies one added handler, so that it can be removed again.
using EventHandle = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Add(Handler handler) {
        const EventHandle handle = ++_nextHandle;
        _entries.push_back({handle, std::move(handler), true});
        return handle;
    }

    // Removing an unknown or already removed handle does nothing.
    void Remove(EventHandle handle) {
        for (auto& e : _entries) {
            if (e.handle == handle && e.alive) {
                e.alive = false;
                _dirty = true;
            }
        }
        if (_raising == 0) Compact();
    }

    void Raise(Args... args) {
        ++_raising;
        // Handlers added during this raise sit past `count` and wait for the next one.
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!_entries[i].alive) continue;
            // Copy: the handler may remove itself (and the vector may grow) while it runs.
            Handler h = _entries[i].handler;
            h(args...);
        }
        --_raising;
        if (_raising == 0) Compact();
    }

    void Clear() {
        for (auto& e : _entries) e.alive = false;
        _dirty = true;
        if (_raising == 0) Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : _entries) n += e.alive ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        EventHandle handle;
        Handler handler;
        bool alive;
    };

    void Compact() {
        if (!_dirty) return;
        std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
        _dirty = false;
    }

    std::vector<Entry> _entries;
    EventHandle _nextHandle = 0;
    int _raising = 0;
    bool _dirty = false;
};

// Removes its handler when it goes out of scope; for listeners whose lifetime is a C++ scope.
template <typename... Args>
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(Event<Args...>& ev, typename Event<Args...>::Handler h)
        : _event(&ev), _handle(ev.Add(std::move(h))) {}
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    EventSubscription(EventSubscription&& o) noexcept { *this = std::move(o); }
    EventSubscription& operator=(EventSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _event = std::exchange(o._event, nullptr);
            _handle = o._handle;
        }
        return *this;
    }
    ~EventSubscription() { Reset(); }

    void Reset() {
        if (_event) _event->Remove(_handle);
        _event = nullptr;
    }

private:
    Event<Args...>* _event = nullptr;
    EventHandle _handle = 0;
};

}  // namespace swish
