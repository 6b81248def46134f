/*
 * Keeps the lightmap list in one function-local static, created on first use; the setter replaces
 * its contents.
 */
#include "engine/LightmapSettings.h"

namespace engine {

namespace {
std::vector<LightmapData>& Slots() {
    static std::vector<LightmapData> slots;
    return slots;
}
}  // namespace

const std::vector<LightmapData>& LightmapSettings::get_lightmaps() { return Slots(); }

void LightmapSettings::set_lightmaps(std::vector<LightmapData> value) { Slots() = std::move(value); }

}  // namespace engine
