#include "content/BundleEntry.h"

#include <algorithm>
#include <filesystem>

#include "content/ContentRequestManager.h"
#include "core/CompositeFormat.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "storage/FileLocations.h"

namespace game {

void BundleEntry::BuildUrl() {
    const FormatArg args[] = {WithSlash(get_BaseUrl()), ContentKindName(get_Kind()), get_Name(), FormatVersion()};
    std::string text = CompositeFormat::Format(kBundlePathFormat, args) + FileLocations::get_BundleExtension();
    std::replace(text.begin(), text.end(), '\\', '/');
    set_Url(std::move(text));
}

void BundleEntry::BuildLocalPath() {
    if (get_Shipped()) {
        const std::string folder = (std::filesystem::path(engine::Application::get_streamingAssetsPath()) /
                                    std::string(ContentKindName(get_Kind())))
                                       .string();
        const FormatArg args[] = {folder, get_Name()};
        SetLocalFile(CompositeFormat::Format(kShippedPathFormat, args));
        return;
    }
    const FormatArg args[] = {WithSlash(ContentRequestManager::CacheFolder()), ContentKindName(get_Kind()),
                              get_Name(), FormatVersion()};
    SetLocalFile(CompositeFormat::Format(kCachedPathFormat, args));
}

bool BundleEntry::BeginLoad(LoadedCallback onLoaded) {
    if (!ContentEntry::BeginLoad(std::move(onLoaded))) return false;
    loadedCallbacks.clear();
    engine::Debug::LogError("Bundle '" + get_Name() + "' cannot be opened: this engine has no asset bundles");
    return false;
}

}  // namespace game
