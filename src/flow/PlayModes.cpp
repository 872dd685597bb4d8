#include "flow/PlayModes.h"

#include "modes/training/TrainingScene.h"

namespace swish {

std::map<std::string, PlayModes::Starter>& PlayModes::Table() {
    static std::map<std::string, Starter> table;
    return table;
}

void PlayModes::Register(const std::string& name, Starter starter) { Table()[name] = std::move(starter); }

void PlayModes::RegisterAll() {
    if (!Table().empty()) return;
    Register("training", [](const PlayRequest&, std::string& scene, std::string&) {
        TrainingScene::Register();
        scene = TrainingScene::k_Scene;
        return true;
    });
}

std::optional<std::string> PlayModes::Start(const std::string& name, const PlayRequest& request, std::string& error) {
    const auto it = Table().find(name);
    if (it == Table().end()) {
        error = "no way to play named \"" + name + "\" (known:";
        for (const auto& n : Names()) error += " " + n;
        error += ")";
        return std::nullopt;
    }
    std::string scene;
    if (!it->second(request, scene, error)) return std::nullopt;
    return scene;
}

std::vector<std::string> PlayModes::Names() {
    std::vector<std::string> names;
    for (const auto& [name, starter] : Table()) names.push_back(name);
    return names;
}

}  // namespace swish
