#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "platform/CloudTask.h"

namespace platform {

// Stand-in of the cloud identity service's credentials provider for one
// identity pool. Nothing leaves the machine: the device profile's
// "cloudAnalytics" section scripts it:
//   {"identityId": text (default: "local:" + the vendor identifier),
//    "identityFails": bool (the identity fetch fails),
//    "expiredToken": bool (the credentials start expired; a refresh renews them),
//    "refreshedIdentityId": text (a refresh moves the identity to this id)}
// A change of a known identity is posted on the main queue as the info
// notification kIdentityChangedNotification with "PREVID" and "NEWID".
// The account, pool and role texts are kept only to be handed on; they are
// never logged. Safe from any thread.
class CognitoCredentials {
public:
    static constexpr const char* kExpiredTokenType = "ExpiredTokenException";
    static constexpr const char* kIdentityChangedNotification = "AWSCognitoIdentityIdChangedNotification";
    static constexpr const char* kPreviousIdKey = "PREVID";
    static constexpr const char* kNewIdKey = "NEWID";

    CognitoCredentials(int regionType, std::string accountId, std::string identityPoolId, std::string unauthRoleArn,
                       std::string authRoleArn);

    // The identity id, fetched once; a failure leaves none.
    [[nodiscard]] CloudTaskResult GetIdentityId();
    // The identity id known so far, or none.
    [[nodiscard]] std::optional<std::string> get_IdentityId();
    // Renews the credentials, and the identity when the profile names a new one.
    CloudTaskResult Refresh();

    [[nodiscard]] bool get_IsExpired() const { return expired.load(); }
    [[nodiscard]] int get_RefreshCount() const { return refreshes.load(); }

private:
    int regionType;
    std::string accountId;
    std::string identityPoolId;
    std::string unauthRoleArn;
    std::string authRoleArn;
    std::mutex lock;
    std::optional<std::string> identityId;
    std::atomic<bool> expired{false};
    std::atomic<int> refreshes{0};
};

}  // namespace platform
