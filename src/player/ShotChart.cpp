/*
 * Maps court positions to cells of a fixed grid, counts made and missed shots per cell and match,
 * and keeps the recent matches as JSON text in the preference store. ShotChartData holds the
 * counts of one match or of a total, ShotChartHistory holds the list of matches, and
 * ShotChartStore ties that history to the store. Changes through the store load the history, alter
 * a copy and save it whole. Load and Save share one in-memory cache, which counts as current only
 * while its text equals the stored text.
 */
#include "player/ShotChart.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/StateReport.h"

namespace swish {

// With columns 15/9 m wide and rows 1.5 m deep, a shot from (0, 4) gives column floor(7.5 / 1.667)
// = 4 and row floor(4 / 1.5) = 2, so cell 4 + 2 × 9 = 22.
int ShotChartGrid::CellOf(glm::vec2 court) {
    const auto index = [](float v, float cell, int count) {
        // NaN or infinity has no defined conversion to int, so such a coordinate falls in index 0
        // before the cast.
        if (!std::isfinite(v)) return 0;
        return std::clamp(static_cast<int>(std::floor(v / cell)), 0, count - 1);
    };
    const int column = index(court.x + k_HalfWidth, k_CellWidth, k_Columns);
    const int row = index(court.y, k_CellDepth, k_Rows);
    return column + row * k_Columns;
}

// The half step gives the middle of the cell, not its corner: cell 22 is column 4, row 2, so x =
// -7.5 + 4.5 × 1.667 = 0 and y = 2.5 × 1.5 = 3.75.
glm::vec2 ShotChartGrid::CellCentre(int cell) {
    const float x = -k_HalfWidth + (static_cast<float>(Column(cell)) + 0.5f) * k_CellWidth;
    const float y = (static_cast<float>(Row(cell)) + 0.5f) * k_CellDepth;
    return {x, y};
}

// A cell outside the grid is ignored, and a count at the cap stays there. With both counts capped
// at 1,000,000,000 their sum still fits a 32-bit int, which ShotTally::shots() relies on.
void ShotChartData::Add(int cell, bool made) {
    if (cell < 0 || cell >= ShotChartGrid::k_Cells) return;
    int& n = made ? _cells[cell].made : _cells[cell].missed;
    if (n < k_CountMax) ++n;
}

void ShotChartData::Merge(const ShotChartData& other) {
    for (int i = 0; i < ShotChartGrid::k_Cells; ++i) {
        _cells[i].made = static_cast<int>(std::min<long long>(k_CountMax, 0LL + _cells[i].made + other._cells[i].made));
        _cells[i].missed =
            static_cast<int>(std::min<long long>(k_CountMax, 0LL + _cells[i].missed + other._cells[i].missed));
    }
}

// Out-of-range cells get a shared empty tally, which is static so that the returned reference
// stays valid after the call.
const ShotTally& ShotChartData::at(int cell) const {
    static const ShotTally none;
    return cell >= 0 && cell < ShotChartGrid::k_Cells ? _cells[cell] : none;
}

void ShotChartData::Set(int cell, ShotTally tally) {
    if (cell < 0 || cell >= ShotChartGrid::k_Cells) return;
    _cells[cell] = {std::clamp(tally.made, 0, k_CountMax), std::clamp(tally.missed, 0, k_CountMax)};
}

// Summed in 64 bits because 45 cells at the cap would reach 90,000,000,000; the result is cut to
// k_CountMax on return.
int ShotChartData::shots() const {
    long long n = 0;
    for (const ShotTally& t : _cells) n += t.shots();
    return static_cast<int>(std::min<long long>(n, k_CountMax));
}

int ShotChartData::made() const {
    long long n = 0;
    for (const ShotTally& t : _cells) n += t.made;
    return static_cast<int>(std::min<long long>(n, k_CountMax));
}

glm::vec4 ShotChartColour(const ShotTally& t) {
    if (t.empty()) return {0.36f, 0.40f, 0.50f, 1.0f};
    // Blue through a pale middle to yellow, brighter as the rate climbs: read the same way by
    // players who cannot tell red from green, and every cell also carries its numbers.
    const float r = t.rate();
    // Each half of the rate range is stretched to 0..1 for its own blend: a rate of 0.25 lies
    // halfway from cold to middle, 0.75 halfway from middle to hot, and both halves meet at the
    // middle colour at 0.5.
    return r < 0.5f ? glm::mix(k_ShotChartCold, k_ShotChartMiddle, r * 2.0f) : glm::mix(k_ShotChartMiddle, k_ShotChartHot, (r - 0.5f) * 2.0f);
}

void ShotChartHistory::BeginSession() {
    _sessions.emplace_back();
    // Erases from the front, so the newest k_MaxSessions remain: with 21 matches, only the first
    // goes.
    if (static_cast<int>(_sessions.size()) > k_MaxSessions)
        _sessions.erase(_sessions.begin(), _sessions.end() - k_MaxSessions);
}

void ShotChartHistory::Record(int cell, bool made) {
    if (_sessions.empty()) BeginSession();
    _sessions.back().Add(cell, made);
}

ShotChartData ShotChartHistory::Total() const {
    ShotChartData total;
    for (const ShotChartData& s : _sessions) total.Merge(s);
    return total;
}

// {"version":1,"sessions":[[[cell,made,missed],…],…]}: only cells with shots, oldest match first.
std::string ShotChartHistory::Serialise() const {
    nlohmann::json sessions = nlohmann::json::array();
    // A match without shots is still written, as an empty array, so the number of matches survives
    // a save and load.
    for (const ShotChartData& s : _sessions) {
        nlohmann::json cells = nlohmann::json::array();
        for (int i = 0; i < ShotChartGrid::k_Cells; ++i)
            if (const ShotTally& t = s.at(i); !t.empty()) cells.push_back({i, t.made, t.missed});
        sessions.push_back(std::move(cells));
    }
    nlohmann::json j = nlohmann::json::object();
    j["version"] = k_Version;
    j["sessions"] = std::move(sessions);
    return j.dump();
}

// All or nothing: one malformed entry rejects the whole text. A cell listed twice in a match
// passes the checks, and the later entry replaces the earlier.
std::optional<ShotChartHistory> ShotChartHistory::Parse(const std::string& text) {
    if (text.size() > k_MaxTextBytes) return std::nullopt;
    // Exceptions are switched off here, so bad JSON, empty text included, yields a discarded value
    // that fails the is_object test below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // The contains tests must come before the lookups: `j` is const, and reading a missing key
    // from a const object is undefined behaviour.
    if (!j.is_object() || !j.contains("version") || !j["version"].is_number_integer() || j["version"] != k_Version ||
        !j.contains("sessions") || !j["sessions"].is_array())
        return std::nullopt;
    const auto count = [](const nlohmann::json& v, int max) -> std::optional<int> {
        if (!v.is_number_integer()) return std::nullopt;
        const long long n = v.get<long long>();
        if (n < 0 || n > max) return std::nullopt;
        return static_cast<int>(n);
    };
    ShotChartHistory h;
    for (const nlohmann::json& session : j["sessions"]) {
        // A match has each cell once at most.
        if (!session.is_array() || session.size() > static_cast<std::size_t>(ShotChartGrid::k_Cells)) return std::nullopt;
        ShotChartData data;
        for (const nlohmann::json& c : session) {
            if (!c.is_array() || c.size() != 3) return std::nullopt;
            const auto cell = count(c[0], ShotChartGrid::k_Cells - 1);
            const auto made = count(c[1], ShotChartData::k_CountMax);
            const auto missed = count(c[2], ShotChartData::k_CountMax);
            if (!cell || !made || !missed) return std::nullopt;
            data.Set(*cell, ShotTally{*made, *missed});
        }
        h._sessions.push_back(data);
    }
    // A text with more matches than the bound is accepted and trimmed to its newest ones, as
    // BeginSession does.
    if (static_cast<int>(h._sessions.size()) > k_MaxSessions)
        h._sessions.erase(h._sessions.begin(), h._sessions.end() - k_MaxSessions);
    return h;
}

namespace {

// The last text read or written and what it says, so a shot does not parse the whole history.
struct Cache {
    std::string text;
    ShotChartHistory history;
    bool valid = false;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

nlohmann::ordered_json CellsJson(const ShotChartData& data) {
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (int i = 0; i < ShotChartGrid::k_Cells; ++i) {
        const ShotTally& t = data.at(i);
        if (t.empty()) continue;
        nlohmann::ordered_json c = nlohmann::ordered_json::object();
        c["x"] = ShotChartGrid::Column(i);
        c["y"] = ShotChartGrid::Row(i);
        c["made"] = t.made;
        c["missed"] = t.missed;
        cells.push_back(std::move(c));
    }
    return cells;
}

}  // namespace

ShotChartHistory ShotChartStore::Load() {
    Cache& cache = TheCache();
    const std::string text = PlayerPrefs::GetString(k_ShotChart);
    // Comparing the text, not just the flag, means a value changed in the store by other code is
    // noticed and parsed again.
    if (cache.valid && cache.text == text) return cache.history;
    std::optional<ShotChartHistory> parsed;
    if (!text.empty()) {
        parsed = ShotChartHistory::Parse(text);
        if (!parsed)
            LogLine(text.size() > ShotChartHistory::k_MaxTextBytes
                        ? "shot chart: the stored chart is longer than " + std::to_string(ShotChartHistory::k_MaxTextBytes) +
                              " bytes; starting a new one"
                        : "shot chart: the stored chart cannot be read; starting a new one");
    }
    // An unreadable text is cached too, as an empty history, so it is logged once and not at each
    // shot. The stored text itself stays until the next Save.
    cache.text = text;
    cache.history = parsed.value_or(ShotChartHistory{});
    cache.valid = true;
    return cache.history;
}

void ShotChartStore::Save(const ShotChartHistory& history) {
    Cache& cache = TheCache();
    // The cache takes the exact text handed to the store, so the next Load finds them equal and
    // skips parsing.
    cache.text = history.Serialise();
    cache.history = history;
    cache.valid = true;
    PlayerPrefs::SetString(k_ShotChart, cache.text);
}

void ShotChartStore::BeginSession() {
    ShotChartHistory h = Load();
    h.BeginSession();
    Save(h);
}

void ShotChartStore::Record(int cell, bool made) {
    // Checked before loading, because Record on an empty history would begin a match even for a
    // cell that Add then ignores.
    if (cell < 0 || cell >= ShotChartGrid::k_Cells) return;
    ShotChartHistory h = Load();
    h.Record(cell, made);
    Save(h);
}

void ShotChartStore::AddReportSection() {
    // The history is loaded inside the callback, so the section shows the store as it is when the
    // callback runs, not when it was registered.
    StateReport::AddSection("shotChart", [] {
        const ShotChartHistory h = Load();
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["version"] = ShotChartHistory::k_Version;
        nlohmann::ordered_json grid = nlohmann::ordered_json::object();
        grid["columns"] = ShotChartGrid::k_Columns;
        grid["rows"] = ShotChartGrid::k_Rows;
        // Metres, to the millimetre.
        grid["cellWidth"] = std::round(ShotChartGrid::k_CellWidth * 1000.0) / 1000.0;
        grid["cellDepth"] = std::round(ShotChartGrid::k_CellDepth * 1000.0) / 1000.0;
        j["grid"] = grid;
        j["sessions"] = h.sessions().size();
        j["cells"] = CellsJson(h.Total());
        j["lastSession"] = h.sessions().empty() ? nlohmann::ordered_json::array() : CellsJson(h.sessions().back());
        return j;
    });
}

}  // namespace swish
