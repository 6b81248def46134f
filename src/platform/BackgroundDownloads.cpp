/*
 * Routes each download operation by URL to one of two mechanisms, chosen by the system version at
 * the moment of the call. The operations hold no download state themselves: they log the call,
 * then pass it on. The log is the only state kept here, and its own mutex guards it, so it can be
 * read while other threads add to it.
 */
#include "platform/BackgroundDownloads.h"

#include <mutex>

#include "platform/DownloadConnection.h"
#include "platform/DownloadSession.h"
#include "platform/DownloadTransfer.h"
#include "platform/SystemLog.h"
#include "platform/SystemVersion.h"

namespace platform {

namespace {

struct CallLog {
    std::mutex lock;
    std::vector<BackgroundDownloads::Call> calls;
};

CallLog& Log() {
    // Built on first use, so a call made during static initialisation still finds a constructed
    // log.
    static CallLog log;
    return log;
}

void Record(const char* operation, const std::string& url, const std::string& destination = {}) {
    CallLog& log = Log();
    std::lock_guard guard(log.lock);
    log.calls.push_back({operation, url, destination});
}

}  // namespace

// Version 7 itself counts: 7.0 uses the session, 6.1 the connection.
bool BackgroundDownloads::UsesSession() { return SystemVersion::IsAtLeast({7}); }

void BackgroundDownloads::Start(const std::string& url, const std::string& destination) {
    Record("Start", url, destination);
    // The check comes after Record, so a rejected URL still appears in the call log although no
    // download starts.
    if (!DownloadTransfer::IsValidUrl(url)) return;
    if (UsesSession()) VromDownloadSession::sharedInstance().DownloadFileFromURL(url, destination);
    else VromDownloadConnection::sharedInstance().DownloadFileFromURL(url, destination);
}

std::int64_t BackgroundDownloads::GetProgress(const std::string& url) {
    Record("GetProgress", url);
    return UsesSession() ? VromDownloadSession::sharedInstance().GetProgress(url)
                         : VromDownloadConnection::sharedInstance().GetProgress(url);
}

std::int64_t BackgroundDownloads::GetSize(const std::string& url) {
    Record("GetSize", url);
    return UsesSession() ? VromDownloadSession::sharedInstance().GetSize(url)
                         : VromDownloadConnection::sharedInstance().GetSize(url);
}

std::int32_t BackgroundDownloads::GetState(const std::string& url) {
    Record("GetState", url);
    return UsesSession() ? VromDownloadSession::sharedInstance().GetState(url)
                         : VromDownloadConnection::sharedInstance().GetState(url);
}

const char* BackgroundDownloads::GetError(const std::string& url) {
    Record("GetError", url);
    return UsesSession() ? VromDownloadSession::sharedInstance().GetError(url)
                         : VromDownloadConnection::sharedInstance().GetError(url);
}

void BackgroundDownloads::Suspend(const std::string& url) {
    Record("Suspend", url);
    // Only the session can suspend or resume; below version 7 the download is left as it is and a
    // log line is the only effect.
    if (UsesSession()) VromDownloadSession::sharedInstance().Suspend(url);
    else SystemLog::Write("[Platform] Download suspending not supported for iOS versions older than 7");
}

void BackgroundDownloads::Resume(const std::string& url) {
    Record("Resume", url);
    if (UsesSession()) VromDownloadSession::sharedInstance().Resume(url);
    else SystemLog::Write("[Platform] Manual download resuming not supported for iOS versions older than 7");
}

void BackgroundDownloads::Cancel(const std::string& url) {
    Record("Cancel", url);
    if (UsesSession()) VromDownloadSession::sharedInstance().Cancel(url);
    else VromDownloadConnection::sharedInstance().CancelConnection(url);
}

void BackgroundDownloads::HandleEventsForBackgroundURLSession(const std::string&,
                                                              std::function<void()> completionHandler) {
    // Goes to the session whatever UsesSession says, and is not recorded. The identifier is
    // ignored because there is one shared session.
    VromDownloadSession::sharedInstance().HandleEventsForBackgroundSession(std::move(completionHandler));
}

std::vector<BackgroundDownloads::Call> BackgroundDownloads::get_calls() {
    CallLog& log = Log();
    std::lock_guard guard(log.lock);
    // The copy is made while the lock is held, so the caller can walk it without locking.
    return log.calls;
}

void BackgroundDownloads::ClearCalls() {
    CallLog& log = Log();
    std::lock_guard guard(log.lock);
    log.calls.clear();
}

void BackgroundDownloads::WaitForAll() {
    // Both are waited for, since the mechanism is chosen per call and either may hold downloads if
    // the reported version changed in between.
    VromDownloadSession::sharedInstance().WaitForAll();
    VromDownloadConnection::sharedInstance().WaitForAll();
}

void BackgroundDownloads::Shutdown() {
    VromDownloadSession::Shutdown();
    VromDownloadConnection::Shutdown();
    // Cleared last, so calls recorded while the two mechanisms shut down are forgotten too.
    ClearCalls();
}

}  // namespace platform
