#pragma once

#include <string>
#include <vector>

namespace engine {
struct AssetBundleIndexEntry;
}

namespace game {

class BundleDependencyTable;

// Build side: fills the bundle dependency table from built bundle files.
//
// A bundle is named by its file name (as the loader finds it in the streaming
// bundle folder). Each asset is entered under its bundle entry name, with the
// loader's extension for its type where the loader has one ("Prefabs/Crate.prefab",
// "Textures/logo.png"), so that the loader takes it as that type. A bundle
// depends on every other bundle that holds an asset its prefabs refer to
// ({"asset": path}), and on their dependencies in turn: its list is that closure,
// deepest first, then the bundle itself, so that the loader has the bundle an
// asset is taken from loaded and counted (cycles end where a bundle repeats).
class BundleDependencyBuilder {
public:
    // Adds every asset and dependency list of the bundles to the table. An asset
    // held by several bundles lists them in the order given. engine::IOException or
    // engine::FormatException (naming the file) for an unreadable bundle or prefab.
    static void Fill(BundleDependencyTable& table, const std::vector<std::string>& bundleFiles);
    // The table name of one bundle entry.
    [[nodiscard]] static std::string TableAssetName(const engine::AssetBundleIndexEntry& entry);
};

}  // namespace game
