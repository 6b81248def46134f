#pragma once

#include <cstdint>

// The system-events plug-in's flat entry points (main thread): suspend and
// resume reports and the device's advertising and vendor identifiers.

extern "C" {

// true: the application went to the background; false: it came back.
typedef void (*VromSuspendResumeCallback)(bool suspended);
// Replaces the observer: from now on only this callback (null: none) hears the transitions.
void VromSys_SetSuspendResumeCallback(VromSuspendResumeCallback callback);

// -1 on a system without the advertising-identifier manager (before iOS 6);
// otherwise 1 when advertising tracking is allowed, else 0.
int32_t VromSys_IsAdTrackingEnabled();
// The identifiers as UUID strings (36 characters, upper-case hexadecimal), or
// null before iOS 6. The texts are borrowed: valid until the next call of the
// same entry point; the caller copies them and never frees them.
const char* VromSys_GetAdvertisingId();
const char* VromSys_GetVendorId();
}
