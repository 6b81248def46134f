#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 layers as bits (bit n: layer n), and the table of layer
// names. Converts to and from int like the engine's mask, so masks combine
// with the usual bit operators.
struct LayerMask {
    int value = 0;

    // construction
    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}    // NOLINT(google-explicit-constructor)
    constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

    // layer names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
    // 5 "UI" are built in; the project names the others.
    // The layer of that name, or -1.
    [[nodiscard]] static int NameToLayer(std::string_view layerName);
    // The mask of the named layers; unknown names are skipped.
    [[nodiscard]] static int GetMask(std::initializer_list<std::string_view> layerNames);
    template <class... Names>
    [[nodiscard]] static int GetMask(const Names&... layerNames) {
        return GetMask({std::string_view(layerNames)...});
    }
    // Names a layer (an empty name unnames it). The built-in layers keep their
    // names; changing one, or a layer outside 0-31, is an ArgumentException.
    static void SetLayerName(int layer, std::string name);
    // Drops every project name, leaving the built-in ones.
    static void ResetLayerNames();
};

}  // namespace engine
