#pragma once
// Measures the frames of a screen a benchmark steps and draws into the overlay's lists: the time of
// its Step(), the heap allocations per frame (target 0) and the quads and batches its Vertices and
// Batches hold afterwards.

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <cstdint>

template <class DrawnScreen> void MeasureDrawnFrames(benchmark::State& state, DrawnScreen& screen)
{
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        AllocationCounter::Scope scope;
        screen.Step();
        allocations += scope.Allocations();
        benchmark::DoNotOptimize(screen.Vertices.data());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["quads"] = static_cast<double>(screen.Vertices.size() / 6);
    state.counters["batches"] = static_cast<double>(screen.Batches.size());
}
