/*
 * Queues the cloud work for analytics records on one task chain: the constructor appends the
 * identity lookup first, and puts and submissions line up behind it. A successful lookup posts
 * OnLoggedIn to the main queue, which starts watching for identity changes and tells the delegate.
 * The submit time and the clock override are shared by all instances in the process.
 */
#include "Libraries/VromAWSWrapper.h"

#include <chrono>
#include <mutex>

#include "engine/NativeMessageQueue.h"
#include "platform/CloudLogger.h"
#include "platform/SystemLog.h"

namespace {

std::mutex clockLock;
std::function<double()> clockOverride;
// Touched only on the main thread.
double lastSubmitTime = 0.0;

// The override is called with the lock held, and std::mutex is not recursive, so a clock must not
// call SetClock.
double Now() {
    {
        std::lock_guard guard(clockLock);
        if (clockOverride) return clockOverride();
    }
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

}  // namespace

void VromAWSWrapper::SetClock(std::function<double()> clock) {
    std::lock_guard guard(clockLock);
    clockOverride = std::move(clock);
}

void VromAWSWrapper::ResetSubmitTime() { lastSubmitTime = 0.0; }

VromAWSWrapper::VromAWSWrapper(VromAWSFeedback* feedback, const VromAWSParameters& parameters)
    : delegate(feedback),
      logging(parameters.logging),
      credentials(std::make_unique<platform::CognitoCredentials>(parameters.regionType, parameters.accountId,
                                                                 parameters.identityPoolId, parameters.unauthRoleArn,
                                                                 parameters.authRoleArn)),
      recorder(std::make_unique<platform::KinesisRecorder>(*credentials)),
      chain(std::make_unique<platform::CloudTaskChain>()) {
    platform::CloudLogger::SetLogLevel(logging ? platform::CloudLogger::kVerbose : platform::CloudLogger::kWarning);
    std::weak_ptr<bool> token = alive;
    chain->Append([this, token](const platform::CloudTaskResult&) {
        platform::CloudTaskResult identity = credentials->GetIdentityId();
        if (identity.faulted) {
            platform::SystemLog::Write("[VromAWSWrapper] Error acquiring user id: " + identity.error);
            return identity;
        }
        // The wrapper may be gone by the time the posted callback runs; the weak token has then
        // expired and `this` is not touched.
        engine::NativeMessageQueue::PostCallback([this, token] {
            if (!token.expired()) OnLoggedIn();
        });
        return identity;
    });
}

VromAWSWrapper::~VromAWSWrapper() {
    // Order matters: expiring the token stops a login callback still waiting in the main queue,
    // and the chain goes while the credentials and recorder its tasks use still exist.
    alive.reset();
    if (identityObserver != 0) platform::InfoNotifications::RemoveObserver(identityObserver);
    chain.reset();
}

void VromAWSWrapper::OnLoggedIn() {
    if (delegate == nullptr) return;
    // An id of 0 means not yet observing, so a repeated call adds no second observer.
    if (identityObserver == 0)
        identityObserver = platform::InfoNotifications::AddObserver(
            platform::CognitoCredentials::kIdentityChangedNotification, [this](const nlohmann::json& info) {
                const auto text = [&info](const char* key) {
                    const auto found = info.find(key);
                    return found != info.end() && found->is_string() ? found->get<std::string>() : std::string("(null)");
                };
                IdentityDidChange(text(platform::CognitoCredentials::kPreviousIdKey),
                                  text(platform::CognitoCredentials::kNewIdKey));
            });
    delegate->CognitoLoggedIn();
}

void VromAWSWrapper::Log(const std::string& line) const {
    if (logging) platform::SystemLog::Write(line);
}

void VromAWSWrapper::PutRecord(std::string_view record, const std::string& streamName) {
    // The task runs later, so it owns a copy of the bytes; the caller's view need not outlive this
    // call.
    chain->Append([this, bytes = std::string(record), streamName](const platform::CloudTaskResult&) {
        Log("[VromAWSWrapper] recording " + bytes);
        return recorder->SaveRecord(bytes, streamName);
    });
    // The save is already queued, so a submission started here runs after it. With a last time of
    // 100, a put at 130 starts none and one at 130.5 does.
    const double now = Now();
    if (lastSubmitTime + kSubmitIntervalSeconds < now) {
        SubmitRecords();
        lastSubmitTime = now;
    }
}

void VromAWSWrapper::SubmitRecords() {
    chain->Append([this](const platform::CloudTaskResult&) {
        Log("[VromAWSWrapper] Submitting records");
        return recorder->SubmitAllRecords();
    });
    // Receives the outcome of the submission queued just above. An expired token only renews the
    // credentials; nothing is submitted again until the next SubmitRecords.
    chain->Append([this](const platform::CloudTaskResult& submitted) {
        if (!submitted.faulted) return platform::CloudTaskResult::Success();
        Log("[VromAWSWrapper] Submitting Error: " + submitted.errorType + ": " + submitted.error);
        if (submitted.errorType == platform::CognitoCredentials::kExpiredTokenType) return credentials->Refresh();
        return platform::CloudTaskResult::Success();
    });
}

std::optional<std::string> VromAWSWrapper::get_UserId() { return credentials->get_IdentityId(); }

void VromAWSWrapper::IdentityDidChange(const std::string& previousId, const std::string& newId) {
    platform::SystemLog::Write("[VromAWSWrapper] Cognito identity changed from " + previousId + " to " + newId);
}
