#pragma once

#include "engine/Object.h"
#include "engine/TextureFormat.h"
#include "engine/Vector2.h"

namespace engine {

// The base of images a material can sample: a size in pixels and sampling
// state. Nothing is uploaded anywhere; the state is what the game reads back.
// Textures are assets: whoever creates one owns it.
class Texture : public Object {
public:
    ~Texture() override;

    // size in pixels
    [[nodiscard]] int get_width() const { return width; }
    [[nodiscard]] int get_height() const { return height; }
    // The size of one pixel in texture coordinates: (1 / width, 1 / height).
    [[nodiscard]] Vector2 get_texelSize() const {
        return Vector2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    }

    // sampling
    [[nodiscard]] FilterMode get_filterMode() const { return filterMode; }
    void set_filterMode(FilterMode value) { filterMode = value; }
    [[nodiscard]] TextureWrapMode get_wrapMode() const { return wrapMode; }
    void set_wrapMode(TextureWrapMode value) { wrapMode = value; }
    [[nodiscard]] int get_anisoLevel() const { return anisoLevel; }
    void set_anisoLevel(int value) { anisoLevel = value; }
    // Added to the mip level the sampler picks: below 0 sharper, above 0 blurrier.
    [[nodiscard]] float get_mipMapBias() const { return mipMapBias; }
    void set_mipMapBias(float value) { mipMapBias = value; }

protected:
    Texture() = default;
    Texture(int width, int height) : width(width), height(height) {}
    void SetSize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
    }

private:
    static const bool registered;

    int width = 0;
    int height = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int anisoLevel = 1;
    float mipMapBias = 0.0f;
};

}  // namespace engine
