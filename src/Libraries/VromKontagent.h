#pragma once

// The analytics plug-in's device-log entry point (main thread).

extern "C" {

// Writes the text (NUL-terminated UTF-8; null reads as empty) as one line to
// the device's system log; the text is data, never a format.
void VromKontagent_Log(const char* text);
}
