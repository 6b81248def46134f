#include "vromi/VromiTextureRef.h"

#include <algorithm>

#include "content/ContentStore.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "presentation/DeviceResourceCache.h"

namespace game {

namespace {

// The form scenes and prefabs give a widget's texture reference.
[[maybe_unused]] const bool registered = [] {
    engine::TypeRegistry::Register<VromiTextureRef>("VromiTextureRef")
        .Field("texture", &VromiTextureRef::texture)
        .Field("uvRect", &VromiTextureRef::uvRect)
        .Field("path", &VromiTextureRef::path)
        .Field("frameObject", &VromiTextureRef::frameObject);
    return true;
}();

}  // namespace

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
    DeviceResourceEntry* entry = AcquireTexture(path);
    if (record == nullptr || entry == nullptr) return;
    // A missing atlas leaves the frame without a texture; the resource loader has logged it.
    record->atlasTexture = dynamic_cast<engine::Texture2D*>(entry->get_Asset());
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

void VromiTextureRef::Restore() {
    if (path.empty() || frameRecord != nullptr || ContentStore::get_Instance() == nullptr) return;
    try {
        if (texture.get() == nullptr)
            Load({});
        else
            frameRecord = LoadRecord(path);
    } catch (const engine::KeyNotFoundException& error) {
        engine::Debug::LogWarning("The texture reference to '" + path + "' finds no frame record: " + error.what());
    }
}

std::shared_ptr<VromiAtlasFrame> VromiTextureRef::LoadRecord(const std::string& contentPath) {
    // The typed record cache when atlas frames are registered there (an unknown
    // folder of theirs is a KeyNotFoundException), the content index otherwise.
    return ContentStore::TryLoad<VromiAtlasFrame>(contentPath);
}

DeviceResourceEntry* VromiTextureRef::AcquireTexture(const std::string& contentPath) {
    // The cache's resolver drops a file extension; naming one keeps the dots of the
    // content path in the resource name.
    return DeviceResourceCache::Acquire(contentPath + std::string(TextureSuffix) + ".png");
}

}  // namespace game
