#pragma once

#include <string>
#include <vector>

namespace engine {

// Writes files of the asset bundle container (AssetBundleFormat.h).
class AssetBundleWriter {
public:
    struct Entry {
        std::string name;      // unique, not empty, at most 65535 bytes
        std::string typeName;  // the registered engine type ("engine.Texture2D")
        std::string bytes;     // the asset file's bytes, as AssetDecoder reads them
    };

    // Writes the entries, in order, to the file: to a temporary file beside it
    // that then replaces it, so a reader never sees half a bundle. With compress,
    // each asset is stored zlib-compressed unless that does not make it smaller.
    // ArgumentException for a bad entry (empty, duplicate or over-long name or
    // type, too many or too large assets); IOException when the file cannot be
    // written (the old file, if any, is left as it was).
    static void Write(const std::string& path, const std::vector<Entry>& entries, bool compress);
};

}  // namespace engine
