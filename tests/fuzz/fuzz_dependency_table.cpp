// The bundle dependency table's two files. The input is split into the
// dependency file and the names file at the offset its first two bytes give;
// the third byte's low bit repairs both frame headers' size and CRC first.
// The reader logs what it refuses and never throws for file contents.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/FuzzInput.h"
#include "content/BundleDependencyTable.h"

using game::BundleDependencyTable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t split = std::min<std::size_t>(data[0] | (data[1] << 8), size - 3);
    std::vector<std::uint8_t> dependencies(data + 3, data + 3 + split);
    std::vector<std::uint8_t> names(data + 3 + split, data + size);
    if ((data[2] & 1) != 0) {
        fuzz::RepairFramedHeader(dependencies);
        fuzz::RepairFramedHeader(names);
    }
    const std::string folder = fuzz::TempFolder() + "/table";
    std::filesystem::create_directories(folder);
    fuzz::WriteFile(BundleDependencyTable::GetDependencyPath(folder), dependencies);
    fuzz::WriteFile(BundleDependencyTable::GetNamesPath(folder), names);
    BundleDependencyTable table;
    (void)table.LoadFromFolder(folder);
    // Lookups over whatever was read stay inside the tables.
    for (const auto& [asset, bundles] : table.get_BundlesOfAsset()) {
        const std::string assetName = table.GetName(asset);
        for (const std::string& bundle : table.GetBundlesOfAsset(assetName))
            (void)table.GetBundleDependencies(assetName, bundle);
    }
    return 0;
}
