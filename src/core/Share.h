// The shared-instance pattern: a long-lived service registers itself as its class's `share` when it
// is created and clears it when it is destroyed; callers reach the service only through `T::share`
// and must expect nullptr while no instance exists (headless tests run without most services).
#pragma once

namespace swish {

template <typename T>
class SharedInstance {
public:
    static inline T* share = nullptr;

protected:
    // Call from the service's Awake (or constructor); the first live instance wins.
    void RegisterShare(T* self) {
        if (share == nullptr) share = self;
    }
    // Call from the service's OnDestroy (or destructor).
    void UnregisterShare(T* self) {
        if (share == self) share = nullptr;
    }
};

}  // namespace swish
