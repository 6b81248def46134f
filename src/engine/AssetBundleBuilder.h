#pragma once

#include <string>
#include <vector>

#include "engine/AssetBundleWriter.h"

namespace engine {

// Builds asset bundles from folders of asset files, as bundletool does.
class AssetBundleBuilder {
public:
    struct Collected {
        // Sorted by name.
        std::vector<AssetBundleWriter::Entry> entries;
        // Files under the folder of no asset kind (AssetDecoder::KindOfFile), relative, sorted.
        std::vector<std::string> skipped;
    };

    // Every asset file below the folder (all depths), named by its path relative
    // to the folder with '/' and without its asset extension, as Resources names
    // them ("UI/Popup" for UI/Popup.prefab.json); its type is the engine type its
    // kind decodes to. Hidden files and folders (leading '.') are left out.
    // IOException when the folder cannot be read or a file cannot be read;
    // ArgumentException when two files give one name ("a.txt" and "a.xml").
    [[nodiscard]] static Collected CollectFolder(const std::string& folder);

    // CollectFolder, then AssetBundleWriter::Write to outFile.
    static Collected Build(const std::string& folder, const std::string& outFile, bool compress);
};

}  // namespace engine
