#pragma once

#include <cstdint>

// The video-ad client's flat entry points (strings as NUL-terminated UTF-8).
// Callbacks arrive on the main thread through the native message queue.

extern "C" {

typedef void (*AdColonyVideoStartedCallback)();
typedef void (*AdColonyVideoFinishedCallback)(int32_t shown);
// (1 succeeded / 0 failed, reward name valid during the call, amount)
typedef void (*AdColonyV4VCResultCallback)(int32_t success, const char* name, int32_t amount);

void AdColonyUnity_SetCallbacks(AdColonyVideoStartedCallback started, AdColonyVideoFinishedCallback finished,
                                AdColonyV4VCResultCallback result);
// `zoneIds` holds `count` zone ids; null entries count as empty.
void AdColonyUnity_Configure(const char* appVersion, const char* appId, const char* const* zoneIds, int32_t count);
void AdColonyUnity_SetCustomId(const char* customId);
int32_t AdColonyUnity_IsVideoAvailable(const char* zoneId);
int32_t AdColonyUnity_IsV4VCAvailable(const char* zoneId);
int32_t AdColonyUnity_GetV4VCAmount(const char* zoneId);
int32_t AdColonyUnity_ShowVideo(const char* zoneId);
int32_t AdColonyUnity_ShowV4VC(int32_t popups, const char* zoneId);
}
