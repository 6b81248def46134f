#include "content/ContentLoader.h"

#include <filesystem>

#include "engine/Resources.h"
#include "storage/FileLocations.h"

namespace game {

namespace {
bool initialized = false;
int loadingMode = ContentLoader::kUndecided;
}  // namespace

void ContentLoader::DetectLoadingMode() {
    std::error_code error;
    const bool marker = std::filesystem::exists(FileLocations::get_BundleModeMarkerPath(), error);
    SetLoadingMode(marker ? kAssetBundles : kBuiltInResources);
}

void ContentLoader::SetLoadingMode(int mode) {
    if (loadingMode == kUndecided) loadingMode = mode;
}

void ContentLoader::ResetLoadingMode() { loadingMode = kUndecided; }

void ContentLoader::Initialize(const std::function<void()>& completed) {
    (void)get_LoadingMode();
    initialized = true;
    if (completed) completed();
}

bool ContentLoader::get_IsInitialized() { return initialized; }

int ContentLoader::get_LoadingMode() {
    if (loadingMode == kUndecided) DetectLoadingMode();
    return loadingMode;
}

void ContentLoader::Reset() { initialized = false; }

bool ContentLoader::IsEntryReady(std::string_view) { return get_LoadingMode() == kBuiltInResources; }

engine::Object* ContentLoader::Load(std::string_view path, const engine::TypeInfo* type, int) {
    engine::Object* object = engine::Resources::Load(path);
    if (object == nullptr || type == nullptr) return object;
    const engine::TypeInfo* actual = engine::TypeRegistry::Find(typeid(*object));
    return actual != nullptr && actual->IsSubclassOf(*type) ? object : nullptr;
}

}  // namespace game
