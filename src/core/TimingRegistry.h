#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

// The stretches of work that can be timed.
enum class TimingKey : std::int32_t {
    Frame = 0,
    Update = 1,
    Render = 2,
    Load = 3,
    Save = 4,
    Network = 5,
};

// The key's enumerator name ("Frame"); the number for a value without one.
[[nodiscard]] std::string ToString(TimingKey key);

// Profiling stopwatches by key and, per key, samples of their elapsed time in
// milliseconds with their statistics and a one-line-per-key report. One owner
// thread. A key never started, or one without samples, raises
// KeyNotFoundException; statistics of an empty sample list raise
// InvalidOperationException.
class TimingRegistry {
public:
    using Clock = std::chrono::steady_clock;
    // Where the report goes, one line a call.
    using LineSink = std::function<void(const std::string& line)>;
    // The report line: the key's name and its first sample.
    static constexpr const char* kReportFormat = "{0}: {1} ms";

    // stopwatches
    // Creates the key's stopwatch when absent and starts it (a running one goes on).
    void Start(TimingKey key);
    // Adds the time since its start to the elapsed time.
    void Stop(TimingKey key);
    // Elapsed time 0, stopped.
    void Reset(TimingKey key);

    // samples
    // Appends the elapsed milliseconds (the stopwatch runs on, unreset).
    void Sample(TimingKey key);
    // Sample for every key with a stopwatch, in key order.
    void SampleAll();
    [[nodiscard]] std::map<TimingKey, std::vector<float>>& get_Samples() { return samples; }
    void set_Samples(std::map<TimingKey, std::vector<float>> value) { samples = std::move(value); }

    // statistics
    [[nodiscard]] float Average(TimingKey key) const;
    [[nodiscard]] float Min(TimingKey key) const;
    [[nodiscard]] float Max(TimingKey key) const;
    [[nodiscard]] float Median(TimingKey key) const;
    // One line per key of the samples, in key order.
    void Report(const LineSink& sink) const;

    // The clock the stopwatches read; the steady clock unless set (tests).
    void set_Clock(std::function<Clock::time_point()> clock) { now = std::move(clock); }

private:
    struct Stopwatch {
        std::int64_t elapsedTicks = 0;  // 100 ns
        Clock::time_point startedAt;
        bool running = false;
    };

    [[nodiscard]] Stopwatch& Watch(TimingKey key);
    [[nodiscard]] std::int64_t ElapsedTicks(const Stopwatch& watch) const;
    [[nodiscard]] const std::vector<float>& SamplesOf(TimingKey key) const;

    std::map<TimingKey, Stopwatch> stopwatches;
    std::map<TimingKey, std::vector<float>> samples;
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
};

}  // namespace game
