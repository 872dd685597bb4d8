/*
 * Keeps the current native host and a queue of its text answers, and hands these to scene objects
 * from a per-frame engine hook. Post queues an answer and installs the hook if needed;
 * DeliverPending looks up the receiver by name and passes the message to its components that
 * accept native messages. The JSON helpers turn call arguments into values for logs.
 */
#include "platform/native/Native.h"

#include <deque>

#include "core/Log.h"
#include "platform/native/NativeJson.h"
#include "platform/native/OfflineHost.h"
#include "platform/runtime/Engine.h"

namespace swish {

namespace {

// The receiver is stored with each message, so a later SetReceiverName does not redirect answers
// already queued.
struct Message {
    std::string receiver, method, text;
};

struct NativeState {
    std::unique_ptr<NativeHost> host = std::make_unique<OfflineHost>();
    std::string receiver = "GameSDKManager";
    std::deque<Message> pending;
    bool hooked = false;
};

NativeState& State() {
    static NativeState state;
    return state;
}

// Lives inside the engine hook; when the engine is torn down its undelivered answers go with it.
struct HookGuard {
    ~HookGuard() {
        // Lets the next Post install a hook in a new engine.
        State().hooked = false;
        State().pending.clear();
    }
};

void EnsureFrameHook() {
    auto& s = State();
    Engine* engine = Engine::current();
    // Without an engine the message simply waits; the first Post made while one runs installs the
    // hook that delivers the whole queue.
    if (s.hooked || !engine) return;
    s.hooked = true;
    // Shared, so that copies of the hook hold one guard and its destructor runs only when the last
    // copy goes.
    auto guard = std::make_shared<HookGuard>();
    engine->AddHook(EnginePhase::Input, [guard] { Native::DeliverPending(); }, -90);
}

}  // namespace

nlohmann::ordered_json NativeArgToJson(const NativeArg& arg) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            // Built by hand to get an object: the pair ("a", "1") gives {"a": "1"}, while the
            // library would turn a vector of pairs into nested arrays.
            if constexpr (std::is_same_v<T, NativeStringMap>) {
                nlohmann::ordered_json o = nlohmann::ordered_json::object();
                for (const auto& [k, val] : v) o[k] = val;
                return o;
            } else {
                return v;
            }
        },
        arg);
}

nlohmann::ordered_json NativeArgsToJson(const NativeArgs& args) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& arg : args) a.push_back(NativeArgToJson(arg));
    return a;
}

void Native::SetHost(std::unique_ptr<NativeHost> host) {
    auto& s = State();
    s.pending.clear();
    s.host = host ? std::move(host) : std::make_unique<OfflineHost>();
}

NativeHost& Native::Host() { return *State().host; }

void Native::SetReceiverName(std::string name) { State().receiver = std::move(name); }
const std::string& Native::ReceiverName() { return State().receiver; }

void Native::Post(const std::string& method, const std::string& text) {
    auto& s = State();
    s.pending.push_back({s.receiver, method, text});
    EnsureFrameHook();
}

void Native::DeliverPending() {
    auto& s = State();
    if (s.pending.empty()) return;  // the usual frame: no need to make an empty batch
    std::deque<Message> batch;
    // Taking the queue out first lets a receiver call Post during delivery without changing the
    // container this loop walks.
    batch.swap(s.pending);
    for (const auto& m : batch) {
        GameObject* target = GameObject::Find(m.receiver);
        bool delivered = false;
        if (target) {
            for (const auto& c : target->components()) {
                if (c->destroyed()) continue;
                if (auto* t = dynamic_cast<NativeMessageTarget*>(c.get())) {
                    t->OnNativeMessage(m.method, m.text);
                    delivered = true;
                }
            }
        }
        if (!delivered) LogLine("native message ", m.method, " for \"", m.receiver, "\" has no receiver");
    }
}

std::size_t Native::PendingCount() { return State().pending.size(); }

}  // namespace swish
