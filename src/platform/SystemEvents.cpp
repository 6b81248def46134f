#include "platform/SystemEvents.h"

namespace platform {

SystemEvents::SystemEvents(Callback callback) : resumeCallback(callback) {
    foregroundObserver = NotificationCenter::AddObserver(NotificationCenter::kWillEnterForeground, [this] { Resumed(); });
    backgroundObserver = NotificationCenter::AddObserver(NotificationCenter::kDidEnterBackground, [this] { Suspended(); });
}

SystemEvents::~SystemEvents() {
    NotificationCenter::RemoveObserver(foregroundObserver);
    NotificationCenter::RemoveObserver(backgroundObserver);
}

void SystemEvents::Suspended() const {
    if (resumeCallback != nullptr) resumeCallback(true);
}

void SystemEvents::Resumed() const {
    if (resumeCallback != nullptr) resumeCallback(false);
}

}  // namespace platform
