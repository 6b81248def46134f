/*
 * Forwards background and foreground notifications to one plain function pointer, with true for
 * suspended and false for resumed.
 */
#include "platform/SystemEvents.h"

namespace platform {

VromSystemEvents::VromSystemEvents(Callback callback) : resumeCallback(callback) {
    foregroundObserver = NotificationCenter::AddObserver(NotificationCenter::kWillEnterForeground, [this] { Resumed(); });
    backgroundObserver = NotificationCenter::AddObserver(NotificationCenter::kDidEnterBackground, [this] { Suspended(); });
}

VromSystemEvents::~VromSystemEvents() {
    // Both observers capture this, so they must be gone before the object is, or a later
    // notification would call into freed memory.
    NotificationCenter::RemoveObserver(foregroundObserver);
    NotificationCenter::RemoveObserver(backgroundObserver);
}

void VromSystemEvents::Suspended() const {
    if (resumeCallback != nullptr) resumeCallback(true);
}

void VromSystemEvents::Resumed() const {
    if (resumeCallback != nullptr) resumeCallback(false);
}

}  // namespace platform
