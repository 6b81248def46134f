#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"
#include "vromi/VromiAtlasFrame.h"

namespace game {

class DeviceResourceEntry;

// What a widget draws: a 2D texture and the rectangle of it (texture
// coordinates) that the widget shows. Given directly, or named by the content
// path of an atlas frame record that gives the rectangle and pixel size, with
// the atlas texture loaded beside it. Owned by its widget; releases nothing
// (the texture belongs to whoever loaded it).
class VromiTextureRef {
public:
    // Appended to the frame's content path to name its texture resource.
    static constexpr std::string_view TextureSuffix = "_atlas";

    VromiTextureRef() = default;
    explicit VromiTextureRef(engine::Texture2D* texture) : texture(texture) {}

    // state
    engine::Ref<engine::Texture2D> texture;
    engine::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    std::string path;
    engine::Ref<engine::Object> frameObject;
    std::shared_ptr<VromiAtlasFrame> frameRecord;

    // No texture, the full rectangle, no path, frame object or record.
    void Clear();
    // The record's pixel size for a path with a record; else the texture's size; else (0, 0).
    [[nodiscard]] engine::Vector2 get_Size() const;
    [[nodiscard]] engine::Object* get_FrameObject() const;

    // loading; the callback runs only when the reference changed
    void SetPath(const std::string& newPath, const std::function<void()>& onLoaded);
    // Nothing (and no callback) for an empty path, before the content store is
    // ready, or without a record; a missing atlas texture leaves the frame untextured.
    void Load(const std::function<void()>& onLoaded);
    // Takes everything from the record; without one the reference is cleared
    // (path included). Then the callback, when given.
    void SetFromRecord(std::shared_ptr<VromiAtlasFrame> record, const std::string& newPath,
                       const std::function<void()>& onLoaded);
    // The record loaded again for the path: its rectangle, and the texture held here given to it.
    void Reload();
    // After the fields were read or copied (the frame record is not one of them):
    // a path without a record gets its record again, and a reference without a
    // texture loads everything from it (Load). Nothing before the content store
    // is ready; a path the store does not know is logged and changes nothing.
    void Restore();

    // The atlas frame record at a content path: null when the store is not ready,
    // the path has no folder and name, or nothing is stored there.
    [[nodiscard]] static std::shared_ptr<VromiAtlasFrame> LoadRecord(const std::string& contentPath);
    // The frame's atlas texture resource (content path + TextureSuffix) from the
    // device resource cache, which owns it: one more use per call, never released here.
    [[nodiscard]] static DeviceResourceEntry* AcquireTexture(const std::string& contentPath);
};

}  // namespace game
