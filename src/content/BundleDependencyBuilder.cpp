/*
 * Derives asset locations and load orders from built bundle files and enters them in a dependency
 * table. Fill reads the bundle indexes first, then records which bundle holds what, then parses
 * the prefabs for references to assets in other bundles. The direct dependencies found this way go
 * to the table, which expands them into full load orders. The order of the given files matters,
 * because the first holder of a shared asset becomes the dependency.
 */
#include "content/BundleDependencyBuilder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "content/AssetBundleLoader.h"
#include "content/BundleDependencyTable.h"
#include "engine/AssetBundleFormat.h"
#include "engine/Exceptions.h"

namespace game {

namespace {

struct BundleFile {
    std::string name;
    std::string path;
    engine::AssetBundleIndex index;
};

// Every {"asset": path} value in a document.
void CollectAssetReferences(const nlohmann::json& node, std::set<std::string>& references) {
    if (node.is_object()) {
        // Only an object whose single member is a string named "asset" counts; with a second
        // member it is treated as ordinary data. The contains test must precede the access,
        // because indexing a const object with an absent key is undefined.
        if (node.size() == 1 && node.contains("asset") && node["asset"].is_string())
            references.insert(node["asset"].get<std::string>());
        // Also runs for a reference just recorded, where it ends at once because a string has no
        // children.
        for (const auto& item : node.items()) CollectAssetReferences(item.value(), references);
    } else if (node.is_array()) {
        for (const auto& item : node) CollectAssetReferences(item, references);
    }
}

}  // namespace

// Uses the first extension in the loader's list for the type; other types keep the bare entry
// name.
std::string BundleDependencyBuilder::TableAssetName(const engine::AssetBundleIndexEntry& entry) {
    if (entry.typeName == "engine.GameObject") return entry.name + AssetBundleLoader::kPrefabExtensions[0];
    if (entry.typeName == "engine.Texture2D") return entry.name + AssetBundleLoader::kTextureExtensions[0];
    return entry.name;
}

// Indexes are read before the table is touched. A prefab that is not JSON throws later, when
// assets are already in the table but the dependencies are not.
void BundleDependencyBuilder::Fill(BundleDependencyTable& table, const std::vector<std::string>& bundleFiles) {
    std::vector<BundleFile> bundles;
    for (const std::string& path : bundleFiles)
        bundles.push_back({std::filesystem::path(path).filename().string(), path,
                           engine::AssetBundleFormat::ReadIndex(path)});

    // The bundles holding each entry name, in the order given.
    std::map<std::string, std::vector<std::string>> holders;
    for (const BundleFile& bundle : bundles)
        for (const engine::AssetBundleIndexEntry& entry : bundle.index.entries) {
            table.AddBundleOfAsset(TableAssetName(entry), bundle.name);
            // Keyed by the bare entry name, without the table's extension, because references in
            // prefabs are looked up in that form.
            holders[entry.name].push_back(bundle.name);
        }

    // Direct dependencies: the first other holder of each referenced asset.
    std::map<std::string, std::vector<std::string>> direct;
    for (const BundleFile& bundle : bundles) {
        // A set, so repeated references count once and are handled in sorted order, which makes
        // the dependency order repeatable.
        std::set<std::string> references;
        for (const engine::AssetBundleIndexEntry& entry : bundle.index.entries) {
            if (entry.typeName != "engine.GameObject") continue;
            const std::string bytes = engine::AssetBundleFormat::ReadAsset(bundle.path, entry);
            // With exceptions switched off, bad input gives a discarded value, which is turned
            // into an error naming the bundle and prefab.
            const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
            if (document.is_discarded())
                throw engine::FormatException("asset bundle '" + bundle.path + "', prefab '" + entry.name +
                                              "' is not JSON");
            CollectAssetReferences(document, references);
        }
        // Creates the bundle's list even when it stays empty, so a bundle without dependencies
        // still gets a load order holding itself.
        std::vector<std::string>& needs = direct[bundle.name];
        for (const std::string& reference : references) {
            auto found = holders.find(reference);
            // A reference that no given bundle holds adds no dependency and is not an error.
            if (found == holders.end()) continue;
            const std::vector<std::string>& owners = found->second;
            // A bundle holding its own copy needs no other, even if another holder comes first in
            // the list.
            if (std::find(owners.begin(), owners.end(), bundle.name) != owners.end()) continue;
            if (std::find(needs.begin(), needs.end(), owners.front()) == needs.end()) needs.push_back(owners.front());
        }
    }

    // Each bundle's load order: what it needs, deepest first, then itself.
    for (const BundleFile& bundle : bundles) direct.try_emplace(bundle.name);
    table.SetDependencyGraph(direct);
}

}  // namespace game
