// Messages from the phone's native layer (videos, billing, logins, friends' scores and details):
// any method name and text are handled or ignored by the bridge, on a running engine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "bridge/GameSDKManager.h"
#include "core/Log.h"
#include "platform/native/TestHost.h"
#include "platform/runtime/Engine.h"

using namespace swish;

namespace {

const char* const kMethods[] = {"OnMessageCheckVideo", "OnMessageCheckBanner", "OnMessageVideo",
                                "OnMessageBillingSuccess", "OnMessageGoogleLogin", "OnMessageGoogleUserName",
                                "OnMessageFacebookLogin", "OnMessageFacebookGetScore", "OnMessageFacebookGetUserInfo",
                                "OnMessageOfferReward", "OnMessageVideoDoubleUp", "NoSuchMessage"};

struct World {
    Engine engine;
    GameSDKManager* sdk = nullptr;
    World() {
        Native::SetHost(std::make_unique<TestHost>());
        sdk = GameSDKManager::Create();
        engine.Frame(1.0f / 60.0f);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World* world = [] {
        SetLogSink([](std::string_view) {});  // thousands of inputs; their log lines say nothing
        return new World();
    }();
    if (size == 0) return 0;
    const char* method = kMethods[data[0] % (sizeof kMethods / sizeof kMethods[0])];
    world->sdk->OnNativeMessage(method, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    world->engine.Frame(1.0f / 60.0f);
    return 0;
}
