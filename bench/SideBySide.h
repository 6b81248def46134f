#pragma once

// Times our code and the bare libraries on the same input in alternating turns
// of one run, so both see the same machine load, and reports the medians of
// both and their ratio as counters ("ours us", "bare us", "ratio").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// `cleanUp` runs after each turn, untimed.
template <typename Ours, typename Bare, typename CleanUp>
void SideBySide(benchmark::State& state, Ours&& ours, Bare&& bare, CleanUp&& cleanUp) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> oursTimes;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        const auto start = Clock::now();
        bare();
        const auto middle = Clock::now();
        ours();
        const auto end = Clock::now();
        bareTimes.push_back(std::chrono::duration<double, std::micro>(middle - start).count());
        oursTimes.push_back(std::chrono::duration<double, std::micro>(end - middle).count());
        state.PauseTiming();
        cleanUp();
        state.ResumeTiming();
    }
    const auto median = [](std::vector<double>& times) {
        if (times.empty()) return 0.0;
        std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
        return times[times.size() / 2];
    };
    const double oursMedian = median(oursTimes);
    const double bareMedian = median(bareTimes);
    state.counters["ours us"] = oursMedian;
    state.counters["bare us"] = bareMedian;
    state.counters["ratio"] = bareMedian > 0.0 ? oursMedian / bareMedian : 0.0;
}

template <typename Ours, typename Bare>
void SideBySide(benchmark::State& state, Ours&& ours, Bare&& bare) {
    SideBySide(state, ours, bare, [] {});
}

}  // namespace bench
