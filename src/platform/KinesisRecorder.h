#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/CloudTask.h"

namespace platform {

class CognitoCredentials;

// Stand-in of the event stream's record keeper. Saved records stay on disk
// (<data>/Library/Analytics/pending.jsonl) until a submission succeeds; a
// submission appends each record, one line, to <data>/AnalyticsSpool/<stream>.jsonl
// and forgets them. A record whose bytes hold a line break is refused.
// Submissions fail while the credentials are expired (error type
// CognitoCredentials::kExpiredTokenType) and as the device profile's
// "cloudAnalytics" section asks: {"submitFailures": n (the first n fail),
// "submitDelayMs": ms (each submission takes that long)}. Called on the
// cloud task chain; safe from any thread.
class KinesisRecorder {
public:
    explicit KinesisRecorder(CognitoCredentials& credentials);

    CloudTaskResult SaveRecord(std::string_view data, const std::string& streamName);
    CloudTaskResult SubmitAllRecords();

    // files
    [[nodiscard]] static std::string get_PendingPath();
    [[nodiscard]] static std::string get_SpoolFolder();
    [[nodiscard]] static std::string SpoolPath(const std::string& streamName);

private:
    CognitoCredentials& credentials;
    std::mutex lock;
    std::atomic<int> submissions{0};
};

}  // namespace platform
