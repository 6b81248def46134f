#pragma once

// The native system plug-in's flat entry points. Strings in are NUL-terminated
// UTF-8 (a null pointer reads as the empty string); strings out are heap
// copies that the caller releases with free().

extern "C" {

// Writes the message unchanged (it is data, never a format) to the device's
// system log as one entry.
void VromSys_Log(const char* message);

// Ends the process at once with an abnormal termination.
[[noreturn]] void VromSys_Abort();

// The key's text from the bundle's default strings table; a text that is
// missing, empty or equal to the key is looked up again in the English
// folder, whose answer comes back as it is (the key itself when it has none).
// Null only when the bundle has no English folder.
char* VromSys_GetLocalizedString(const char* key);
}
