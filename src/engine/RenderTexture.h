#pragma once

#include "engine/Texture.h"
#include "engine/TextureFormat.h"

namespace engine {

// A texture that cameras and blits draw into. Without a device it is a sized
// object with a created flag; what was drawn into it is recorded by Graphics
// and the cameras, not kept as pixels. Registered "engine.RenderTexture".
class RenderTexture : public Texture {
public:
    // ArgumentException for a size below 1.
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTexture() override;

    // layout; the size can change only while the texture is not created
    // (InvalidOperationException otherwise, as the engine refuses it)
    void set_width(int value);
    void set_height(int value);
    [[nodiscard]] int get_depth() const { return depth; }
    void set_depth(int value) { depth = value; }
    [[nodiscard]] RenderTextureFormat get_format() const { return format; }
    [[nodiscard]] bool get_useMipMap() const { return useMipMap; }
    void set_useMipMap(bool value) { useMipMap = value; }
    [[nodiscard]] bool get_isPowerOfTwo() const { return isPowerOfTwo; }
    void set_isPowerOfTwo(bool value) { isPowerOfTwo = value; }

    // device lifetime
    // Makes the texture on the device; true (also when it already exists).
    bool Create();
    [[nodiscard]] bool IsCreated() const { return created; }
    // Frees the device copy; the object stays usable and can be created again.
    void Release() { created = false; }
    void DiscardContents() {}

    // The texture drawing goes to (null: the screen).
    [[nodiscard]] static RenderTexture* get_active();
    static void set_active(RenderTexture* value);

private:
    static const bool registered;

    int depth;
    RenderTextureFormat format;
    bool created = false;
    bool useMipMap = false;
    bool isPowerOfTwo = false;
};

}  // namespace engine
