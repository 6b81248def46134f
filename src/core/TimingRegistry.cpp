/*
 * Measures work with stopwatches held by key and turns their readings into sample lists. Start
 * creates a stopwatch, so it has to come before Stop, Reset or Sample for that key. Sampling reads
 * a stopwatch without changing it, and the statistics and the report work only from the stored
 * samples, reaching them through one checked lookup.
 */
#include "core/TimingRegistry.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "engine/Exceptions.h"

namespace game {

std::string ToString(TimingKey key) {
    switch (key) {
        case TimingKey::Frame:
            return "Frame";
        case TimingKey::Update:
            return "Update";
        case TimingKey::Render:
            return "Render";
        case TimingKey::Load:
            return "Load";
        case TimingKey::Save:
            return "Save";
        case TimingKey::Network:
            return "Network";
    }
    return std::to_string(static_cast<std::int32_t>(key));
}

TimingRegistry::Stopwatch& TimingRegistry::Watch(TimingKey key) {
    const auto it = stopwatches.find(key);
    if (it == stopwatches.end())
        throw engine::KeyNotFoundException("Timing: no stopwatch for " + ToString(key) + "; start it first");
    return it->second;
}

// A running stopwatch adds the stretch since its last start; division drops the remainder, so 250
// ns counts as 2 ticks.
std::int64_t TimingRegistry::ElapsedTicks(const Stopwatch& watch) const {
    std::int64_t ticks = watch.elapsedTicks;
    if (watch.running)
        ticks += std::chrono::duration_cast<std::chrono::nanoseconds>(now() - watch.startedAt).count() / 100;
    return ticks;
}

void TimingRegistry::Start(TimingKey key) {
    Stopwatch& watch = stopwatches[key];
    // Restarting the start time here would lose the stretch already running.
    if (watch.running) return;
    watch.startedAt = now();
    watch.running = true;
}

void TimingRegistry::Stop(TimingKey key) {
    Stopwatch& watch = Watch(key);
    // The total must be taken before the running flag is cleared, or the current stretch would not
    // be counted. Stopping twice leaves the total unchanged.
    watch.elapsedTicks = ElapsedTicks(watch);
    watch.running = false;
}

void TimingRegistry::Reset(TimingKey key) {
    Stopwatch& watch = Watch(key);
    watch.elapsedTicks = 0;
    watch.running = false;
}

void TimingRegistry::Sample(TimingKey key) {
    // The lookup comes first so that an unknown key throws before an empty sample list is created
    // for it.
    const Stopwatch& watch = Watch(key);
    // 10000 ticks make a millisecond, so 25000 ticks are stored as 2.5.
    samples[key].push_back(static_cast<float>(static_cast<double>(ElapsedTicks(watch)) / 10000.0));
}

void TimingRegistry::SampleAll() {
    for (const auto& [key, watch] : stopwatches) Sample(key);
}

const std::vector<float>& TimingRegistry::SamplesOf(TimingKey key) const {
    const auto it = samples.find(key);
    if (it == samples.end()) throw engine::KeyNotFoundException("Timing: no samples for " + ToString(key));
    if (it->second.empty()) throw engine::InvalidOperationException("Timing: the samples of " + ToString(key) + " are empty");
    return it->second;
}

float TimingRegistry::Average(TimingKey key) const {
    const std::vector<float>& list = SamplesOf(key);
    double sum = 0.0;
    for (float sample : list) sum += sample;
    return static_cast<float>(sum / static_cast<double>(list.size()));
}

float TimingRegistry::Min(TimingKey key) const {
    const std::vector<float>& list = SamplesOf(key);
    return *std::min_element(list.begin(), list.end());
}

float TimingRegistry::Max(TimingKey key) const {
    const std::vector<float>& list = SamplesOf(key);
    return *std::max_element(list.begin(), list.end());
}

float TimingRegistry::Median(TimingKey key) const {
    // Sorting a copy keeps the recorded order, on which the first sample in the report depends.
    std::vector<float> sorted = SamplesOf(key);
    std::sort(sorted.begin(), sorted.end());
    const std::size_t count = sorted.size();
    if (count % 2 == 1) return sorted[count / 2];
    // For 1, 2, 4 and 9 the two middle values give 3.
    return (sorted[count / 2 - 1] + sorted[count / 2]) / 2.0f;
}

void TimingRegistry::Report(const LineSink& sink) const {
    // The lookup is made for its check: an empty list throws before front() is called on it, after
    // the lines of earlier keys have already gone out.
    for (const auto& [key, list] : samples) {
        (void)SamplesOf(key);
        const FormatArgs args{FormatArg(ToString(key)), FormatArg(list.front())};
        sink(CompositeFormat::Format(kReportFormat, args));
    }
}

}  // namespace game
