// The shot chart: spots into cells, tallies and their colours, the bounded history of matches, the
// stored text and its versions, and the store surviving a restart.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/prefs/PlayerPrefs.h"
#include "player/ShotChart.h"
#include "support/PlayerWorld.h"

namespace swish {
namespace {

using Grid = ShotChartGrid;

int Cell(int column, int row) { return column + row * Grid::k_Columns; }

TEST(ShotChartGrid, PutsEverySpotInOneCellAndSpotsOffTheGridInTheNearestEdgeCell) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        glm::vec2 court;
        int column, row;
    } cases[] = {
        {{0.0f, 4.6f}, 4, 3},      // the free-throw spot: the middle column
        {{0.8f, 0.1f}, 4, 0},      // the middle column is 1.67 m wide around the ring
        {{0.84f, 2.0f}, 5, 1},     // just right of it
        {{-0.84f, 2.0f}, 3, 1},    // and left
        {{-6.6f, 0.5f}, 0, 0},     // a left corner three
        {{6.6f, 0.5f}, 8, 0},      // a right corner three
        {{0.0f, 6.8f}, 4, 4},      // the longest spots
        {{0.0f, 1.5f}, 4, 1},      // a row's lower edge belongs to it
        {{-9.0f, 2.0f}, 0, 1},     // beyond the sideline
        {{3.0f, 12.0f}, 6, 4},     // beyond the last row
        {{3.0f, -0.3f}, 6, 0},     // beside the ring, behind its line
        {{nan, nan}, 0, 0},        // never out of the grid
    };
    for (const auto& c : cases) {
        const int cell = Grid::CellOf(c.court);
        EXPECT_EQ(Grid::Column(cell), c.column) << c.court.x << ", " << c.court.y;
        EXPECT_EQ(Grid::Row(cell), c.row) << c.court.x << ", " << c.court.y;
    }
    for (int cell = 0; cell < Grid::k_Cells; ++cell) EXPECT_EQ(Grid::CellOf(Grid::CellCentre(cell)), cell);
}

