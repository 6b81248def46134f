/*
 * Fetches files on worker threads and keeps enough on disk for a relaunched process to fetch the
 * unfinished ones again. A start records the destination in the user defaults; StartTask then
 * enters a task in the table, saves the list of outstanding URLs and creates the transfer. The
 * transfer's handlers find their task by id, since a URL can get a new task while the old worker
 * is still ending. Finished checks the length, moves the file, clears the defaults entry and marks
 * the task completed. The lock guards the table and is released for moving files and joining
 * workers.
 */
#include "platform/DownloadSession.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/NativeMessageQueue.h"
#include "platform/SingleInstance.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Removes the file at the destination (errors ignored), then moves the
// downloaded file there; the failure's description, or nothing.
std::optional<std::string> MoveIntoPlace(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::remove(to, error);
    // Clears what the removal reported, so that the test below sees the rename's result alone.
    error.clear();
    fs::rename(from, to, error);
    if (!error) return std::nullopt;
    // Another file system: copy, then drop the source.
    std::error_code copyError;
    // A missing folder makes the rename fail as well, so it is told apart here and gets a text of
    // its own.
    if (!fs::is_directory(to.parent_path(), copyError)) return "The folder of " + to.string() + " does not exist.";
    if (fs::copy_file(from, to, fs::copy_options::overwrite_existing, copyError)) {
        fs::remove(from, copyError);
        return std::nullopt;
    }
    return "The file could not be moved to " + to.string() + " (" + error.message() + ").";
}

}  // namespace

VromDownloadSession& VromDownloadSession::sharedInstance() {
    return SingleInstance<VromDownloadSession>::Shared().Get([] { return new VromDownloadSession(); });
}

void VromDownloadSession::Shutdown() {
    // The destructor cancels and joins outside the instance lock: the workers
    // finishing may not need it, but they do need the session's own lock.
    const std::unique_ptr<VromDownloadSession> ended = SingleInstance<VromDownloadSession>::Shared().Take();
}

std::string VromDownloadSession::OutstandingPath() {
    return (fs::path(engine::Application::get_dataFolder()) / "Library" / "BackgroundSessions" /
            (std::string(kSessionIdentifier) + ".json"))
        .string();
}

