#include "common/TempDataFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "Libraries/VromAnalytics.h"
#include "content/ContentLoader.h"
#include "content/ContentRequestManager.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/LocalWebHost.h"
#include "engine/PlayerPrefs.h"
#include "platform/KeychainWrapper.h"
#include "services/HttpRequest.h"
#include "storage/FileLocations.h"

namespace {

// The root the shipped content server's folder answers for in tests over the shipped assets.
constexpr const char* kServedContentRoot = "http://content-server.invalid/";

}  // namespace

TempDataFolder::TempDataFolder(const std::string& assetsFolder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "marksman-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot create a temporary data folder");
    path = buffer.data();

    engine::Application::Reset();
    engine::ApplicationSettings settings;
    settings.dataFolder = path;
    // Without a given assets folder the test sees none: the default, "assets" under the
    // working directory, would find the shipped assets when run from the project's root.
    settings.assetsFolder = assetsFolder.empty() ? path + "/assets" : assetsFolder;
    engine::Application::Configure(settings);
    // The content loader decides its mode from the assets folder once: this folder decides it afresh.
    game::ContentLoader::ResetLoadingMode();
    engine::PlayerPrefs::Reload();
    platform::KeychainWrapper::sharedInstance().SetKey(kTestKeychainKey);
    // Assets that ship a content server's folder are served as the shipped phone serves them:
    // their catalogue copy runs the content loader in asset-bundle mode, which needs the server.
    const std::filesystem::path served = std::filesystem::path(settings.assetsFolder) / "ContentServer";
    std::error_code missing;
    if (!assetsFolder.empty() && std::filesystem::is_directory(served, missing)) {
        engine::LocalWebHost::Register(kServedContentRoot, served.lexically_normal().string(),
                                       game::HttpRequest::kExpectedServer);
        game::FileLocations::set_ContentServerUrl(kServedContentRoot);
        game::ContentRequestManager::RefreshServerRoot();
        servesContent = true;
    }
}

TempDataFolder::~TempDataFolder() {
    if (servesContent) {
        engine::LocalWebHost::Unregister(kServedContentRoot);
        game::FileLocations::set_ContentServerUrl("");
        game::ContentRequestManager::RefreshServerRoot();
    }
    // The analytics client records and submits on its own thread into the current data folder: it
    // ends (its records written) while that is still this folder, not the default one.
    VromAnalytics_Shutdown();
    // Logging started while this folder was the application's writes its log file into it: it
    // ends with it, and the next test's logging starts again in that test's folder.
    game::LogManager::ShutdownIfInitialized();
    platform::KeychainWrapper::sharedInstance().SetKey(std::nullopt);
    engine::PlayerPrefs::Reload();
    engine::Application::Reset();
    // A mode this folder's assets decided does not outlive them.
    game::ContentLoader::ResetLoadingMode();
    std::error_code error;
    std::filesystem::remove_all(path, error);
}
