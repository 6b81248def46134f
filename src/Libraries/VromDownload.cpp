/*
 * Passes each call on to platform::BackgroundDownloads under the URL text and keeps no state of
 * its own. Text() turns null into an empty string first, since building a std::string from a null
 * pointer is undefined.
 */
#include "Libraries/VromDownload.h"

#include <string>

#include "platform/BackgroundDownloads.h"

namespace {

std::string Text(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

extern "C" {

void VromDownload_Start(const char* url, const char* destinationPath) {
    platform::BackgroundDownloads::Start(Text(url), Text(destinationPath));
}

int64_t VromDownload_GetProgress(const char* url) { return platform::BackgroundDownloads::GetProgress(Text(url)); }

int64_t VromDownload_GetSize(const char* url) { return platform::BackgroundDownloads::GetSize(Text(url)); }

int32_t VromDownload_GetState(const char* url) { return platform::BackgroundDownloads::GetState(Text(url)); }

// The pointer is handed on uncopied, so it lives as long as BackgroundDownloads keeps the text.
const char* VromDownload_GetError(const char* url) { return platform::BackgroundDownloads::GetError(Text(url)); }

void VromDownload_Suspend(const char* url) { platform::BackgroundDownloads::Suspend(Text(url)); }

void VromDownload_Resume(const char* url) { platform::BackgroundDownloads::Resume(Text(url)); }

void VromDownload_Cancel(const char* url) { platform::BackgroundDownloads::Cancel(Text(url)); }
}
