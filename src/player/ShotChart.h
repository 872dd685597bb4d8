// The shot chart: how often the player's shots go in from each part of the court, over the last
// matches. Spots are cells of a fixed grid over the half court in front of the hoop, so shots of
// every court mode (journey, versus, challenges, training) land in the same cells whatever spot
// table the mode uses. The history is kept with the player's data in the preference store.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace swish {

// The grid. Court coordinates are metres on the floor with the origin under the ring's centre,
// x to the right of a player facing the hoop and y out from the hoop towards the centre line.
// The columns span the court from sideline to sideline, an odd number of them so that the
// middle one runs straight out from the ring; the rows reach past the longest shots.
struct ShotChartGrid {
    static constexpr int k_Columns = 9;
    static constexpr int k_Rows = 5;
    static constexpr int k_Cells = k_Columns * k_Rows;
    static constexpr float k_HalfWidth = 7.5f;  // ring to sideline
    static constexpr float k_Depth = 7.5f;      // ring out to the far edge of the last row
    static constexpr float k_CellWidth = 2.0f * k_HalfWidth / static_cast<float>(k_Columns);
    static constexpr float k_CellDepth = k_Depth / static_cast<float>(k_Rows);

    // The cell of a spot, column + row × k_Columns; a spot beyond the grid counts in the nearest
    // edge cell (a shot from behind the ring's line in the first row).
    static int CellOf(glm::vec2 court);
    static int Column(int cell) { return cell % k_Columns; }
    static int Row(int cell) { return cell / k_Columns; }
    static glm::vec2 CellCentre(int cell);
};

// Made and missed shots of one cell.
struct ShotTally {
    int made = 0;
    int missed = 0;
    int shots() const { return made + missed; }
    bool empty() const { return shots() == 0; }
    // Made ÷ shots; 0 without shots.
    float rate() const { return empty() ? 0.0f : static_cast<float>(made) / static_cast<float>(shots()); }
    bool operator==(const ShotTally&) const = default;
};

// Made and missed shots per cell (one match, or several added together).
class ShotChartData {
public:
    // Counts stop here instead of overflowing in an endless training match.
    static constexpr int k_CountMax = 1'000'000'000;

    void Add(int cell, bool made);
    void Merge(const ShotChartData& other);
    const ShotTally& at(int cell) const;
    void Set(int cell, ShotTally tally);
    int shots() const;
    int made() const;
    bool empty() const { return shots() == 0; }
    bool operator==(const ShotChartData&) const = default;

private:
    std::array<ShotTally, ShotChartGrid::k_Cells> _cells{};
};

// A cell's colour on the chart: green when every shot went in, yellow at half, red when none
// did; grey without shots.
glm::vec4 ShotChartColour(const ShotTally& t);
// The scale's ends and middle: none made, half made, all made.
inline const glm::vec4 k_ShotChartCold{0x4A / 255.0f, 0x7B / 255.0f, 0xF0 / 255.0f, 1.0f};
inline const glm::vec4 k_ShotChartMiddle{0xC9 / 255.0f, 0xC4 / 255.0f, 0xD6 / 255.0f, 1.0f};
inline const glm::vec4 k_ShotChartHot{0xFF / 255.0f, 0xD2 / 255.0f, 0x3F / 255.0f, 1.0f};

// The last matches' charts, oldest first, at most k_MaxSessions of them: a new match beyond
// that drops the oldest.
//
// Stored as text with a version number. A later grid or layout bumps k_Version and teaches
// Parse to read the older versions; a text it cannot read counts as no history.
class ShotChartHistory {
public:
    static constexpr int k_Version = 1;
    static constexpr int k_MaxSessions = 20;
    // What the longest chart it writes takes (every cell of every match at the counts' cap) with
    // room to spare; a longer stored text is not parsed, and counts as no history.
    static constexpr std::size_t k_MaxTextBytes = 64 * 1024;

    // A new match: an empty chart at the end, the oldest dropped past the bound.
    void BeginSession();
    // A shot of the newest match (one is begun when there is none).
    void Record(int cell, bool made);
    const std::vector<ShotChartData>& sessions() const { return _sessions; }
    // Every stored match added together.
    ShotChartData Total() const;

    std::string Serialise() const;
    static std::optional<ShotChartHistory> Parse(const std::string& text);

private:
    std::vector<ShotChartData> _sessions;
};

// The player's chart in the preference store (key "Shot_Chart"), written at every shot so a
// match cut short keeps what it counted.
class ShotChartStore {
public:
    static inline const std::string k_ShotChart = "Shot_Chart";

    static ShotChartHistory Load();
    static void BeginSession();
    static void Record(int cell, bool made);
    // The run report's "shotChart" section: the grid, the number of stored matches, every cell
    // with shots over the history and the newest match's cells.
    static void AddReportSection();

private:
    static void Save(const ShotChartHistory& history);
};

}  // namespace swish
