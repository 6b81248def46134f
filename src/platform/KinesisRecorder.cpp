/*
 * Queues analytics records in a local JSON-lines file and later moves them to per-stream spool
 * files. SaveRecord checks its input, then appends one object holding the stream name and the
 * data. SubmitAllRecords runs the simulated delay and failures first, then replays the pending
 * file line by line and empties it once the loop has finished. Both hold the same mutex while they
 * touch the pending file, and both report problems through the returned CloudTaskResult.
 */
#include "platform/KinesisRecorder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "platform/CloudLogger.h"
#include "platform/CognitoCredentials.h"
#include "platform/DeviceProfile.h"

namespace platform {

namespace {

// The name becomes a file name in SpoolPath, so path separators are refused, as are "." and "..",
// which name folders. "shop.v2" passes; "a/b" does not.
bool IsPlainStreamName(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) return false;
    }
    return name != "." && name != "..";
}

}  // namespace

KinesisRecorder::KinesisRecorder(CognitoCredentials& credentials) : credentials(credentials) {}

std::string KinesisRecorder::get_PendingPath() {
    return (std::filesystem::path(engine::Application::get_dataFolder()) / "Library" / "Analytics" / "pending.jsonl")
        .string();
}

std::string KinesisRecorder::get_SpoolFolder() {
    return (std::filesystem::path(engine::Application::get_dataFolder()) / "AnalyticsSpool").string();
}

std::string KinesisRecorder::SpoolPath(const std::string& streamName) {
    return (std::filesystem::path(get_SpoolFolder()) / (streamName + ".jsonl")).string();
}

CloudTaskResult KinesisRecorder::SaveRecord(std::string_view data, const std::string& streamName) {
    if (!IsPlainStreamName(streamName))
        return CloudTaskResult::Failure("ValidationException", "The stream name is not valid.");
    // JSON would escape a line break in the pending file, but the spool gets the raw data, where
    // one record would then read as two.
    if (data.empty() || data.find('\n') != std::string_view::npos || data.find('\r') != std::string_view::npos)
        return CloudTaskResult::Failure("ValidationException", "The record is empty or holds a line break.");
    const nlohmann::json line = {{"stream", streamName}, {"data", std::string(data)}};
    std::lock_guard guard(lock);
    std::error_code ignored;
    const std::filesystem::path path = get_PendingPath();
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line.dump() << '\n';
    out.flush();
    if (!out) return CloudTaskResult::Failure("IOException", "The record could not be saved.");
    CloudLogger::Log(CloudLogger::kVerbose, "Kinesis: saved a record of " + std::to_string(data.size()) +
                                                " bytes for stream " + streamName);
    return CloudTaskResult::Success();
}

CloudTaskResult KinesisRecorder::SubmitAllRecords() {
    const nlohmann::json& section = DeviceProfile::Current().get_Section("cloudAnalytics");
    const int failures = section.is_object() ? section.value("submitFailures", 0) : 0;
    const int delayMs = section.is_object() ? section.value("submitDelayMs", 0) : 0;
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    // Counted before the credentials are checked, so an attempt with an expired token also uses up
    // a configured failure. With submitFailures 2 and an expired first attempt, only the second
    // reports the stream as unavailable and the third goes through.
    const int number = ++submissions;
    if (credentials.get_IsExpired())
        return CloudTaskResult::Failure(CognitoCredentials::kExpiredTokenType, "The security token has expired.");
    if (number <= failures) return CloudTaskResult::Failure("ServiceUnavailableException", "The stream is not available.");

    // Taken after the delay, so a slow submission does not hold up SaveRecord. It is then kept
    // until the pending file is emptied; otherwise a record saved in between would be erased
    // unsent.
    std::lock_guard guard(lock);
    std::ifstream in(get_PendingPath(), std::ios::binary);
    if (!in) return CloudTaskResult::Success("0");
    std::string text;
    int sent = 0;
    bool anyLine = false;
    std::error_code ignored;
    std::filesystem::create_directories(get_SpoolFolder(), ignored);
    while (std::getline(in, text)) {
        anyLine = true;
        // With exceptions turned off, text that does not parse gives a discarded value, which
        // is_object() rejects below.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        // A line cut short by a crash while saving is dropped.
        if (!line.is_object() || !line.contains("stream") || !line.contains("data") || !line["stream"].is_string() ||
            !line["data"].is_string())
            continue;
        std::ofstream out(SpoolPath(line["stream"].get<std::string>()), std::ios::binary | std::ios::app);
        out << line["data"].get<std::string>() << '\n';
        out.flush();
        // Returning here leaves the pending file whole, so the next submission starts again from
        // its first line.
        if (!out) return CloudTaskResult::Failure("IOException", "The spool could not be written.");
        ++sent;
    }
    in.close();
    // An empty file has nothing to forget.
    if (anyLine) engine::AtomicFile::Empty(get_PendingPath());
    CloudLogger::Log(CloudLogger::kVerbose, "Kinesis: submitted " + std::to_string(sent) + " records");
    return CloudTaskResult::Success(std::to_string(sent));
}

}  // namespace platform
