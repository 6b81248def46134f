#include "Libraries/VromNet.h"

#include "platform/HostReachability.h"

extern "C" {

void VromNet_StartReachabilityHandler(const char* host, const char* objectName, const char* methodName) {
    platform::ReachabilityHandler::Start(host != nullptr ? host : "", objectName != nullptr ? objectName : "",
                                         methodName != nullptr ? methodName : "");
}
}
