#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "storage/DateTime.h"
#include "storage/TimeSpan.h"

namespace game {

// Follows one download from start to finish: fed byte counts by the code that
// downloads, it derives the fraction done, the rate of this run, the time left
// and a display text. Rate and estimate refresh at most once per refresh
// interval; between refreshes the last estimate is shown. Used from one thread
// at a time; all times are UTC from the object's clock.
class DownloadProgress {
public:
    using Callback = std::function<void(DownloadProgress& progress)>;
    using ClockSource = std::function<DateTime()>;

    static constexpr const char* kDefaultDisplayPattern = "{0:F2} of {1:F2} MB, {2} left";
    static constexpr const char* kNoEstimateText = "--:--";
    static constexpr const char* kRatePattern = " ({0:F1} KB/s)";
    static constexpr const char* kStartWhileRunningWarning = "DownloadProgress: Start while running; ignored.";

    // events
    Callback Started;
    Callback Finished;
    Callback Refreshed;

    DownloadProgress();
    virtual ~DownloadProgress() = default;

    // lifecycle
    // Logs a warning and changes nothing while running.
    virtual void Start(std::int64_t totalBytes, std::int64_t startOffset);
    // On an idle object only starts it (offset 0, received 0). A total below 1
    // changes nothing unless forced.
    virtual void Update(std::int64_t receivedBytes, std::int64_t totalBytes, bool force);
    virtual void Stop();
    // A percentage from a web client or background worker.
    void OnDownloadProgressChanged(const void* sender, int percentage);

    // derived
    // While running: since Start; afterwards: from Start to Stop.
    [[nodiscard]] TimeSpan get_Elapsed() const;
    [[nodiscard]] float get_ElapsedSeconds() const;
    [[nodiscard]] std::string ToString() const;

    // properties
    // The builder ToString reuses; it holds the last display text.
    [[nodiscard]] const std::string& get_TextBuilder() const { return text; }
    void set_TextBuilder(std::string value) { text = std::move(value); }
    [[nodiscard]] const std::any& get_Tag() const { return tag; }
    void set_Tag(std::any value) { tag = std::move(value); }
    [[nodiscard]] bool get_Running() const { return running; }
    void set_Running(bool value) { running = value; }
    [[nodiscard]] std::int64_t get_TotalBytes() const { return totalBytes; }
    void set_TotalBytes(std::int64_t value) { totalBytes = value; }
    [[nodiscard]] std::int64_t get_ReceivedBytes() const { return receivedBytes; }
    void set_ReceivedBytes(std::int64_t value) { receivedBytes = value; }
    [[nodiscard]] std::int64_t get_StartOffset() const { return startOffset; }
    void set_StartOffset(std::int64_t value) { startOffset = value; }
    [[nodiscard]] const std::string& get_DisplayPattern() const { return displayPattern; }
    void set_DisplayPattern(const std::string& value) { displayPattern = value; }
    [[nodiscard]] float get_Progress() const { return progress; }
    void set_Progress(float value) { progress = value; }
    [[nodiscard]] float get_SessionProgress() const { return sessionProgress; }
    void set_SessionProgress(float value) { sessionProgress = value; }
    // KB per second of this run.
    [[nodiscard]] float get_Rate() const { return rate; }
    void set_Rate(float value) { rate = value; }
    [[nodiscard]] float get_SecondsRemaining() const { return secondsRemaining; }
    void set_SecondsRemaining(float value) { secondsRemaining = value; }
    [[nodiscard]] float get_RefreshInterval() const { return refreshInterval; }
    void set_RefreshInterval(float value) { refreshInterval = value; }
    [[nodiscard]] const DateTime& get_StartTime() const { return startTime; }
    void set_StartTime(const DateTime& value) { startTime = value; }
    [[nodiscard]] const DateTime& get_EndTime() const { return endTime; }
    void set_EndTime(const DateTime& value) { endTime = value; }
    [[nodiscard]] const DateTime& get_LastRefresh() const { return lastRefresh; }
    void set_LastRefresh(const DateTime& value) { lastRefresh = value; }
    [[nodiscard]] float get_LastEstimate() const { return lastEstimate; }
    void set_LastEstimate(float value) { lastEstimate = value; }
    // The source of "now" (the device's UTC clock unless replaced).
    void set_Clock(ClockSource source);

private:
    [[nodiscard]] DateTime Now() const;

    mutable std::string text;
    std::any tag;
    bool running = false;
    std::int64_t totalBytes = 0;
    std::int64_t receivedBytes = 0;
    std::int64_t startOffset = 0;
    std::string displayPattern;
    float progress = 0.0f;
    float sessionProgress = 0.0f;
    float rate = 0.0f;
    float secondsRemaining = 0.0f;
    float refreshInterval = 1.0f;
    DateTime startTime;
    DateTime endTime;
    DateTime lastRefresh;
    float lastEstimate = 0.0f;
    ClockSource clock;
};

}  // namespace game
