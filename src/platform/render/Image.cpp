#include "platform/render/Image.h"

#include <mutex>

namespace swish {

namespace {

// One lock for every picture painted on demand: they are painted rarely, and a painter may make
// other pictures of its own.
std::recursive_mutex& PaintLock() {
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace

bool Image::pixelsPending() const {
    const std::lock_guard lock(PaintLock());
    return static_cast<bool>(painter);
}

void Image::EnsurePixels() const {
    const std::lock_guard lock(PaintLock());
    if (!painter) return;
    // Pictures are made (and shared) as non-const objects; their pixels were always theirs to
    // fill, only late.
    Image& self = const_cast<Image&>(*this);
    const std::function<void(Image&)> paint = std::move(self.painter);
    self.painter = nullptr;
    paint(self);
}

}  // namespace swish
