#pragma once

#include <cstdint>

// The native system plug-in's flat entry points. Strings in are NUL-terminated
// UTF-8 (a null pointer reads as the empty string); strings out are heap
// copies that the caller releases with free(). Called on the main thread.

extern "C" {

// logging and fatal stop
// Writes the message unchanged (it is data, never a format) to the device's
// system log as one entry.
void VromSys_Log(const char* message);
// Ends the process at once with an abnormal termination.
[[noreturn]] void VromSys_Abort();

// text, locale and time
// The key's text from the bundle's default strings table; a text that is
// missing, empty or equal to the key is looked up again in the English
// folder, whose answer comes back as it is (the key itself when it has none).
// Null only when the bundle has no English folder.
char* VromSys_GetLocalizedString(const char* key);
// Writes the local time zone's name (ASCII, terminated, at most `size` bytes,
// cut to fit); writes nothing for a null buffer, a size below 1 or no zone.
void VromSys_GetTimeZoneName(char* buffer, int32_t size);
// The first preferred language's code; for Chinese "zh-Hans" when the entry is
// exactly that, else "zh-Hant".
char* VromSys_GetLanguageCode();
// The first preferred language's code (the whole entry for Chinese) into the
// buffer: its byte length on success; with a null buffer and size 0 the size
// needed (length + 1); -1 for a negative size, a null buffer with a positive
// size or no language; -2 when the text and its terminator do not fit.
int32_t VromSys_GetPreferredLanguage(int32_t size, char* buffer);
// The locale's country code; null when it has none.
char* VromSys_GetCountryCode();
// Nanoseconds since launch; 0 before the application has launched.
uint64_t VromSys_GetNanosecondsSinceLaunch();
// Milliseconds since the machine booted; 0 when the boot time cannot be read.
int64_t VromSys_GetUptimeMs();

// badge and notifications
int32_t VromSys_GetBadgeNumber();
void VromSys_SetBadgeNumber(int32_t number);
void VromNotify_SetBadgeNumber(int32_t number);
// 1 when scheduled (presented); a null sound means the default sound.
int32_t VromNotify_ScheduleLocal(int32_t delaySeconds, const char* body, const char* action, const char* sound);
int32_t VromNotify_PresentLocalNow(const char* body, const char* action, const char* sound);
int32_t VromNotify_CancelAllLocal();
// 1 when the launching or resuming remote notification's message id equals the argument.
int32_t VromPush_IsLaunchNotification(int32_t messageId);

// storage and memory
// Free bytes of the file system holding the path; 0 when the path cannot be queried.
uint64_t VromSys_GetFreeSpaceAtPath(const char* path);
// Free bytes of the file system holding the Documents folder; 0 (and a log
// line) when it cannot be queried.
uint64_t VromSys_GetFreeDiskSpace();
// Marks the file of a file URL (or path) as excluded from backup; on systems
// older than 5.0.1 does nothing.
void VromSys_ExcludeFromBackup(const char* fileUrl);
// Resident bytes of the process; 0 when the kernel cannot tell.
uint64_t VromSys_GetResidentMemory();
// From now on every memory warning sends (object, method, "") to the engine.
void VromSys_SetMemoryWarningHandler(const char* objectName, const char* methodName);

// alerts and activity indicator
typedef void (*VromAlertCallback)(int32_t buttonIndex);
// An alert with an optional cancel button (index 0 when present) and `count`
// buttons (null entries become empty titles); the callback gets the pressed
// index as the alert is dismissed.
void VromUI_ShowPopUpAlert(const char* title, const char* message, const char* cancelTitle, int32_t count,
                           const char* const* buttonTitles, VromAlertCallback callback);
// Cancel (0) calls nothing; rate (1) opens the rate URL, then calls back with 1;
// later (2) calls back with 2.
void VromUI_ShowRateMeAlert(const char* title, const char* message, const char* rateTitle, const char* cancelTitle,
                            const char* laterTitle, const char* rateUrl, VromAlertCallback callback);
// Shows the indicator centred at the pixel point (in view units: pixels ÷ the
// content scale) unless one is shown already.
void VromUI_ShowActivityIndicator(float x, float y);
void VromUI_HideActivityIndicator();

// audio session (the device profile's "audio" section: "otherAudioPlaying",
// "outputVolume") and the system music player
int32_t VromAudio_IsOtherAudioPlaying();
void VromAudio_PauseMusicPlayer(int32_t pause);
float VromAudio_GetOutputVolume();

// native profiler switch
void VromProfiler_Enable();
void VromProfiler_Disable();
uint32_t VromProfiler_GetCounterA();
uint32_t VromProfiler_GetCounterB();
}
