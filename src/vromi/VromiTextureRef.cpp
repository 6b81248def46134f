#include "vromi/VromiTextureRef.h"

#include <algorithm>

#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"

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

engine::Texture2D* VromiTextureRef::LoadTexture(const std::string& contentPath) {
    return dynamic_cast<engine::Texture2D*>(ContentLoader::Load(contentPath + std::string(TextureSuffix),
                                                                engine::TypeRegistry::Find<engine::Texture2D>(),
                                                                ContentLoader::get_LoadingMode()));
}

}  // namespace game
