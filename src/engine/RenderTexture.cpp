/*
 * Guards the size of a render texture and keeps the one that is active for drawing. The created
 * flag decides whether the size may change: Create sets it, Release clears it, and both size
 * setters test it first. The active texture is shared static state, held in a Ref.
 */
#include "engine/RenderTexture.h"

#include <string>

#include "engine/Exceptions.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

Ref<RenderTexture>& Active() {
    static Ref<RenderTexture> active;
    return active;
}

void CheckSize(int width, int height) {
    if (width < 1 || height < 1)
        throw ArgumentException("RenderTexture: the size " + std::to_string(width) + " x " + std::to_string(height) +
                                " is not a valid texture size");
}

}  // namespace

const bool RenderTexture::registered = [] {
    TypeRegistry::Register<RenderTexture, Texture>("engine.RenderTexture");
    return true;
}();

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(width, height), depth(depth), format(format) {
    // The base already holds the size here; throwing unwinds it, so 0 x 256 leaves no object
    // behind, while 1 x 1 passes.
    CheckSize(width, height);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::set_width(int value) {
    if (created) throw InvalidOperationException("RenderTexture '" + get_name() + "': cannot resize a created texture");
    // Checked before SetSize, so a refused width leaves the old size in place.
    CheckSize(value, get_height());
    SetSize(value, get_height());
}

void RenderTexture::set_height(int value) {
    if (created) throw InvalidOperationException("RenderTexture '" + get_name() + "': cannot resize a created texture");
    CheckSize(get_width(), value);
    SetSize(get_width(), value);
}

bool RenderTexture::Create() {
    created = true;
    return true;
}

RenderTexture* RenderTexture::get_active() {
    return Active().get();
}

void RenderTexture::set_active(RenderTexture* value) {
    Active() = value;
}

}  // namespace engine
