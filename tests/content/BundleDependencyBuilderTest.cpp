/*
 * Writes small asset bundles to disk, lets the builder fill a dependency table from them and
 * checks the load order the table then gives for an asset and its bundle. References between
 * bundles come from prefab JSON: a component field names an asset, and the bundle holding that
 * asset becomes a dependency. The finished table also goes through a save and a load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/AssetBytes.h"
#include "common/EngineFixture.h"
#include "content/BundleDependencyBuilder.h"
#include "content/BundleDependencyTable.h"
#include "engine/AssetBundleWriter.h"
#include "engine/Exceptions.h"

using engine::AssetBundleWriter;
using game::BundleDependencyBuilder;
using game::BundleDependencyTable;
using Names = std::vector<std::string>;

namespace {

namespace fs = std::filesystem;

// A prefab whose one component refers to the assets.
std::string PrefabReferring(const Names& assets) {
    // For Tex/b and Text/c this gives "f0": {"asset": "Tex/b"}, "f1": {"asset": "Text/c"}. Names
    // are inserted without escaping, so they must not contain quotes or backslashes.
    std::string fields;
    for (std::size_t i = 0; i < assets.size(); ++i)
        fields += (i ? ", " : "") + std::string("\"f") + std::to_string(i) + "\": {\"asset\": \"" + assets[i] + "\"}";
    return R"({"objects": [{"id": 1, "name": "P", "components": [{"id": 2, "type": "Some.Behaviour", "fields": {)" +
           fields + "}}]}]}";
}

class BundleDependencyBuilderTest : public EngineFixture {
protected:
    std::string Bundle(const std::string& name, const std::vector<AssetBundleWriter::Entry>& entries) const {
        // The builder receives this full path, while the table knows the bundle by its file name
        // alone, such as A.bundle.
        const std::string path = (fs::path(dataFolder->get_path()) / name).string();
        AssetBundleWriter::Write(path, entries, true);
        return path;
    }
};

TEST_F(BundleDependencyBuilderTest, BundlesLoadTheClosureOfWhatTheirPrefabsReferToDeepestFirstThenThemselves) {
    // A -> B, C; B -> C; C -> A (a cycle); D stands alone and shares an asset with B.
    const Names files = {
        Bundle("A.bundle", {{"Prefabs/a", "engine.GameObject", PrefabReferring({"Tex/b", "Text/c", "Text/own"})},
                            {"Text/own", "engine.TextAsset", "mine"}}),
        Bundle("B.bundle", {{"Tex/b", "engine.Texture2D", PngBytes(1, 1, {}, {})},
                            {"Prefabs/b", "engine.GameObject", PrefabReferring({"Text/c", "Nowhere/x"})},
                            {"Text/shared", "engine.TextAsset", "b"}}),
        Bundle("C.bundle", {{"Text/c", "engine.TextAsset", "c"},
                            {"Prefabs/c", "engine.GameObject", PrefabReferring({"Prefabs/a"})}}),
        Bundle("D.bundle", {{"Text/shared", "engine.TextAsset", "d"}}),
    };
    BundleDependencyTable table;
    // The expected lists match a depth-first walk that enters each bundle once and lists it after
    // its dependencies. From A it enters B, then C, whose way back to A is already taken, giving
    // C, B, A. Text/own lies in A itself and Nowhere/x in no bundle, so neither adds a dependency.
    BundleDependencyBuilder::Fill(table, files);

    // Table keys carry an extension for prefabs and textures (.prefab, .png) that the bundle
    // entries lack, while text assets keep their plain names.
    const struct {
        const char* asset;
        const char* bundle;
        Names dependencies;
    } cases[] = {
        {"Prefabs/a.prefab", "A.bundle", {"C.bundle", "B.bundle", "A.bundle"}},
        {"Tex/b.png", "B.bundle", {"A.bundle", "C.bundle", "B.bundle"}},
        {"Text/c", "C.bundle", {"B.bundle", "A.bundle", "C.bundle"}},
        {"Text/shared", "D.bundle", {"D.bundle"}},
        {"Text/c", "A.bundle", {}},  // A does not hold it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        EXPECT_EQ(table.GetBundleDependencies(c.asset, c.bundle), c.dependencies);
    }
    EXPECT_EQ(table.GetBundlesOfAsset("Prefabs/a.prefab"), Names{"A.bundle"});
    // Holders come in the order of the files passed to Fill, so B precedes D.
    EXPECT_EQ(table.GetBundlesOfAsset("Text/shared"), (Names{"B.bundle", "D.bundle"}));
    EXPECT_TRUE(table.GetBundlesOfAsset("Prefabs/a").empty());

    // What the game reads back is what was built.
    const std::string folder = (fs::path(dataFolder->get_path()) / "Tables").string();
    table.SaveToFolder(folder);
    BundleDependencyTable read;
    EXPECT_TRUE(read.LoadFromFolder(folder));
    EXPECT_EQ(read.GetBundleDependencies("Prefabs/a.prefab", "A.bundle"), (Names{"C.bundle", "B.bundle", "A.bundle"}));
}

TEST_F(BundleDependencyBuilderTest, UnreadableBundlesAndPrefabsStopTheBuild) {
    const std::string broken = Bundle("E.bundle", {{"Prefabs/e", "engine.GameObject", "{not json"}});
    BundleDependencyTable table;
    // The bundle itself can be read; the malformed JSON of its prefab raises the error. A path
    // without a file raises a different exception below.
    EXPECT_THROW(BundleDependencyBuilder::Fill(table, {broken}), engine::FormatException);
    EXPECT_THROW(BundleDependencyBuilder::Fill(table, {broken + ".absent"}), engine::IOException);
}

}  // namespace
