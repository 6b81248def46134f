#pragma once

#include "platform/NotificationCenter.h"

namespace platform {

// Tells one C callback when the application goes to the background (true) and
// comes back (false), from the notification centre's did-enter-background and
// will-enter-foreground notifications. The observation lasts as long as the object.
class VromSystemEvents {
public:
    using Callback = void (*)(bool suspended);

    // Observes from now on; a null callback observes and calls nothing.
    explicit VromSystemEvents(Callback callback);
    ~VromSystemEvents();
    VromSystemEvents(const VromSystemEvents&) = delete;
    VromSystemEvents& operator=(const VromSystemEvents&) = delete;

    // notification receivers
    void Suspended() const;
    void Resumed() const;


private:
    Callback resumeCallback;
    NotificationCenter::ObserverId backgroundObserver = 0;
    NotificationCenter::ObserverId foregroundObserver = 0;
};

}  // namespace platform
