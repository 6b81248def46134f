#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/MulticastEvent.h"

namespace game {

// The game's face of the native system-events plug-in: the application's
// suspend/resume event and three device answers. Calls the native entry points
// on every platform. The first use of any member registers the suspend/resume
// callback with the native side (once per process); a game that never touches
// this class receives no such calls.
class PlatformSystemEvents {
public:
    using SuspendResumeEvent = MulticastEvent<bool>;

    // suspend and resume: true = went to the background, false = came back
    // The event starts with one no-op handler, so raising it never finds it empty.
    static SuspendResumeEvent::HandlerId add_SuspendResume(SuspendResumeEvent::Handler handler);
    static void remove_SuspendResume(SuspendResumeEvent::HandlerId id);
    [[nodiscard]] static SuspendResumeEvent& get_SuspendResume();
    // The native side's report.
    static void OnSuspendResume(bool suspended);

    // device answers
    // No value on a system without the advertising-identifier manager.
    [[nodiscard]] static std::optional<bool> IsAdTrackingEnabled();
    [[nodiscard]] static std::optional<std::string> GetAdvertisingId();
    [[nodiscard]] static std::optional<std::string> GetVendorId();

    PlatformSystemEvents() = delete;

private:
    static void EnsureInitialized();
};

}  // namespace game
