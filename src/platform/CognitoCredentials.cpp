#include "platform/CognitoCredentials.h"

#include "engine/iPhone.h"
#include "platform/DeviceProfile.h"

namespace platform {

CognitoCredentials::CognitoCredentials(int regionType, std::string accountId, std::string identityPoolId,
                                       std::string unauthRoleArn, std::string authRoleArn)
    : regionType(regionType),
      accountId(std::move(accountId)),
      identityPoolId(std::move(identityPoolId)),
      unauthRoleArn(std::move(unauthRoleArn)),
      authRoleArn(std::move(authRoleArn)) {
    const nlohmann::json& section = DeviceProfile::Current().get_Section("cloudAnalytics");
    expired = section.is_object() && section.value("expiredToken", false);
}

CloudTaskResult CognitoCredentials::GetIdentityId() {
    const nlohmann::json& section = DeviceProfile::Current().get_Section("cloudAnalytics");
    if (section.is_object() && section.value("identityFails", false))
        return CloudTaskResult::Failure("NotAuthorizedException", "The identity pool refused the request.");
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
    expired = false;
    return CloudTaskResult::Success();
}

}  // namespace platform
