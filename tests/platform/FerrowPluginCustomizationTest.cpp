/*
 * Checks that the plugin hooks are one shared instance even when several threads ask first, and
 * what the launch and URL hooks do.
 */
#include "platform/FerrowPluginCustomization.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/SystemLog.h"

using platform::FerrowPluginCustomization;

namespace {

TEST(FerrowPluginCustomization, ConcurrentFirstCallsShareOneInstance) {
    // Each thread writes only its own element and the vector is not resized, so no lock is needed;
    // the joins come before the elements are read.
    std::vector<FerrowPluginCustomization*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &FerrowPluginCustomization::sharedFerrowPluginCustomization(); });
    for (std::thread& thread : threads) thread.join();
    for (FerrowPluginCustomization* instance : seen) EXPECT_EQ(instance, seen.front());
}

TEST(FerrowPluginCustomization, LogsTheLaunchAndDeclinesUrls) {
    std::vector<std::string> lines;
    const int listener = platform::SystemLog::AddListener([&](const std::string& line) { lines.push_back(line); });
    FerrowPluginCustomization& hooks = FerrowPluginCustomization::sharedFerrowPluginCustomization();
    hooks.didFinishLaunchingWithOptions();
    // The listener captures the local vector by reference, so it has to go before the test
    // returns.
    platform::SystemLog::RemoveListener(listener);
    EXPECT_EQ(lines, (std::vector<std::string>{"didFinishLaunchingWithOptions"}));
    EXPECT_FALSE(hooks.openURL("marksman://x", "com.example"));
}

}  // namespace
