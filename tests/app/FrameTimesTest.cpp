// The report's frame times are counted in bins so that a long session keeps no list of every
// frame; the figures must still be what a sorted list of every frame would give.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "app/FrameTimes.h"

namespace swish {
namespace {

double SortedAt(std::vector<double> ms, double q) {
    std::sort(ms.begin(), ms.end());
    return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
}

TEST(FrameTimes, BinnedFiguresMatchASortedListOfEveryFrame) {
    std::mt19937 random(7);
    std::lognormal_distribution<double> work(std::log(4.0), 0.6);  // mostly a few ms, a long tail
    FrameTimes times;
    std::vector<double> all;
    for (int i = 0; i < 20000; ++i) {
        double ms = work(random);
        if (i % 997 == 0) ms = 250.0 + i / 100.0;  // stalls past the fine bins
        if (i == 12345) ms = 90000.0;              // one beyond the last bin
        if (i == 54) ms = 0.0004;                  // one below the first
        all.push_back(ms);
        times.Add(ms / 1000.0);
    }
    const FrameTimes::Summary s = times.work();
    EXPECT_EQ(s.count, all.size());
    struct Case {
        double q, got;
    } cases[] = {{0.5, s.medianMs}, {0.9, s.p90Ms}, {0.99, s.p99Ms}};
    for (const Case& c : cases) {
        const double want = SortedAt(all, c.q);
        // within one bin below: half a percent
        EXPECT_LE(c.got, want + 1e-9) << c.q;
        EXPECT_GE(c.got, want / 1.005 - 1e-9) << c.q;
    }
    EXPECT_DOUBLE_EQ(s.maxMs, 90000.0);
    const auto over = std::count_if(all.begin(), all.end(), [](double ms) { return ms > FrameTimes::k_BudgetMs; });
    EXPECT_DOUBLE_EQ(s.overBudgetPercent, 100.0 * static_cast<double>(over) / static_cast<double>(all.size()));
    // The steady maximum leaves out the first second's loading frames.
    const double steady = *std::max_element(all.begin() + FrameTimes::kLoadFrames, all.end());
    EXPECT_DOUBLE_EQ(times.steadyMaxMs(), steady);
}

TEST(FrameTimes, IntervalsStartAfterTheFirstSecondAndAnEmptyRunReportsZeros) {
    FrameTimes times;
    EXPECT_EQ(times.work().count, 0u);
    EXPECT_EQ(times.work().medianMs, 0.0);
    EXPECT_FALSE(times.intervals().has_value());
    for (std::size_t i = 0; i < FrameTimes::kLoadFrames; ++i) times.AddInterval(0.5);  // loading
    EXPECT_FALSE(times.intervals().has_value());
    times.AddInterval(0.0167);
    times.AddInterval(0.0333);
    ASSERT_TRUE(times.intervals().has_value());
    const FrameTimes::Summary s = *times.intervals();
    EXPECT_EQ(s.count, 2u);
    EXPECT_NEAR(s.medianMs, 16.7, 16.7 * 0.005);
    EXPECT_NEAR(s.maxMs, 33.3, 1e-9);
    EXPECT_DOUBLE_EQ(s.overBudgetPercent, 50.0);
}

}  // namespace
}  // namespace swish
