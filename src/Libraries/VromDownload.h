#pragma once

#include <cstdint>

// The background-download plug-in's flat entry points. Texts in are
// NUL-terminated UTF-8, read only during the call (null reads as empty). A
// download is known by its URL text; operations on a URL with no download do
// nothing. Log lines carry the prefix "[Platform] ".

extern "C" {

void VromDownload_Start(const char* url, const char* destinationPath);
// Bytes received; -1 (iOS 7 and later) or 0 (before) when no download is known.
int64_t VromDownload_GetProgress(const char* url);
// Bytes expected, -1 while the server has given no size; for no download as above.
int64_t VromDownload_GetSize(const char* url);
// -1 none, 0 running, 1 suspended, 2 cancelling, 3 ended (succeeded, failed
// or cancelled: the error tells which); before iOS 7 also -1 when the finished
// file could not be moved into place.
int32_t VromDownload_GetState(const char* url);
// The error's description, or null. Borrowed: valid until the next call; the
// caller copies it and never frees it.
const char* VromDownload_GetError(const char* url);
void VromDownload_Suspend(const char* url);
void VromDownload_Resume(const char* url);
void VromDownload_Cancel(const char* url);
}
