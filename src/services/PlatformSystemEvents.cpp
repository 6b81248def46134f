/*
 * Passes native suspend and resume reports to the handlers of one shared event and turns three
 * native device answers into optionals. A report goes through NativeSuspendResume to
 * OnSuspendResume and then to the handlers. Each public member first runs EnsureInitialized, which
 * fills the event and registers the callback once.
 */
#include "services/PlatformSystemEvents.h"

#include "Libraries/VromSystemEvents.h"

namespace game {

namespace {

PlatformSystemEvents::SuspendResumeEvent& Event() {
    static PlatformSystemEvents::SuspendResumeEvent event;
    return event;
}

void NativeSuspendResume(bool suspended) { PlatformSystemEvents::OnSuspendResume(suspended); }

// Borrowed from the native side: copied, never freed.
std::optional<std::string> Copy(const char* text) {
    if (text == nullptr) return std::nullopt;
    return std::string(text);
}

}  // namespace

void PlatformSystemEvents::EnsureInitialized() {
    // Uses Event() directly: get_SuspendResume would call back into this initialiser while it is
    // still running, which is undefined behaviour.
    static const bool initialized = [] {
        Event().Add([](bool) {});
        VromSys_SetSuspendResumeCallback(&NativeSuspendResume);
        return true;
    }();
    static_cast<void>(initialized);
}

PlatformSystemEvents::SuspendResumeEvent::HandlerId PlatformSystemEvents::add_SuspendResume(
    SuspendResumeEvent::Handler handler) {
    EnsureInitialized();
    return Event().Add(std::move(handler));
}

void PlatformSystemEvents::remove_SuspendResume(SuspendResumeEvent::HandlerId id) {
    EnsureInitialized();
    Event().Remove(id);
}

PlatformSystemEvents::SuspendResumeEvent& PlatformSystemEvents::get_SuspendResume() {
    EnsureInitialized();
    return Event();
}

void PlatformSystemEvents::OnSuspendResume(bool suspended) {
    EnsureInitialized();
    Event().Invoke(suspended);
}

std::optional<bool> PlatformSystemEvents::IsAdTrackingEnabled() {
    EnsureInitialized();
    // The native answer has three outcomes: 1 is yes, 0 is no, and any other number, such as -1,
    // gives no value.
    switch (VromSys_IsAdTrackingEnabled()) {
        case 1: return true;
        case 0: return false;
        default: return std::nullopt;
    }
}

std::optional<std::string> PlatformSystemEvents::GetAdvertisingId() {
    EnsureInitialized();
    return Copy(VromSys_GetAdvertisingId());
}

std::optional<std::string> PlatformSystemEvents::GetVendorId() {
    EnsureInitialized();
    return Copy(VromSys_GetVendorId());
}

}  // namespace game
