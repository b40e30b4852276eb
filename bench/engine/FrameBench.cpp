// Cost of the frame loop itself: per-frame hooks of many enabled components,
// and resuming many timed sequences. Reported per call, against a plain loop
// of virtual calls over the same objects (the floor any loop pays).

#include <benchmark/benchmark.h>

#include "engine/runtime/World.h"

namespace {

class EmptyUpdate : public engine::Behaviour {
    ENGINE_COMPONENT(EmptyUpdate, engine::Behaviour)
public:
    // The barrier emits no work of its own but keeps the body from being treated as removable, so
    // the timing is that of reaching the call.
    void Update() override { benchmark::ClobberMemory(); }
};

// The function-local static makes DefineComponent run on the first call only; later calls return
// the same reference.
const engine::TypeInfo& EmptyUpdate::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<EmptyUpdate, engine::Behaviour>("BenchEmptyUpdate");
    return type;
}

class Sleeper : public engine::Behaviour {
    ENGINE_COMPONENT(Sleeper, engine::Behaviour)
};

const engine::TypeInfo& Sleeper::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<Sleeper, engine::Behaviour>("BenchSleeper");
    return type;
}

// Never finishes: each resume runs once round the loop and suspends again, so a started sequence
// has work in every later frame.
engine::Sequence EveryFrame() {
    for (;;) {
        co_await engine::NextFrame{};
    }
}

void BM_FramePerUpdateCall(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i) {
        world.scene().CreateObject("C").AddComponent<EmptyUpdate>();
    }
    // Run once untimed, so that anything only the first frame has to do stays out of the figure.
    world.Frame(0.001f);
    for (auto _ : state) {
        world.Frame(0.001f); // below the fixed step: the frame is Update-bound
    }
    // The count is multiplied by the iterations, divided by the elapsed time and then inverted,
    // which gives seconds per call. 10000 calls in a 50 us frame give 5e-9, which the console
    // shows as 5n.
    state.counters["ns/call"] = benchmark::Counter(static_cast<double>(count),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerUpdateCall)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RawVirtualCalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    std::vector<engine::Component*> components;
    for (int i = 0; i < count; ++i) {
        components.push_back(&world.scene().CreateObject("C").AddComponent<EmptyUpdate>());
    }
    for (auto _ : state) {
        // No Frame runs here: the calls go straight through base pointers, which leaves the
        // engine's loop out of the figure.
        for (engine::Component* component : components) {
            component->Update();
        }
    }
    state.counters["ns/call"] = benchmark::Counter(static_cast<double>(count),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_RawVirtualCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FramePerSequenceResume(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i) {
        // Sleeper overrides no hook; it is only there to own the one sequence started on each
        // object, so count is also the number of resumes per frame.
        world.scene().CreateObject("S").AddComponent<Sleeper>().StartSequence(EveryFrame());
    }
    for (auto _ : state) {
        world.Frame(0.001f);
    }
    state.counters["ns/resume"] = benchmark::Counter(static_cast<double>(count),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerSequenceResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
