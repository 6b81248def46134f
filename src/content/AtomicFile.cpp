/*
 * Replaces and reads whole files, reporting failures as engine::IOException. Write fills a
 * neighbouring ".writing" file, closes it and renames it over the target.
 */
#include "content/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Exceptions.h"

namespace game {

namespace fs = std::filesystem;

void AtomicFile::Write(const std::string& path, std::string_view bytes) {
    std::error_code error;
    const fs::path target(path);
    // A failure here is not checked, as opening the temporary file then fails and is reported
    // below.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    const fs::path temporary = target.string() + ".writing";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so that a full disk shows in the stream state tested
        // next.
        file.flush();
        if (!file) {
            file.close();
            fs::remove(temporary, error);
            throw engine::IOException("Cannot write '" + path + "'");
        }
    }
    // Lets a read-only target be replaced. For a target that does not exist yet this fails
    // harmlessly, and rename overwrites the error.
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, error);
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        throw engine::IOException("Cannot replace '" + path + "'");
    }
}

std::string AtomicFile::ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw engine::IOException("Cannot open '" + path + "' for reading");
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw engine::IOException("Cannot read '" + path + "'");
    return bytes;
}

}  // namespace game