VromDownloadSession::VromDownloadSession() {
    // No task of this process runs yet: every temporary file is a leftover
    // (an outstanding task starts its file afresh).
    DownloadTransfer::RemoveTemporaryFiles(kTemporaryPrefix);
    // Reconnect to what an earlier run left outstanding.
    std::ifstream in(OutstandingPath(), std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, a damaged list parses to a discarded value. That is no array,
    // so the session then starts without tasks.
    const nlohmann::json outstanding = nlohmann::json::parse(text.str(), nullptr, false);
    if (!outstanding.is_array()) return;
    std::lock_guard guard(lock);
    // StartTask rewrites the list file on each pass, which does not disturb this loop because it
    // walks the parsed copy. Workers already started wait in their handlers for the lock until the
    // loop is done.
    for (const nlohmann::json& url : outstanding)
        if (url.is_string() && DownloadTransfer::IsValidUrl(url.get<std::string>())) StartTask(url.get<std::string>());
}

VromDownloadSession::~VromDownloadSession() {
    std::vector<std::shared_ptr<Task>> tasks;
    {
        std::lock_guard guard(lock);
        for (auto& [url, task] : downloadTasks) tasks.push_back(task);
        tasks.insert(tasks.end(), retired.begin(), retired.end());
        // With the table empty, a transfer that ends from here on finds no task in Finished, which
        // then returns before it touches the defaults or the list.
        downloadTasks.clear();
        retired.clear();
        // The process ends here: the transfers stop, but the outstanding list
        // stays as it is for the next launch.
        for (const auto& task : tasks) task->id = 0;
    }
    // All transfers are told to stop before the first one is joined, so they wind down side by
    // side. The lock must be free by now: the workers' handlers take it, and a join under it could
    // wait forever.
    for (const auto& task : tasks)
        if (task->transfer) task->transfer->Cancel();
    for (const auto& task : tasks) task->transfer.reset();
}

VromDownloadSession::Task* VromDownloadSession::Find(const std::string& url) {
    const auto it = downloadTasks.find(url);
    return it == downloadTasks.end() ? nullptr : it->second.get();
}

// Writes the whole list anew from the table, so a state must be changed before the call. Suspended
// and cancelling tasks still count as outstanding: with one completed, one suspended and one
// running task the file holds two URLs.
void VromDownloadSession::SaveOutstanding() {
    nlohmann::json outstanding = nlohmann::json::array();
    for (const auto& [url, task] : downloadTasks)
        if (task->state != kCompleted) outstanding.push_back(url);
    const fs::path path = OutstandingPath();
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << outstanding.dump();
}

void VromDownloadSession::StartTask(const std::string& url) {
    auto task = std::make_shared<Task>();
    // Ids start at 1, so the 0 that the destructor assigns belongs to no started task.
    task->id = ++nextId;
    task->url = url;
    task->temporaryPath = DownloadTransfer::TemporaryPath(kTemporaryPrefix, task->id);
    // A finished task of the same URL is replaced; its worker is joined later, outside the lock.
    if (const auto old = downloadTasks.find(url); old != downloadTasks.end()) retired.push_back(old->second);
    downloadTasks[url] = task;
    SaveOutstanding();

    const std::uint64_t id = task->id;
    const std::string temporaryPath = task->temporaryPath;
    // Shared because the data and finished handlers both use the stream, and std::function needs
    // captures that can be copied.
    auto file = std::make_shared<std::ofstream>();
    DownloadTransfer::Handlers handlers;
    handlers.response = [this, id](std::int64_t expected) {
        std::lock_guard guard(lock);
        for (auto& [key, each] : downloadTasks)
            if (each->id == id) each->expected = expected;
    };
    handlers.data = [this, id, file, temporaryPath](const char* data, std::size_t size) {
        // Opened at the first chunk, so a transfer without data makes no file. The write needs no
        // lock, as the stream is used by this worker alone; the lock below is for the counter.
        if (!file->is_open()) file->open(temporaryPath, std::ios::binary | std::ios::trunc);
        file->write(data, static_cast<std::streamsize>(size));
        // Catches a failed open too, since that leaves the stream in a failed state. Returning
        // false ends the transfer.
        if (!*file) return false;
        std::lock_guard guard(lock);
        for (auto& [key, each] : downloadTasks)
            if (each->id == id) each->received += static_cast<std::int64_t>(size);
        return true;
    };
    handlers.finished = [this, id, file](const DownloadTransfer::Result& result) {
        // Closing flushes the buffered bytes. Finished measures and moves the file by its path and
        // could otherwise find it short.
        file->close();
        Finished(id, result);
    };
    // The worker can reach a handler before this assignment is done. The caller's lock makes that
    // handler wait until the transfer is stored.
    task->transfer = std::make_unique<DownloadTransfer>(url, std::move(handlers));
}

void VromDownloadSession::DownloadFileFromURL(const std::string& url, const std::string& destination) {
    UserDefaults& defaults = UserDefaults::Standard();
    // The entry marks the URL as busy, also across a relaunch.
    if (defaults.StringForKey(url)) return;
    // Recorded before the task starts, because Finished looks the destination up by URL once the
    // transfer has succeeded.
    defaults.SetFileURL(destination, url);
    defaults.Synchronize();
    std::lock_guard guard(lock);
    StartTask(url);
}

// Copies what it needs under the lock, does the file work without it and takes it again to store
// the result, so polling does not wait for a long copy.
void VromDownloadSession::Finished(std::uint64_t id, const DownloadTransfer::Result& result) {
    std::string url;
    std::string temporaryPath;
    std::int64_t expected = -1;
    {
        std::lock_guard guard(lock);
        Task* task = nullptr;
        for (auto& [key, each] : downloadTasks)
            if (each->id == id) task = each.get();
        // Not found: the session ended (the process stops) and keeps the task outstanding.
        if (task == nullptr) return;
        url = task->url;
        temporaryPath = task->temporaryPath;
        expected = task->expected;
    }

    UserDefaults& defaults = UserDefaults::Standard();
    std::error_code error;
    // A copy, because a length mismatch turns a reported success into a failure with its own text.
    DownloadTransfer::Result outcome = result;
    // An empty body sends no data: its file is made here.
    if (outcome.succeeded && !fs::exists(temporaryPath, error)) std::ofstream(temporaryPath, std::ios::binary);
    if (outcome.succeeded) {
        if (std::optional<std::string> mismatch = DownloadTransfer::LengthMismatch(temporaryPath, expected)) {
            outcome.succeeded = false;
            outcome.error = std::move(*mismatch);
        }
    }
    if (outcome.succeeded) {
        // Delivered to the destination the user defaults hold.
        const std::optional<std::string> destination = defaults.FileURLForKey(url);
        const std::optional<std::string> moveError =
            destination ? MoveIntoPlace(temporaryPath, *destination)
                        : std::optional<std::string>("No destination is recorded for the download.");
        if (moveError) {
            SystemLog::Write("[Platform] Error while moving file to location file://" + destination.value_or("") +
                             " :\n" + *moveError);
        }
    }
    // After a move there is nothing left to remove; after a failure or a cancel this drops the
    // partial file.
    fs::remove(temporaryPath, error);
    // Once the entry is gone the URL can be started again, even before the block below runs. The
    // loop there compares ids and so leaves the state of a successor alone.
    defaults.RemoveObjectForKey(url);
    defaults.Synchronize();
    if (!outcome.succeeded)
        SystemLog::Write("[Platform] Download task for " + url + " failed with error:\n" + outcome.error);

    {
        std::lock_guard guard(lock);
        for (auto& [key, each] : downloadTasks) {
            if (each->id != id) continue;
            each->state = kCompleted;
            if (!outcome.succeeded) each->error = outcome.error;
        }
        SaveOutstanding();
    }
    DeliverHandlerIfIdle();
}

void VromDownloadSession::DeliverHandlerIfIdle() {
    std::function<void()> handler;
    {
        std::lock_guard guard(lock);
        if (!backgroundSessionCompletionHandler) return;
        for (const auto& [key, each] : downloadTasks)
            if (each->state != kCompleted) return;
        // Taken out under the lock, so when two workers finish together one posts the handler and
        // the other finds none.
        handler = std::move(backgroundSessionCompletionHandler);
        // A moved-from std::function has unspecified content, so it is emptied for the test above.
        backgroundSessionCompletionHandler = nullptr;
    }
    engine::NativeMessageQueue::PostCallback(std::move(handler));
}

void VromDownloadSession::Suspend(const std::string& url) {
    std::lock_guard guard(lock);
    Task* task = Find(url);
    if (task == nullptr || task->state != kRunning) return;
    task->state = kSuspended;
    // Takes the transfer's lock inside the session's. The reverse order does not occur, as the
    // worker has released the transfer's lock before it calls a handler.
    task->transfer->Suspend();
}

void VromDownloadSession::Resume(const std::string& url) {
    std::lock_guard guard(lock);
    Task* task = Find(url);
    if (task == nullptr || task->state != kSuspended) return;
    task->state = kRunning;
    task->transfer->Resume();
}

// Just asks for the end: the worker sees the flag and Finished then sets kCompleted and the error.
// If the transfer had already succeeded when the request came, the task still completes as a
// success.
void VromDownloadSession::Cancel(const std::string& url) {
    std::lock_guard guard(lock);
    Task* task = Find(url);
    if (task == nullptr || (task->state != kRunning && task->state != kSuspended)) return;
    task->state = kCancelling;
    task->transfer->Cancel();
}

std::int64_t VromDownloadSession::GetProgress(const std::string& url) {
    std::lock_guard guard(lock);
    const Task* task = Find(url);
    // A completed task stays in the table, so its last count can be read until the URL starts
    // again.
    return task != nullptr ? task->received : -1;
}

std::int64_t VromDownloadSession::GetSize(const std::string& url) {
    std::lock_guard guard(lock);
    const Task* task = Find(url);
    return task != nullptr ? task->expected : -1;
}

std::int32_t VromDownloadSession::GetState(const std::string& url) {
    std::lock_guard guard(lock);
    const Task* task = Find(url);
    return task != nullptr ? task->state : kNoTask;
}

const char* VromDownloadSession::GetError(const std::string& url) {
    std::lock_guard guard(lock);
    const Task* task = Find(url);
    if (task == nullptr || !task->error) return nullptr;
    // Copied into the session so that the returned pointer does not depend on the task, which a
    // new start can replace.
    errorText = *task->error;
    return errorText.c_str();
}

void VromDownloadSession::HandleEventsForBackgroundSession(std::function<void()> completionHandler) {
    {
        std::lock_guard guard(lock);
        backgroundSessionCompletionHandler = std::move(completionHandler);
    }
    // Covers the case that all tasks completed before the handler came, when no later Finished
    // call would post it.
    DeliverHandlerIfIdle();
}

void VromDownloadSession::WaitForAll() {
    std::vector<std::shared_ptr<Task>> tasks;
    {
        std::lock_guard guard(lock);
        for (auto& [url, task] : downloadTasks) tasks.push_back(task);
        tasks.insert(tasks.end(), retired.begin(), retired.end());
        retired.clear();
    }
    // Joined with the lock released, since the workers need it to finish. The retired tasks are
    // freed on return, when their threads have ended.
    for (const auto& task : tasks)
        if (task->transfer) task->transfer->Join();
}

}  // namespace platform
