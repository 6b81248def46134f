#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/CloudTask.h"
#include "platform/CognitoCredentials.h"
#include "platform/InfoNotifications.h"
#include "platform/KinesisRecorder.h"

// The event stream recorder's feedback: told once, on the main queue, when
// the cloud identity is known.
class VromAWSFeedback {
public:
    virtual ~VromAWSFeedback() = default;
    virtual void CognitoLoggedIn() = 0;
};

// What the recorder is built with; the account, pool and role texts are never logged.
struct VromAWSParameters {
    int regionType = 1;
    std::string accountId;
    std::string identityPoolId;
    std::string unauthRoleArn;
    std::string authRoleArn;
    bool logging = false;
};

// Saves the cloud analytics records to the event stream and submits them.
// All stream work is appended to one task chain, so saves and submissions
// happen in the order they were asked for, whatever their outcome. A record
// put more than 30 seconds after the last submission that a put started
// (strictly more; the first put of a process always) starts a submission;
// explicit submissions do not move that time. A submission refused for an
// expired token renews the credentials once. From the login on, every change
// of the cloud identity is logged. Main thread, except the chain.
class VromAWSWrapper {
public:
    static constexpr double kSubmitIntervalSeconds = 30.0;

    // The delegate is not owned; it must outlive the recorder or be cleared
    // with ClearDelegate before it goes.
    VromAWSWrapper(VromAWSFeedback* delegate, const VromAWSParameters& parameters);
    // Stops observing the identity and finishes the work already on the chain.
    ~VromAWSWrapper();
    VromAWSWrapper(const VromAWSWrapper&) = delete;
    VromAWSWrapper& operator=(const VromAWSWrapper&) = delete;

    // stream
    void PutRecord(std::string_view record, const std::string& streamName);
    void SubmitRecords();

    // identity
    [[nodiscard]] std::optional<std::string> get_UserId();
    void IdentityDidChange(const std::string& previousId, const std::string& newId);
    void ClearDelegate() { delegate = nullptr; }

    // seams
    // Seconds since 1970 (the wall clock when none is set); process-wide.
    static void SetClock(std::function<double()> clock);
    // Forgets the last submission time (a new process, for tests).
    static void ResetSubmitTime();
    // Blocks until the chain has run what was appended so far (tests, shutdown).
    void WaitIdle() { chain->WaitIdle(); }
    [[nodiscard]] platform::CognitoCredentials& get_Credentials() { return *credentials; }

private:
    void Log(const std::string& line) const;

    void OnLoggedIn();

    VromAWSFeedback* delegate;
    bool logging;
    // Main thread only; 0 until the login.
    platform::InfoNotifications::ObserverId identityObserver = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::unique_ptr<platform::CognitoCredentials> credentials;
    std::unique_ptr<platform::KinesisRecorder> recorder;
    // Last: destroyed first, so no continuation outlives what it uses.
    std::unique_ptr<platform::CloudTaskChain> chain;
};
