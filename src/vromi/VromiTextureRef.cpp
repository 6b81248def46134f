#include "vromi/VromiTextureRef.h"

#include <algorithm>

#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/TypeRegistry.h"

namespace game {

void VromiTextureRef::Clear() {
    texture = nullptr;
    uvRect = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    path.clear();
    frameObject = nullptr;
    frameRecord = nullptr;
}

engine::Vector2 VromiTextureRef::get_Size() const {
    if (!path.empty() && frameRecord != nullptr) return {frameRecord->pixelWidth, frameRecord->pixelHeight};
    if (const engine::Texture2D* held = texture.get())
        return {static_cast<float>(held->get_width()), static_cast<float>(held->get_height())};
    return {0.0f, 0.0f};
}

engine::Object* VromiTextureRef::get_FrameObject() const {
    return frameRecord != nullptr ? frameRecord->frameObject.get() : frameObject.get();
}

void VromiTextureRef::SetPath(const std::string& newPath, const std::function<void()>& onLoaded) {
    path = newPath;
    Load(onLoaded);
}

void VromiTextureRef::Load(const std::function<void()>& onLoaded) {
    if (path.empty() || ContentStore::get_Instance() == nullptr) return;
    std::shared_ptr<VromiAtlasFrame> record = LoadRecord(path);
    engine::Texture2D* loaded = LoadTexture(path);
    if (record == nullptr || loaded == nullptr) return;
    record->atlasTexture = loaded;
    SetFromRecord(std::move(record), path, onLoaded);
}

void VromiTextureRef::SetFromRecord(std::shared_ptr<VromiAtlasFrame> record, const std::string& newPath,
                                    const std::function<void()>& onLoaded) {
    path = newPath;
    frameRecord = std::move(record);
    if (frameRecord != nullptr) {
        texture = frameRecord->atlasTexture.get();
        uvRect = frameRecord->get_FrameRect();
        frameObject = frameRecord->frameObject.get();
    } else {
        Clear();
    }
    if (onLoaded) onLoaded();
}

void VromiTextureRef::Reload() {
    if (path.empty() || ContentStore::get_Instance() == nullptr) return;
    std::shared_ptr<VromiAtlasFrame> record = LoadRecord(path);
    if (record == nullptr) return;
    frameRecord = record;
    uvRect = record->get_FrameRect();
    record->atlasTexture = texture.get();
}

std::shared_ptr<VromiAtlasFrame> VromiTextureRef::LoadRecord(const std::string& contentPath) {
    const ContentStore* store = ContentStore::get_Instance();
    if (store == nullptr || contentPath.empty()) return nullptr;
    const std::string folder = ContentStore::GetFolderOfPath(contentPath);
    std::string name = ContentStore::GetNameOfPath(contentPath);
    // Parts past the second are not part of the address.
    if (const auto more = name.find(ContentStore::Separator); more != std::string::npos) name.resize(more);
    if (folder.empty() || name.empty()) return nullptr;
    const int typeIndex = store->FindTypeIndex("VromiAtlasFrame");
    if (typeIndex < 0) return nullptr;
    // An unknown folder of a known type is a KeyNotFoundException, as for every typed record.
    const ContentStore::TypedFolder& records = store->GetTypedFolder(store->GetFolderIndex(typeIndex, folder));
    const auto at = std::find(records.names.begin(), records.names.end(), name);
    if (at == records.names.end()) return nullptr;
    const auto index = static_cast<std::size_t>(at - records.names.begin());
    if (index >= records.records.size()) return nullptr;
    return std::dynamic_pointer_cast<VromiAtlasFrame>(records.records[index]);
}

engine::Texture2D* VromiTextureRef::LoadTexture(const std::string& contentPath) {
    return dynamic_cast<engine::Texture2D*>(ContentLoader::Load(contentPath + std::string(TextureSuffix),
                                                                engine::TypeRegistry::Find<engine::Texture2D>(),
                                                                ContentLoader::get_LoadingMode()));
}

}  // namespace game
