#pragma once

#include <string>

namespace platform {

// The plug-in framework's application life-cycle hooks: extension points that
// plug-ins override; the shared instance only logs the launch and declines URLs.
class FerrowPluginCustomization {
public:
    // Made on the first call, once even under concurrent first calls.
    [[nodiscard]] static FerrowPluginCustomization& sharedFerrowPluginCustomization();

    // Writes "didFinishLaunchingWithOptions" to the system log.
    void didFinishLaunchingWithOptions();
    // Always false: the hook handles no URL.
    [[nodiscard]] bool openURL(const std::string& url, const std::string& sourceApplication);
    void willResignActive() {}
    void didEnterBackground() {}
    void willEnterForground() {}
    void didBecomeActive() {}
    void didReceiveLocalNotification() {}
    void willTerminate() {}

private:
    FerrowPluginCustomization() = default;
};

}  // namespace platform
