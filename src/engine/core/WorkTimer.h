#pragma once
// Wall time spent in kinds of work that happen on demand deep inside a frame (rasterising a
// sprite, synthesising a sound), added up per kind for the start-up benchmark. Main thread
// only; the cost of a measurement is two clock reads.
//
//     { WorkTimer timer(WorkTimer::Kind::Rasterize); ...rasterise... }
//     double ms = WorkTimer::TotalMilliseconds(WorkTimer::Kind::Rasterize);
#include <array>
#include <chrono>
#include <cstddef>

namespace fern::engine {

class WorkTimer {
public:
    enum class Kind { Rasterize, Synthesize, Count };

    explicit WorkTimer(Kind kind) : kind(kind), start(std::chrono::steady_clock::now()) {}
    ~WorkTimer() {
        Totals()[Index(kind)] += std::chrono::steady_clock::now() - start;
        ++Counts()[Index(kind)];
    }
    WorkTimer(const WorkTimer&) = delete;
    WorkTimer& operator=(const WorkTimer&) = delete;

    static double TotalMilliseconds(Kind kind) {
        return std::chrono::duration<double, std::milli>(Totals()[Index(kind)]).count();
    }

    /// How many pieces of work of the kind were timed.
    static long Count(Kind kind) { return Counts()[Index(kind)]; }

private:
    static std::array<long, static_cast<std::size_t>(Kind::Count)>& Counts() {
        static std::array<long, static_cast<std::size_t>(Kind::Count)> counts{};
        return counts;
    }
    static std::size_t Index(Kind kind) { return static_cast<std::size_t>(kind); }
    static std::array<std::chrono::steady_clock::duration, static_cast<std::size_t>(Kind::Count)>& Totals() {
        static std::array<std::chrono::steady_clock::duration, static_cast<std::size_t>(Kind::Count)> totals{};
        return totals;
    }

    Kind kind;
    std::chrono::steady_clock::time_point start;
};

} // namespace fern::engine
