#pragma once
// The cost of single frames, and the median frame of a quiet field to measure stalls against.
// Both the wall time and the main thread's own CPU time are taken: on a loaded machine the
// wall time also counts the time the thread waited for a core.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/runtime/World.h"

namespace bench {

struct FrameCost {
    double wallMs = 0.0;
    double cpuMs = 0.0; // this thread's CPU time
};

inline double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

inline FrameCost MeasureFrame(engine::World& world, float dt) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuMs();
    world.Frame(dt);
    return {
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
        ThreadCpuMs() - cpu};
}

// The median wall and CPU times of `frames` frames.
inline FrameCost MedianFrame(engine::World& world, float dt, int frames = 31) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int i = 0; i < frames; ++i) {
        const FrameCost cost = MeasureFrame(world, dt);
        wall.push_back(cost.wallMs);
        cpu.push_back(cost.cpuMs);
    }
    const auto middle = static_cast<std::size_t>(frames / 2);
    std::nth_element(wall.begin(), wall.begin() + frames / 2, wall.end());
    std::nth_element(cpu.begin(), cpu.begin() + frames / 2, cpu.end());
    return {wall[middle], cpu[middle]};
}

// The slowest frame of a run above the median one, in wall and CPU time.
struct Stall {
    FrameCost median;
    FrameCost longest;
    void Add(const FrameCost& frame) {
        AddAlone({frame.wallMs - median.wallMs, frame.cpuMs - median.cpuMs});
    }
    // Work outside a frame (a call between two frames) counts whole.
    void AddAlone(const FrameCost& work) {
        longest.wallMs = std::max(longest.wallMs, work.wallMs);
        longest.cpuMs = std::max(longest.cpuMs, work.cpuMs);
    }
};

// The same measure over `frames` frames without the work: the field's own jitter.
inline FrameCost QuietStall(engine::World& world, float dt, const FrameCost& median,
                            int frames = 30) {
    Stall quiet{median, {}};
    for (int i = 0; i < frames; ++i) {
        quiet.Add(MeasureFrame(world, dt));
    }
    return quiet.longest;
}

} // namespace bench
