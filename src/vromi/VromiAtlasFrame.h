#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace game {

// The content record of one sprite frame inside a texture atlas, made by the
// editor's atlas import (never edited by hand) and loaded by content path.
// Sizes and corners are in texture coordinates, the pixel size in pixels.
// Registered "VromiAtlasFrame" with its fields by name.
class VromiAtlasFrame : public engine::Object {
public:
    // The import's source selection; the running game never reads it.
    std::string selector;
    // Handed on to the widget's texture reference.
    engine::Ref<engine::Object> frameObject;
    // Comes from the per-device resource cache, not from asset bundles.
    engine::Ref<engine::Texture2D> atlasTexture;
    float frameWidth = 0.0f;
    float frameHeight = 0.0f;
    float frameX = 0.0f;
    float frameY = 0.0f;
    float pixelWidth = 0.0f;
    float pixelHeight = 0.0f;

    // (frameX, frameY, frameWidth, frameHeight).
    [[nodiscard]] engine::Rect get_FrameRect() const { return {frameX, frameY, frameWidth, frameHeight}; }

private:
    static const bool registered;
};

}  // namespace game
