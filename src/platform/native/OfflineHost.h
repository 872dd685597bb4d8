// A host with nothing behind it: no video or banner is ever ready and nothing else answers, the
// way the game behaves away from a phone. Chosen with --native-host offline.
#pragma once

#include "platform/native/Native.h"

namespace swish {

class OfflineHost : public NativeHost {
public:
    const char* name() const override { return "offline"; }
    void Call(const std::string& method, const NativeArgs& args) override;
};

}  // namespace swish
