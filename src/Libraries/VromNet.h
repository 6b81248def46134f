#pragma once

// The native reachability plug-in's flat entry point (main thread).

extern "C" {

// The first call starts watching the host and sends its status
// ("NotReachable", "ReachableViaWiFi", "ReachableViaWWAN") to the engine
// object's method on each change; later calls do nothing. Null texts read as empty.
void VromNet_StartReachabilityHandler(const char* host, const char* objectName, const char* methodName);
}
