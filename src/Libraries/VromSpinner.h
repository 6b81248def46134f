#pragma once

#include <cstdint>

// The native loading-spinner plug-in's flat entry points. The file name is a
// NUL-terminated UTF-8 base name of a description file in the application
// bundle (a null pointer reads as the empty string); positions are screen
// pixels from the top-left. Called on the main thread.

extern "C" {

// The spinner's identifier; -1 when its description cannot be read.
int32_t VromSpinner_Create(const char* fileName);
void VromSpinner_Show(int32_t id, int32_t x, int32_t y);
void VromSpinner_Hide(int32_t id);
// The description's size in points; -1 for an unknown identifier.
int32_t VromSpinner_GetWidth(int32_t id);
int32_t VromSpinner_GetHeight(int32_t id);
float VromSpinner_GetScreenScale();

}  // extern "C"
