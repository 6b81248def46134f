#include "Libraries/VromNet.h"

#include "platform/HostReachability.h"
#include "platform/NetworkReachabilityWatcher.h"

extern "C" {

void VromNet_StartReachabilityHandler(const char* host, const char* objectName, const char* methodName) {
    platform::ReachabilityHandler::Start(host != nullptr ? host : "", objectName != nullptr ? objectName : "",
                                         methodName != nullptr ? methodName : "");
}

void VromNet_SetReachabilityCallback(VromReachabilityCallback callback) {
    platform::VromNetworkingReachability::SetCallback(callback);
}

int32_t VromNet_GetReachabilityStatus() { return platform::VromNetworkingReachability::GetStatus(); }
}
