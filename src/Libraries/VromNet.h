#pragma once

#include <cstdint>

// The native reachability plug-ins' flat entry points (main thread).

extern "C" {

// host watcher
// The first call starts watching the host and sends its status
// ("NotReachable", "ReachableViaWiFi", "ReachableViaWWAN") to the engine
// object's method on each change; later calls do nothing. Null texts read as empty.
void VromNet_StartReachabilityHandler(const char* host, const char* objectName, const char* methodName);

// internet watcher: 0 not determined, 1 not reachable, 2 cellular, 3 Wi-Fi
typedef void (*VromReachabilityCallback)(int32_t status);
// Creates and starts the shared watcher on first use, then replaces its
// callback (null: no reports; the status keeps updating).
void VromNet_SetReachabilityCallback(VromReachabilityCallback callback);
// The shared watcher's status; 0 when there is none.
int32_t VromNet_GetReachabilityStatus();
}
