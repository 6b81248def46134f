/*
 * Keeps one process-wide table of 32 layer names and turns names into layer numbers and bit masks.
 * Lookups and renames share that table, and IsBuiltIn decides which slots may change.
 */
#include "engine/LayerMask.h"

#include <array>

#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

constexpr int kLayerCount = 32;

// Must list the same layers that Names() fills in, or a built-in name could be changed or cleared.
bool IsBuiltIn(int layer) {
    return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

std::array<std::string, kLayerCount>& Names() {
    static std::array<std::string, kLayerCount> names = [] {
        std::array<std::string, kLayerCount> table;
        table[0] = "Default";
        table[1] = "TransparentFX";
        table[2] = "Ignore Raycast";
        table[4] = "Water";
        table[5] = "UI";
        return table;
    }();
    return names;
}

// A serialised mask reads as {"value": bits}.
const bool registered = [] {
    TypeRegistry::Register<LayerMask>("engine.LayerMask").Field("value", &LayerMask::value);
    return true;
}();

}  // namespace

int LayerMask::NameToLayer(std::string_view layerName) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // unnamed layer.
    if (layerName.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (names[layer] == layerName) return layer;
    return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    // "Default" and "UI" give 1 << 0 | 1 << 5, which is 33.
    for (std::string_view name : layerNames)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount)
        throw ArgumentException("layer " + std::to_string(layer) + " is outside 0-31");
    if (IsBuiltIn(layer)) {
        // Setting a built-in layer to the name it already has is accepted and changes nothing.
        if (name == Names()[layer]) return;
        throw ArgumentException("layer " + std::to_string(layer) + " is the built-in layer '" + Names()[layer] +
                                "' and cannot be renamed");
    }
    Names()[layer] = std::move(name);
}

void LayerMask::ResetLayerNames() {
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (!IsBuiltIn(layer)) Names()[layer].clear();
}

}  // namespace engine
