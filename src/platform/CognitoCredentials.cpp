/*
 * Answers identity requests from the device profile's "cloudAnalytics" section, which is read
 * again on each call, so a changed profile takes effect at the next request. GetIdentityId stores
 * the identity it returns, and Refresh may replace it and announce the change. The stored identity
 * is shared between threads and is touched only under the lock.
 */
#include "platform/CognitoCredentials.h"

#include "engine/NativeMessageQueue.h"
#include "engine/iPhone.h"
#include "platform/DeviceProfile.h"
#include "platform/InfoNotifications.h"

namespace platform {

CognitoCredentials::CognitoCredentials(int regionType, std::string accountId, std::string identityPoolId,
                                       std::string unauthRoleArn, std::string authRoleArn)
    : regionType(regionType),
      accountId(std::move(accountId)),
      identityPoolId(std::move(identityPoolId)),
      unauthRoleArn(std::move(unauthRoleArn)),
      authRoleArn(std::move(authRoleArn)) {
    const nlohmann::json& section = DeviceProfile::Current().get_Section("cloudAnalytics");
    // A missing section or key leaves the token unexpired.
    expired = section.is_object() && section.value("expiredToken", false);
}

CloudTaskResult CognitoCredentials::GetIdentityId() {
    const nlohmann::json& section = DeviceProfile::Current().get_Section("cloudAnalytics");
    if (section.is_object() && section.value("identityFails", false))
        return CloudTaskResult::Failure("NotAuthorizedException", "The identity pool refused the request.");
    // The fallback identity, built from the device's vendor identifier; a string "identityId" in
    // the profile replaces it.
    std::string id = "local:" + engine::iPhone::get_vendorIdentifier();
    if (section.is_object() && section.contains("identityId") && section["identityId"].is_string())
        id = section["identityId"].get<std::string>();
    std::lock_guard guard(lock);
    identityId = id;
    return CloudTaskResult::Success(id);
}

std::optional<std::string> CognitoCredentials::get_IdentityId() {
    std::lock_guard guard(lock);
    return identityId;
}

CloudTaskResult CognitoCredentials::Refresh() {
    ++refreshes;
    // Cleared before the profile is looked at, so a refresh that brings no new identity still
    // renews the token.
    expired = false;
    const nlohmann::json& section = DeviceProfile::Current().get_Section("cloudAnalytics");
    if (!section.is_object() || !section.contains("refreshedIdentityId") || !section["refreshedIdentityId"].is_string())
        return CloudTaskResult::Success();
    const std::string renewed = section["refreshedIdentityId"].get<std::string>();
    std::optional<std::string> previous;
    {
        std::lock_guard guard(lock);
        // An unchanged identity posts nothing. With no identity stored yet the comparison is
        // false, so the first one set here is announced.
        if (identityId == renewed) return CloudTaskResult::Success();
        // Taken under the same lock as the replacement, so the announced pair matches the actual
        // change; the callback keeps its own copies because it runs later.
        previous = identityId;
        identityId = renewed;
    }
    // Observers expect the main thread; a refresh runs on the client's task executor.
    engine::NativeMessageQueue::PostCallback([previous, renewed] {
        InfoNotifications::Post(kIdentityChangedNotification,
                                {{kPreviousIdKey, previous ? nlohmann::json(*previous) : nlohmann::json(nullptr)},
                                 {kNewIdKey, renewed}});
    });
    return CloudTaskResult::Success();
}

}  // namespace platform
