#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

// Which bundles hold a named asset, and which bundles must be loaded before an
// asset is taken from a given bundle. Asset and bundle names share one string
// table and are referred to by their 16-bit index in it (a name past 32767
// cannot be looked up); the content index uses the same table for its names.
// The build side fills and saves it; the game reads the copy of the current
// content language in the data folder.
//
// Files, both in one folder (the data folder may hold a server's copy, so they
// are read in this format only, every count and length checked against the
// file before use):
//   dependency file: header "MKBD", then two tables (bundles of asset,
//     dependencies of bundle), each u32 count of { i16 key, u16 n, n x i16 }
//   names file: header "MKBN", then u32 count of { u32 length, UTF-8 bytes }
//   header: 4-byte magic, u16 format version, u16 flags (0), u32 payload
//     size, u32 CRC-32 of the payload; all numbers little-endian.
// A missing, truncated or malformed file is logged as an error and reads as an
// empty part of the table. Main thread only.
class BundleDependencyTable {
public:
    using IndexList = std::vector<std::int16_t>;
    using IndexTable = std::map<std::int16_t, IndexList>;
    static constexpr std::uint16_t kFormatVersion = 1;
    static constexpr char kDependencyMagic[4] = {'M', 'K', 'B', 'D'};
    static constexpr char kNamesMagic[4] = {'M', 'K', 'B', 'N'};
    // The engine version stamped as the last name by Save.
    static constexpr const char* kEngineVersion = "engine-layer-1";

    // access
    [[nodiscard]] static BundleDependencyTable& get_Instance();

    // names
    // -1 for an empty name; else the position of the name (first occurrence),
    // appended when it is new.
    [[nodiscard]] int GetIndex(std::string_view name);
    // Empty outside the table.
    [[nodiscard]] std::string GetName(int index) const;

    // lookups: new lists, empty for names the table does not hold; indices
    // outside the name table are skipped
    [[nodiscard]] std::vector<std::string> GetBundlesOfAsset(std::string_view assetName) const;
    // Empty unless the bundle holds the asset.
    [[nodiscard]] std::vector<std::string> GetBundleDependencies(std::string_view assetName,
                                                                 std::string_view bundleName) const;

    // files
    // Without force a table that holds names or assets stays as it is (true).
    // Otherwise reads the folder <data folder>/<content language>. True when
    // names were read and the last is this engine's version.
    bool Load(bool force);
    // Reads the two files of the folder in place of the table; the result as Load's.
    bool LoadFromFolder(const std::string& folder);
    // Stamps the engine version as the last name (unless it is already; an
    // empty table gets none) and writes the two files into
    // <streaming content folder>/<folder>.
    void Save(const std::string& folder);
    // The same into a folder given in full; engine::IOException when a file cannot be written.
    void SaveToFolder(const std::string& folder);
    [[nodiscard]] static std::string GetDependencyPath(const std::string& folder);
    [[nodiscard]] static std::string GetNamesPath(const std::string& folder);

    // build side
    // Appends the bundle to the asset's holders (once; the first is preferred).
    void AddBundleOfAsset(std::string_view assetName, std::string_view bundleName);
    // The bundles to load, in order, before an asset is taken from the bundle.
    void SetBundleDependencies(std::string_view bundleName, const std::vector<std::string>& dependencies);
    // Every bundle of the graph (bundle -> the bundles it needs directly) gets
    // its whole load order: what it needs, deepest first, then itself; each
    // bundle once, so a cycle is loaded once.
    void SetDependencyGraph(const std::map<std::string, std::vector<std::string>>& directDependencies);
    [[nodiscard]] static std::vector<std::string> LoadOrder(
        const std::string& bundleName, const std::map<std::string, std::vector<std::string>>& directDependencies);
    void Clear();

    // state
    [[nodiscard]] const std::vector<std::string>& get_Names() const { return names; }
    [[nodiscard]] const IndexTable& get_BundlesOfAsset() const { return bundlesOfAsset; }
    [[nodiscard]] const IndexTable& get_DependenciesOfBundle() const { return dependenciesOfBundle; }
    [[nodiscard]] static std::string get_EngineVersion() { return kEngineVersion; }

private:
    // The 16-bit index of a name, or -1 when it is absent or past the 16-bit range.
    [[nodiscard]] int Find16(std::string_view name) const;
    [[nodiscard]] std::int16_t Require16(std::string_view name);
    [[nodiscard]] std::vector<std::string> NamesOf(const IndexList& indices) const;
    void SetNames(std::vector<std::string> value);

    IndexTable bundlesOfAsset;
    IndexTable dependenciesOfBundle;
    std::vector<std::string> names;
    std::unordered_map<std::string, int> positions;  // first occurrence of each name
};

}  // namespace game
