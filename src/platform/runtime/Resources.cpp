/*
 * Keeps one process-wide map from path to builder, which registration fills and instantiation
 * looks up and calls.
 */
#include "platform/runtime/Resources.h"

#include <map>

#include "core/Log.h"

namespace swish {

namespace {
// Made on first use, so it is ready even for a caller running during static initialisation.
std::map<std::string, Resources::Builder>& Registry() {
    static std::map<std::string, Resources::Builder> r;
    return r;
}
}  // namespace

bool Resources::Register(const std::string& path, Builder builder) {
    return Registry().try_emplace(path, std::move(builder)).second;
}

bool Resources::Exists(const std::string& path) { return Registry().count(path) != 0; }

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        LogLine("Resources: no template at ", path);
        return nullptr;
    }
    return it->second(parent);
}

}  // namespace swish
