#include "content/BundleEntry.h"

#include <algorithm>
#include <filesystem>

#include "content/ContentRequestManager.h"
#include "core/CompositeFormat.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/Ref.h"
#include "engine/Debug.h"
#include "storage/FileLocations.h"

namespace game {

void BundleEntry::BuildUrl() {
    const FormatArg args[] = {std::string(), ContentKindName(get_Kind()), get_Name(), FormatVersion()};
    std::string text = FileLocations::JoinUrl(get_BaseUrl(), CompositeFormat::Format(kBundlePathFormat, args)) +
                       FileLocations::get_BundleExtension();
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
    engine::AssetBundle* bundle = engine::AssetBundle::CreateFromFile(get_LocalPath());
    if (bundle == nullptr) {
        loadedCallbacks.clear();
        set_Asset({});
        return false;
    }
    set_Bundle(bundle);
    RaiseLoaded();
    return true;
}

bool BundleEntry::Release(bool unloadAll) {
    if (!ContentEntry::Release(unloadAll)) return false;
    if (engine::AssetBundle* bundle = get_Bundle()) bundle->Unload(unloadAll);
    set_Asset({});
    return true;
}

engine::AssetBundle* BundleEntry::get_Bundle() const {
    const auto* bundle = std::any_cast<engine::Ref<engine::AssetBundle>>(&get_Asset());
    return bundle != nullptr ? bundle->get() : nullptr;
}

void BundleEntry::set_Bundle(engine::AssetBundle* bundle) {
    if (bundle == nullptr)
        set_Asset({});
    else
        set_Asset(engine::Ref<engine::AssetBundle>(bundle));
}

}  // namespace game
