/*
 * Turns byte counts into a fraction done, a rate, a time-left estimate and a display text. Start
 * sets the baseline (time, total, offset) and forces a first Update; later accepted Updates
 * recompute the fractions, but the rate and estimate only once refreshInterval has passed. Stop
 * runs a last forced Update and then fixes the end time. ToString only formats the stored results,
 * so it can lag behind the clock between Updates.
 */
#include "services/DownloadProgress.h"

#include <limits>

#include "core/CompositeFormat.h"
#include "engine/Debug.h"

namespace game {

namespace {

constexpr const char* kHoursMinutesPattern = "{0:D2}:";
constexpr const char* kSecondsPattern = "{0:D2}";
constexpr const char* kMillisecondsPattern = ".{0:D3}";
constexpr double kBytesToMegabytes = 9.5367431640625e-7;  // 1 / 1048576
constexpr double kBytesToKilobytes = 0.0009765625;        // 1 / 1024

}  // namespace

DownloadProgress::DownloadProgress() : displayPattern(kDefaultDisplayPattern) {}

void DownloadProgress::set_Clock(ClockSource source) { clock = std::move(source); }

DateTime DownloadProgress::Now() const { return clock ? clock() : DateTime::get_UtcNow(); }

void DownloadProgress::Start(std::int64_t total, std::int64_t offset) {
    if (running) {
        engine::Debug::LogWarning(kStartWhileRunningWarning);
        return;
    }
    // Must be set before the Update below: Update on an idle object calls Start, so the two would
    // otherwise call each other without end.
    running = true;
    startTime = lastRefresh = Now();
    totalBytes = total;
    receivedBytes = 0;
    startOffset = offset;
    // Forced, so that even a total below 1 resets the fractions left by an earlier run.
    Update(offset, total, true);
    if (Started) Started(*this);
}

void DownloadProgress::Update(std::int64_t received, std::int64_t total, bool force) {
    if (!running) {
        Start(total, 0);
        return;
    }
    if (total < 1 && !force) return;
    totalBytes = total;
    receivedBytes = received;
    // A total of 0 (forced) would divide by zero: nothing is known done.
    progress = received < 1 || total < 1
                   ? 0.0f
                   : static_cast<float>(static_cast<double>(received) / static_cast<double>(total));
    // Only bytes fetched in this run count here: with total 1000, offset 400 and received 700,
    // progress is 0.7 but session progress is 300 / 600 = 0.5.
    const std::int64_t sessionTotal = total - startOffset;
    // Nothing left to fetch in this run (total == offset) counts as no session progress, not 0/0.
    sessionProgress = sessionTotal > 0 ? static_cast<float>(static_cast<double>(received - startOffset) /
                                                            static_cast<double>(sessionTotal))
                                       : 0.0f;

    const DateTime now = Now();
    const float elapsed = static_cast<float>((now - startTime).get_TotalSeconds());
    // The rate below divides by elapsed, so nothing is derived until the clock has moved past the
    // start.
    if (!(elapsed > 0.0f)) return;
    // After 10 s with a session progress of 0.25, the estimate is 10 / 0.25 - 10 = 30 s.
    if (static_cast<float>((now - lastRefresh).get_TotalSeconds()) > refreshInterval) {
        // No progress yet in this run: no end in sight. Fewer bytes than the offset
        // give a negative estimate, which the display shows as none.
        const float estimate = sessionProgress != 0.0f ? elapsed / sessionProgress - elapsed
                                                       : std::numeric_limits<float>::infinity();
        secondsRemaining = lastEstimate = estimate;
        lastRefresh = now;
        // An average over the whole run so far, not over the time since the last refresh.
        rate = static_cast<float>(static_cast<double>(received - startOffset) / elapsed * kBytesToKilobytes);
        if (Refreshed) Refreshed(*this);
    } else {
        secondsRemaining = lastEstimate;
    }
}

void DownloadProgress::Stop() {
    if (!running) return;
    // Done while running is still set, since Update on an idle object would start a new run.
    Update(receivedBytes, totalBytes, true);
    endTime = Now();
    running = false;
    if (Finished) Finished(*this);
}

void DownloadProgress::OnDownloadProgressChanged(const void*, int percentage) {
    // Turns the percentage back into bytes of the current total: 25 with a total of 2000 gives
    // 500.
    const auto received =
        static_cast<std::int64_t>(static_cast<float>(percentage) * 0.01f * static_cast<float>(totalBytes));
    Update(received, totalBytes, false);
}

TimeSpan DownloadProgress::get_Elapsed() const { return running ? Now() - startTime : endTime - startTime; }

float DownloadProgress::get_ElapsedSeconds() const { return static_cast<float>(get_Elapsed().get_TotalSeconds()); }

std::string DownloadProgress::ToString() const {
    text.clear();
    std::string remaining = kNoEstimateText;
    // Infinite, zero and negative estimates fail this test and keep the placeholder text.
    if (secondsRemaining > 0.0f && secondsRemaining < std::numeric_limits<float>::max()) {
        const std::int64_t ticks = TimeSpan::FromSeconds(static_cast<double>(secondsRemaining)).ticks;
        // Each unit is a whole division followed by a remainder: 3725 s gives 1 hour, 2 minutes
        // and 5 seconds, shown as 01:02:05.
        const std::int64_t hours = ticks / (TimeSpan::kTicksPerMinute * 60) % 24;
        const std::int64_t minutes = ticks / TimeSpan::kTicksPerMinute % 60;
        const std::int64_t seconds = ticks / TimeSpan::kTicksPerSecond % 60;
        const std::int64_t milliseconds = ticks / (TimeSpan::kTicksPerSecond / 1000) % 1000;
        const auto part = [this](const char* pattern, std::int64_t value) {
            const FormatArg args[] = {value};
            text += CompositeFormat::Format(pattern, args);
        };
        // Below one hour the hours are left out, so 125 s shows as 02:05.
        if (hours >= 1) part(kHoursMinutesPattern, hours);
        part(kHoursMinutesPattern, minutes);
        part(kSecondsPattern, seconds);
        // Milliseconds appear only for the last second: 0.5 s shows as 00:00.500.
        if (secondsRemaining <= 1.0f) part(kMillisecondsPattern, milliseconds);
        remaining = text;
    }
    // The time part has been copied to remaining, so the buffer is free for the full text.
    text.clear();
    const double megabytes = static_cast<double>(totalBytes) * kBytesToMegabytes;
    // The amount done comes from progress, not receivedBytes: 0.25 of 10 MB shows as 2.50 of 10.00
    // MB.
    const FormatArg display[] = {megabytes * static_cast<double>(progress), megabytes, remaining};
    text += CompositeFormat::Format(displayPattern, display);
    const FormatArg rateArgs[] = {rate};
    text += CompositeFormat::Format(kRatePattern, rateArgs);
    return text;
}

}  // namespace game
