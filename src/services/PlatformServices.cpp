/*
 * Forwards static calls to the native log, reachability and download entry points, handing strings
 * over as C strings. The public members run EnsureInitialized before anything else takes effect,
 * so the callback is registered by the first of them to be used. A native change passes through
 * NativeReachabilityChanged to OnReachabilityChanged, which invokes the handlers held in the one
 * shared event. Nothing about a download is kept here: its URL identifies it in every call.
 */
#include "services/PlatformServices.h"

#include "Libraries/VromDownload.h"
#include "Libraries/VromKontagent.h"
#include "Libraries/VromNet.h"

namespace game {

namespace {

// Built on the first call rather than at load time, so static initialisers elsewhere can use it in
// any order.
PlatformServices::ReachabilityEvent& Event() {
    static PlatformServices::ReachabilityEvent event;
    return event;
}

void NativeReachabilityChanged(int32_t status) { PlatformServices::OnReachabilityChanged(status); }

}  // namespace

void PlatformServices::EnsureInitialized() {
    // The static's initialiser runs once, and threads arriving meanwhile wait for it. It must use
    // Event() and not a public member, which would re-enter this initialiser; that is undefined
    // behaviour.
    static const bool initialized = [] {
        // Added before the callback is registered, so no report can meet an event without
        // handlers.
        Event().Add([](std::int32_t) {});
        VromNet_SetReachabilityCallback(&NativeReachabilityChanged);
        return true;
    }();
    static_cast<void>(initialized);
}

void PlatformServices::Log(const std::string& text) {
    EnsureInitialized();
    VromKontagent_Log(text.c_str());
}

PlatformServices::ReachabilityEvent::HandlerId PlatformServices::add_ReachabilityChanged(
    ReachabilityEvent::Handler handler) {
    EnsureInitialized();
    return Event().Add(std::move(handler));
}

void PlatformServices::remove_ReachabilityChanged(ReachabilityEvent::HandlerId id) {
    EnsureInitialized();
    Event().Remove(id);
}

PlatformServices::ReachabilityEvent& PlatformServices::get_ReachabilityChanged() {
    EnsureInitialized();
    return Event();
}

std::int32_t PlatformServices::GetReachabilityStatus() {
    EnsureInitialized();
    return VromNet_GetReachabilityStatus();
}

void PlatformServices::OnReachabilityChanged(std::int32_t) {
    // The watcher stores the status before it calls, so the current one is the reported one.
    Event().Invoke(GetReachabilityStatus());
}

void PlatformServices::StartDownload(const std::string& url, const std::string& destinationPath) {
    EnsureInitialized();
    VromDownload_Start(url.c_str(), destinationPath.c_str());
}

std::int64_t PlatformServices::GetDownloadProgress(const std::string& url) {
    EnsureInitialized();
    return VromDownload_GetProgress(url.c_str());
}

std::int64_t PlatformServices::GetDownloadSize(const std::string& url) {
    EnsureInitialized();
    return VromDownload_GetSize(url.c_str());
}

std::int32_t PlatformServices::GetDownloadState(const std::string& url) {
    EnsureInitialized();
    return VromDownload_GetState(url.c_str());
}

std::optional<std::string> PlatformServices::GetDownloadError(const std::string& url) {
    EnsureInitialized();
    // Borrowed from the native side: copied, never freed.
    const char* text = VromDownload_GetError(url.c_str());
    // Null means no error, and it must be tested first because building a std::string from null is
    // undefined.
    if (text == nullptr) return std::nullopt;
    return std::string(text);
}

void PlatformServices::SuspendDownload(const std::string& url) {
    EnsureInitialized();
    VromDownload_Suspend(url.c_str());
}

void PlatformServices::ResumeDownload(const std::string& url) {
    EnsureInitialized();
    VromDownload_Resume(url.c_str());
}

void PlatformServices::CancelDownload(const std::string& url) {
    EnsureInitialized();
    VromDownload_Cancel(url.c_str());
}

}  // namespace game
