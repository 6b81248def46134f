/*
 * Walks a folder tree, reads the files whose names have a known asset extension into memory, and
 * hands the resulting list to the bundle writer. Visible files of other kinds are only reported by
 * name. Collection ends with a sort, on which both the order in the bundle and the search for
 * clashing names rest.
 */
#include "engine/AssetBundleBuilder.h"

#include <algorithm>
#include <filesystem>

#include "engine/AssetDecoder.h"
#include "engine/AssetFile.h"
#include "engine/Exceptions.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Tests each part of the path, so a file inside a hidden folder counts as hidden too. The path
// must be relative to the collected folder, or a dot in that folder's own location would hide
// everything.
bool IsHidden(const fs::path& relative) {
    for (const fs::path& part : relative)
        if (!part.empty() && part.string().front() == '.') return true;
    return false;
}

}  // namespace

AssetBundleBuilder::Collected AssetBundleBuilder::CollectFolder(const std::string& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw IOException("'" + folder + "' is not a folder");
    Collected collected;
    fs::recursive_directory_iterator it(folder, error), end;
    // On an error the iterator equals end, so without this test an unreadable folder would pass
    // for an empty one.
    if (error) throw IOException("cannot read folder '" + folder + "': " + error.message());
    for (; it != end; it.increment(error)) {
        if (error) throw IOException("cannot read folder '" + folder + "': " + error.message());
        if (!it->is_regular_file(error)) continue;
        const fs::path relative = fs::relative(it->path(), folder, error);
        if (error) throw IOException("cannot read folder '" + folder + "': " + error.message());
        if (IsHidden(relative)) continue;
        const std::string name = relative.generic_string();
        const AssetKind kind = AssetDecoder::KindOfFile(name);
        if (kind == AssetKind::None) {
            collected.skipped.push_back(name);
            continue;
        }
        // For "UI/Popup.prefab.json" the extension is the last 12 of 20 characters, which leaves
        // the name "UI/Popup".
        const std::string_view extension = AssetDecoder::AssetExtension(name);
        collected.entries.push_back({name.substr(0, name.size() - extension.size()),
                                     std::string(AssetDecoder::TypeName(kind)), AssetFile::ReadAll(it->path())});
    }
    std::sort(collected.entries.begin(), collected.entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    std::sort(collected.skipped.begin(), collected.skipped.end());
    // Equal names are neighbours after the sort, so comparing adjacent entries is enough to find a
    // clash.
    const auto twin = std::adjacent_find(collected.entries.begin(), collected.entries.end(),
                                         [](const auto& a, const auto& b) { return a.name == b.name; });
    if (twin != collected.entries.end())
        throw ArgumentException("two files in '" + folder + "' make the asset name '" + twin->name + "'");
    return collected;
}

// When collecting throws, Write is not reached and outFile stays untouched.
AssetBundleBuilder::Collected AssetBundleBuilder::Build(const std::string& folder, const std::string& outFile,
                                                        bool compress) {
    Collected collected = CollectFolder(folder);
    AssetBundleWriter::Write(outFile, collected.entries, compress);
    return collected;
}

}  // namespace engine
