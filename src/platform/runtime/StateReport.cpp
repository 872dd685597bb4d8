/*
 * Holds named callbacks in a process-wide list and calls them in turn to build one JSON object,
 * which keeps their order.
 */
#include "platform/runtime/StateReport.h"

#include <vector>

namespace swish {

namespace {
struct Entry {
    int token;
    std::string name;
    StateReport::Section section;
};
std::vector<Entry>& Sections() {
    static std::vector<Entry> s;
    return s;
}
int g_nextToken = 0;
}  // namespace

int StateReport::AddSection(const std::string& name, Section section) {
    // Adding a name again moves it to the end under a new token; the old token then removes
    // nothing.
    std::erase_if(Sections(), [&](const Entry& e) { return e.name == name; });
    Sections().push_back({++g_nextToken, name, std::move(section)});
    return g_nextToken;
}

void StateReport::RemoveSection(int token) {
    std::erase_if(Sections(), [&](const Entry& e) { return e.token == token; });
}

nlohmann::ordered_json StateReport::Collect() {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& e : Sections()) out[e.name] = e.section();
    return out;
}

}  // namespace swish
