#pragma once
// Wall time spent in kinds of work that happen on demand deep inside a frame (rasterising a
// sprite, synthesising a sound, waiting for a sound made in the background), added up per kind
// for the start-up benchmark. Safe from any thread (work done beside the main thread is added
// too: compare it with the waits); the cost of a measurement is two clock reads.
//
//     { WorkTimer timer(WorkTimer::Kind::Rasterize); ...rasterise... }
//     double ms = WorkTimer::TotalMilliseconds(WorkTimer::Kind::Rasterize);
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>

namespace fern::engine {

class WorkTimer {
public:
    enum class Kind { Rasterize, Synthesize, WaitForSound, Count };

    explicit WorkTimer(Kind kind) : kind(kind), start(std::chrono::steady_clock::now()) {}
    ~WorkTimer() {
        auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
        Totals()[Index(kind)].fetch_add(elapsed.count(), std::memory_order_relaxed);
        Counts()[Index(kind)].fetch_add(1, std::memory_order_relaxed);
    }
    WorkTimer(const WorkTimer&) = delete;
    WorkTimer& operator=(const WorkTimer&) = delete;

    static double TotalMilliseconds(Kind kind) {
        return static_cast<double>(Totals()[Index(kind)].load(std::memory_order_relaxed)) / 1e6;
    }

    /// How many pieces of work of the kind were timed.
    static long Count(Kind kind) { return Counts()[Index(kind)].load(std::memory_order_relaxed); }

private:
    static constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::Count);
    static std::array<std::atomic<long>, kKinds>& Counts() {
        static std::array<std::atomic<long>, kKinds> counts{};
        return counts;
    }
    static std::size_t Index(Kind kind) { return static_cast<std::size_t>(kind); }
    /// Nanoseconds by kind.
    static std::array<std::atomic<long long>, kKinds>& Totals() {
        static std::array<std::atomic<long long>, kKinds> totals{};
        return totals;
    }

    Kind kind;
    std::chrono::steady_clock::time_point start;
};

} // namespace fern::engine
