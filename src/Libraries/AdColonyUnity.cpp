/*
 * Adapts the flat C entry points to the C++ video-ad client singleton. Incoming C strings are
 * copied into std::string by Text, with null becoming empty, and bool answers go back as 1 or 0.
 * No state is kept here.
 */
#include "Libraries/AdColonyUnity.h"

#include <string>
#include <vector>

#include "platform/VideoAdClient.h"

namespace {

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }
platform::VideoAdClient& Client() { return platform::VideoAdClient::get_Instance(); }

}  // namespace

extern "C" {

void AdColonyUnity_SetCallbacks(AdColonyVideoStartedCallback started, AdColonyVideoFinishedCallback finished,
                                AdColonyV4VCResultCallback result) {
    Client().SetCallbacks(started, finished, result);
}

void AdColonyUnity_Configure(const char* appVersion, const char* appId, const char* const* zoneIds, int32_t count) {
    std::vector<std::string> zones;
    // A null array or a count of zero or less yields no zones. A null entry keeps its place, so
    // {"a", null} with count 2 gives {"a", ""}.
    for (int32_t i = 0; zoneIds != nullptr && i < count; ++i) zones.push_back(Text(zoneIds[i]));
    Client().Configure(Text(appVersion), Text(appId), zones);
}

void AdColonyUnity_SetCustomId(const char* customId) { Client().SetCustomId(Text(customId)); }
int32_t AdColonyUnity_IsVideoAvailable(const char* zoneId) { return Client().IsVideoAvailable(Text(zoneId)) ? 1 : 0; }
int32_t AdColonyUnity_IsV4VCAvailable(const char* zoneId) { return Client().IsRewardedAvailable(Text(zoneId)) ? 1 : 0; }
int32_t AdColonyUnity_GetV4VCAmount(const char* zoneId) { return Client().GetRewardAmount(Text(zoneId)); }
int32_t AdColonyUnity_ShowVideo(const char* zoneId) { return Client().ShowVideo(Text(zoneId)) ? 1 : 0; }
int32_t AdColonyUnity_ShowV4VC(int32_t popups, const char* zoneId) {
    return Client().ShowRewarded(Text(zoneId), popups != 0) ? 1 : 0;
}
}
