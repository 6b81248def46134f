#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The Kontagent plug-in's flat entry points (main thread). Texts are
// NUL-terminated UTF-8; null means "not given".
//
// The first start begins a session and watches the application: entering the
// background stops the session ("SESSION_STOP" with its length), returning
// starts one ("SESSION_START"), and memory warnings are counted for the whole
// process (never reset). The crash flag in the user defaults is non-zero
// exactly while a session runs, so a flag found at a session start reports the
// crash of the session before it.

extern "C" {

// Once per process; later calls do nothing.
void VromKontagent_Start(const char* apiKey, bool testMode, const char* appVersion);
// One custom event: "st1", "st2", "st3", "l" and "v" when given and not
// empty, and "data": the JSON object text (or "{}") with "ver",
// "os_version" and "device_version" appended.
void VromKontagent_LogCustomEvent(const char* name, const char* st1, const char* st2, const char* st3,
                                  const char* levelText, const char* valueText, const char* jsonData);
void VromKontagent_TrackRevenue(int32_t amount);
// Owned by the plug-in (the caller copies it); the empty text before the start.
const char* VromKontagent_GetUserId();

// Writes the text (NUL-terminated UTF-8; null reads as empty) as one line to
// the device's system log; the text is data, never a format.
void VromKontagent_Log(const char* text);
}

namespace VromKontagentNative {

// User-defaults keys of the plug-in. The launch count has a fixed key of its
// own rather than the API key text: the key is a credential that is kept out of
// the plain preferences file, and a build without a configured key would count
// under the empty text.
inline constexpr const char* kCrashFlagKey = "VromKontagent.CrashFlag";
inline constexpr const char* kLaunchCountKey = "VromKontagent.LaunchCount";

// Appends "key":"value" before the text's last character ("{}" gives
// {"key":"value"}); a text shorter than 2 characters stays as it is.
[[nodiscard]] std::string AppendMember(std::string json, const std::string& key, const std::string& value);
// The sender id: the vendor identifier's two 8-byte halves, read
// little-endian, exclusive-or'ed, in decimal.
[[nodiscard]] std::string SenderIdFor(const std::string& vendorIdentifier);

// seams: seconds since 1970 (the wall clock when none); a new process.
void SetClock(std::function<std::int64_t()> clock);
void ResetProcess();

}  // namespace VromKontagentNative
