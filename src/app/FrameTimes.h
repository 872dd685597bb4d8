// The run's frame times for the report.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace swish {

// How long the frames of the run took on the wall clock (the game's own work, not the pacing
// wait): outside checks read a stall here, such as one caused by a slow server. A windowed run
// also keeps the time from one frame's start to the next (work, showing and waiting: the pace the
// player sees) under "intervals".
class FrameTimes {
public:
    // A frame's budget at 60 frames a second, with the slack a display's timing allows.
    static constexpr float k_BudgetMs = 17.5f;
    // The first second at 60 frames a second: the first scene loading.
    static constexpr std::size_t kLoadFrames = 60;

    void Add(double seconds) {
        const double ms = seconds * 1000.0;
        _work.Add(ms);
        if (++_frames > kLoadFrames) _steadyMax = std::max(_steadyMax, ms);
    }
    void AddInterval(double seconds) {
        if (++_intervalCount > kLoadFrames) _intervals.Add(seconds * 1000.0);
    }
    // count, median, p90, p99, max, and the share of frames over budget.
    struct Summary {
        std::uint64_t count = 0;
        double medianMs = 0, p90Ms = 0, p99Ms = 0, maxMs = 0, overBudgetPercent = 0;
    };
    Summary work() const { return _work.Summarise(); }
    // The first second loads the first scene; what comes after it is the game's steady pace.
    double steadyMaxMs() const { return _steadyMax; }
    // Frame start to frame start, once the first second is over (windowed runs only).
    std::optional<Summary> intervals() const {
        if (_intervals.count() == 0) return std::nullopt;
        return _intervals.Summarise();
    }

private:

    // The frames' times counted in bins, so a run of any length keeps the same few kilobytes (a
    // list of every frame grew by 4 bytes a frame for as long as the game ran). The bins grow by
    // half a percent each from a microsecond to a minute, so every figure is within half a percent
    // whether a frame took 50 microseconds or 50 milliseconds; the longest frame is kept exactly.
    class Histogram {
    public:
        void Add(double ms) {
            ++_bins[Bin(ms)];
            ++_count;
            _max = std::max(_max, ms);
            if (ms > k_BudgetMs) ++_over;
        }
        std::uint64_t count() const { return _count; }
        Summary Summarise() const {
            Summary s;
            s.count = _count;
            s.medianMs = At(0.5);
            s.p90Ms = At(0.9);
            s.p99Ms = At(0.99);
            s.maxMs = _max;
            s.overBudgetPercent = _count == 0 ? 0.0 : 100.0 * static_cast<double>(_over) / static_cast<double>(_count);
            return s;
        }

    private:
        static constexpr double kMinMs = 0.001, kMaxMs = 60000.0, kGrowth = 1.005;
        static std::size_t Bins() {
            static const std::size_t n = static_cast<std::size_t>(std::log(kMaxMs / kMinMs) / std::log(kGrowth)) + 2;
            return n;
        }
        static std::size_t Bin(double ms) {
            if (!(ms > kMinMs)) return 0;
            const auto b = static_cast<std::size_t>(std::log(ms / kMinMs) / std::log(kGrowth)) + 1;
            return std::min(b, Bins() - 1);
        }
        // Bin 0 holds everything up to a microsecond; bin b >= 1 starts at kMinMs * kGrowth^(b-1).
        static double Lower(std::size_t bin) { return bin == 0 ? 0.0 : kMinMs * std::pow(kGrowth, static_cast<double>(bin - 1)); }
        // The q-quantile the way a sorted list of every frame would give it (the element at
        // q * (count - 1)), to within a bin, and never above the longest frame.
        double At(double q) const {
            if (_count == 0) return 0.0;
            const auto rank = static_cast<std::uint64_t>(q * static_cast<double>(_count - 1));
            std::uint64_t seen = 0;
            for (std::size_t b = 0; b < _bins.size(); ++b) {
                seen += _bins[b];
                if (seen > rank) return std::min(Lower(b), _max);
            }
            return _max;
        }

        std::vector<std::uint32_t> _bins = std::vector<std::uint32_t>(Bins(), 0);
        std::uint64_t _count = 0, _over = 0;
        double _max = 0.0;
    };

    Histogram _work, _intervals;
    std::size_t _frames = 0, _intervalCount = 0;
    double _steadyMax = 0.0;
};

}  // namespace swish
