// The door to the native layer of the phone, replaced on the desktop by a host of our own.
//
// The game calls host methods by name with boxed arguments ("showBanner", true, false). The host
// answers later with text messages addressed to a scene object by name and naming one of its
// operations ("GameSDKManager", "OnMessageCheckVideo", "true"). Answers are queued and delivered
// on the main thread at the start of a later frame, never inside the call that caused them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace swish {

// A host-side map of string pairs, in insertion order.
using NativeStringMap = std::vector<std::pair<std::string, std::string>>;
using NativeArg = std::variant<bool, int, float, std::string, NativeStringMap>;
using NativeArgs = std::vector<NativeArg>;

class NativeHost {
public:
    virtual ~NativeHost() = default;
    virtual const char* name() const = 0;
    // Calls a host method that has no direct result.
    virtual void Call(const std::string& method, const NativeArgs& args) = 0;
    // Calls a host method that answers directly with text; nothing when the host has no answer.
    virtual std::optional<std::string> CallString(const std::string& method) { return std::nullopt; }
};

// A component that receives native messages addressed to its scene object's name.
class NativeMessageTarget {
public:
    virtual ~NativeMessageTarget() = default;
    virtual void OnNativeMessage(const std::string& method, const std::string& text) = 0;
};

class Native {
public:
    // Replaces the host (nullptr: the offline host). Pending messages of the old host are dropped.
    static void SetHost(std::unique_ptr<NativeHost> host);
    static NativeHost& Host();

    static void Call(const std::string& method, const NativeArgs& args = {}) { Host().Call(method, args); }
    static std::optional<std::string> CallString(const std::string& method) { return Host().CallString(method); }

    // The scene object hosts address their answers to.
    static void SetReceiverName(std::string name);
    static const std::string& ReceiverName();

    // Queues an answer for delivery at the start of the next frame of the running engine.
    static void Post(const std::string& method, const std::string& text);
    // Delivers every answer queued before this call to the receiver's components; answers queued
    // while delivering wait for the next frame. The frame hook calls it.
    static void DeliverPending();
    static std::size_t PendingCount();
};

}  // namespace swish
