// Resource templates: builder functions registered under a path ("Prefabs/Player",
// "Dialog/No More Money Tip") and instantiated on demand.
#pragma once

#include <functional>
#include <string>

namespace swish {

class GameObject;
class Transform;

class Resources {
public:
    // Builds a fresh object tree under `parent` (or at the root) and returns its root.
    using Builder = std::function<GameObject*(Transform* parent)>;

    // The first registration of a path wins; returns false for a duplicate.
    static bool Register(const std::string& path, Builder builder);
    static bool Exists(const std::string& path);
    // nullptr (and a log line) when nothing is registered under `path`.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
};

}  // namespace swish
