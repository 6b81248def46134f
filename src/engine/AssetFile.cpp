/*
 * Reads whole files into strings and judges, from its text alone, whether a path may name a file
 * below a folder. The throwing read is a thin layer over the one that returns false, so both
 * refuse the same files.
 */
#include "engine/AssetFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Exceptions.h"

namespace engine {

bool AssetFile::TryReadAll(const std::filesystem::path& path, std::string& contents) {
    std::error_code error;
    // The error_code form turns a failed lookup into a plain false instead of an exception, and a
    // folder is refused before it is opened.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    try {
        contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        // The stream's buffer reports a failed read (EIO, a file that cannot be read) by throwing.
        contents.clear();
        return false;
    }
    return !in.bad();
}

std::string AssetFile::ReadAll(const std::filesystem::path& path) {
    std::string contents;
    if (!TryReadAll(path, contents)) throw IOException("cannot read file '" + path.string() + "'");
    return contents;
}

bool AssetFile::IsPlainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (const char c : path)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    std::size_t start = 0;
    // With <=, a trailing '/' still yields its empty last segment: "a/" gives "a", then start 2
    // equals the size and "" is refused.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine
