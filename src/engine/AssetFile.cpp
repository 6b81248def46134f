#include "engine/AssetFile.h"

#include <fstream>
#include <iterator>

#include "engine/Exceptions.h"

namespace engine {

bool AssetFile::TryReadAll(const std::filesystem::path& path, std::string& contents) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string AssetFile::ReadAll(const std::filesystem::path& path) {
    std::string contents;
    if (!TryReadAll(path, contents)) throw IOException("cannot read file '" + path.string() + "'");
    return contents;
}

}  // namespace engine
