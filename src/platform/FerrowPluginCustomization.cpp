#include "platform/FerrowPluginCustomization.h"

#include "platform/SystemLog.h"

namespace platform {

FerrowPluginCustomization& FerrowPluginCustomization::sharedFerrowPluginCustomization() {
    // A function-local static: its initialisation is once-only across threads.
    static FerrowPluginCustomization shared;
    return shared;
}

void FerrowPluginCustomization::didFinishLaunchingWithOptions() { SystemLog::Write("didFinishLaunchingWithOptions"); }

bool FerrowPluginCustomization::openURL(const std::string&, const std::string&) { return false; }

}  // namespace platform