TEST(ShotChartData, CountsShotsPerCellWithRatesAndColoursFromRedToGreenAndGreyWithoutShots) {
    ShotChartData d;
    const struct {
        int cell;
        int made, missed;
    } shots[] = {{Cell(4, 3), 3, 1}, {Cell(0, 0), 0, 2}, {Cell(8, 4), 5, 0}, {Cell(2, 1), 1, 1}};
    for (const auto& s : shots) {
        for (int i = 0; i < s.made; ++i) d.Add(s.cell, true);
        for (int i = 0; i < s.missed; ++i) d.Add(s.cell, false);
    }
    d.Add(-1, true);              // off the grid: ignored
    d.Add(Grid::k_Cells, false);  // likewise
    EXPECT_EQ(d.shots(), 13);
    EXPECT_EQ(d.made(), 9);

    const struct {
        int cell;
        ShotTally tally;
        float rate;
        glm::vec4 colour;
    } expected[] = {
        {Cell(4, 3), {3, 1}, 0.75f, glm::mix(k_ShotChartMiddle, k_ShotChartHot, 0.5f)},
        {Cell(0, 0), {0, 2}, 0.0f, k_ShotChartCold},
        {Cell(8, 4), {5, 0}, 1.0f, k_ShotChartHot},
        {Cell(2, 1), {1, 1}, 0.5f, k_ShotChartMiddle},
        {Cell(4, 0), {0, 0}, 0.0f, glm::vec4(0.36f, 0.40f, 0.50f, 1.0f)},  // no shots: grey
    };
    for (const auto& e : expected) {
        const ShotTally& t = d.at(e.cell);
        EXPECT_EQ(t, e.tally) << e.cell;
        EXPECT_FLOAT_EQ(t.rate(), e.rate) << e.cell;
        const glm::vec4 c = ShotChartColour(t);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(c[k], e.colour[k], 1e-5f) << e.cell << " channel " << k;
    }
    // A better rate is always brighter and yellower against blue, which every kind of colour
    // vision tells apart; never red against green.
    const auto luminance = [](glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    for (int made = 1; made <= 10; ++made) {
        const glm::vec4 lower = ShotChartColour({made - 1, 11 - made}), higher = ShotChartColour({made, 10 - made});
        EXPECT_GT(luminance(higher), luminance(lower)) << made;
        EXPECT_GT(higher.r + higher.g - 2.0f * higher.b, lower.r + lower.g - 2.0f * lower.b) << made;
    }

    ShotChartData other;
    other.Add(Cell(4, 3), false);
    other.Add(Cell(4, 0), true);
    d.Merge(other);
    EXPECT_EQ(d.at(Cell(4, 3)), (ShotTally{3, 2}));
    EXPECT_EQ(d.at(Cell(4, 0)), (ShotTally{1, 0}));

    ShotChartData full;
    full.Set(0, {ShotChartData::k_CountMax, 0});
    full.Add(0, true);
    full.Merge(full);
    EXPECT_EQ(full.at(0).made, ShotChartData::k_CountMax) << "counts stop instead of overflowing";
}

// A history of `n` matches, match i with i + 1 goals in the cell i % k_Cells.
ShotChartHistory Matches(int n) {
    ShotChartHistory h;
    for (int i = 0; i < n; ++i) {
        h.BeginSession();
        for (int k = 0; k <= i; ++k) h.Record(i % Grid::k_Cells, true);
        h.Record(Cell(4, 4), false);
    }
    return h;
}

TEST(ShotChartHistory, KeepsTheLastMatchesAndDropsTheOldestBeyondTheBound) {
    const int max = ShotChartHistory::k_MaxSessions;
    ShotChartHistory h = Matches(max + 5);
    ASSERT_EQ(static_cast<int>(h.sessions().size()), max);
    // Matches 0 … 4 are gone: the oldest kept is match 5, with 6 goals.
    EXPECT_EQ(h.sessions().front().at(5).made, 6);
    EXPECT_EQ(h.sessions().back().at((max + 4) % Grid::k_Cells).made, max + 5);
    EXPECT_EQ(h.Total().at(Cell(4, 4)).missed, max);
    EXPECT_EQ(h.Total().at(0).made, 0) << "match 0's goals were dropped with it";

    // A shot before any match was begun opens one.
    ShotChartHistory fresh;
    fresh.Record(3, false);
    ASSERT_EQ(fresh.sessions().size(), 1u);
    EXPECT_EQ(fresh.Total().at(3), (ShotTally{0, 1}));
}

TEST(ShotChartHistory, ReadsBackWhatItWroteAndRefusesTextsItCannotRead) {
    const ShotChartHistory h = Matches(7);
    const std::optional<ShotChartHistory> back = ShotChartHistory::Parse(h.Serialise());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sessions(), h.sessions());

    const nlohmann::json stored = nlohmann::json::parse(h.Serialise());
    EXPECT_EQ(stored["version"], ShotChartHistory::k_Version);
    EXPECT_EQ(stored["sessions"].size(), 7u);
    EXPECT_EQ(stored["sessions"][0], nlohmann::json::parse("[[0,1,0],[40,0,1]]")) << "only cells with shots";

    for (const char* text : {
             "", "not json", "[]", R"({"sessions":[]})", R"({"version":2,"sessions":[]})",
             R"({"version":"1","sessions":[]})", R"({"version":1,"sessions":{}})", R"({"version":1,"sessions":[[[0,1]]]})",
             R"({"version":1,"sessions":[[[45,1,0]]]})", R"({"version":1,"sessions":[[[-1,1,0]]]})",
             R"({"version":1,"sessions":[[[3,-2,0]]]})", R"({"version":1,"sessions":[[[3,1.5,0]]]})",
             R"({"version":1,"sessions":[[[3,1,99999999999]]]})", R"({"version":1,"sessions":[7]})"})
        EXPECT_FALSE(ShotChartHistory::Parse(text)) << text;

    // The longest chart it can write reads back; a text beyond the bound, or a match with more
    // entries than the grid has cells, is refused unread.
    nlohmann::json full = {{"version", 1}, {"sessions", nlohmann::json::array()}};
    for (int s = 0; s < ShotChartHistory::k_MaxSessions; ++s) {
        nlohmann::json session = nlohmann::json::array();
        for (int c = 0; c < ShotChartGrid::k_Cells; ++c)
            session.push_back({c, ShotChartData::k_CountMax, ShotChartData::k_CountMax});
        full["sessions"].push_back(session);
    }
    ASSERT_LE(full.dump().size(), ShotChartHistory::k_MaxTextBytes);
    EXPECT_TRUE(ShotChartHistory::Parse(full.dump()));
    EXPECT_FALSE(ShotChartHistory::Parse(full.dump() + std::string(ShotChartHistory::k_MaxTextBytes, ' ')));
    nlohmann::json crowded = {{"version", 1}, {"sessions", {nlohmann::json::array()}}};
    for (int c = 0; c <= ShotChartGrid::k_Cells; ++c) crowded["sessions"][0].push_back({0, 1, 0});
    EXPECT_FALSE(ShotChartHistory::Parse(crowded.dump()));

    // A longer stored list than the bound keeps its newest matches.
    nlohmann::json many = {{"version", 1}, {"sessions", nlohmann::json::array()}};
    for (int i = 0; i < 30; ++i) many["sessions"].push_back(nlohmann::json::array({nlohmann::json::array({0, i, 0})}));
    const auto trimmed = ShotChartHistory::Parse(many.dump());
    ASSERT_TRUE(trimmed);
    ASSERT_EQ(static_cast<int>(trimmed->sessions().size()), ShotChartHistory::k_MaxSessions);
    EXPECT_EQ(trimmed->sessions().front().at(0).made, 10);
}

TEST(ShotChartStore, KeepsTheChartInThePlayersStoreThroughARestart) {
    test::PlayerWorld world;
    ShotChartStore::BeginSession();
    ShotChartStore::Record(Cell(4, 3), true);
    ShotChartStore::Record(Cell(4, 3), false);
    ShotChartStore::BeginSession();
    ShotChartStore::Record(Cell(1, 0), true);
    ShotChartStore::Record(-3, true);  // off the grid: nothing
    world.Step();
    world.Reopen();

    const ShotChartHistory h = ShotChartStore::Load();
    ASSERT_EQ(h.sessions().size(), 2u);
    EXPECT_EQ(h.sessions()[0].at(Cell(4, 3)), (ShotTally{1, 1}));
    EXPECT_EQ(h.sessions()[1].at(Cell(1, 0)), (ShotTally{1, 0}));
    EXPECT_EQ(h.Total().shots(), 3);

    // A stored text that cannot be read counts as no history and is replaced at the next shot.
    PlayerPrefs::SetString(ShotChartStore::k_ShotChart, "{broken");
    EXPECT_TRUE(ShotChartStore::Load().sessions().empty());
    ShotChartStore::Record(Cell(2, 2), false);
    world.Step();
    world.Reopen();
    const ShotChartHistory after = ShotChartStore::Load();
    ASSERT_EQ(after.sessions().size(), 1u);
    EXPECT_EQ(after.Total().at(Cell(2, 2)), (ShotTally{0, 1}));
}

}  // namespace
}  // namespace swish
