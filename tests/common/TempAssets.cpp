/*
 * Gives a test an empty assets tree of its own under the system's temporary folder and hands that
 * path to a TempDataFolder for as long as the object lives. Loaded resources are dropped at both
 * ends, so that neither earlier assets nor this tree's are served from memory to the wrong test.
 * The write helpers fill the tree, creating folders as needed.
 */
#include "common/TempAssets.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "common/ProjectPaths.h"
#include "engine/Resources.h"

TempAssets::TempAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "marksman-assets-XXXXXX").string();
    // mkdtemp writes the finished name into its argument, so it gets a writable, null-terminated
    // buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot create a temporary assets folder");
    path = buffer.data();
    std::filesystem::create_directories(std::filesystem::path(path) / "Resources");
    ForgetLoaded();
    dataFolder = std::make_unique<TempDataFolder>(path);
}

TempAssets::~TempAssets() {
    ForgetLoaded();
    // The data folder is let go before its tree is deleted. The removal reports through an error
    // code, because an exception must not leave a destructor.
    dataFolder.reset();
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

void TempAssets::Write(std::string_view relativePath, std::string_view contents) const {
    // The path must be relative: joining an absolute one would discard the temporary root.
    const std::filesystem::path file = std::filesystem::path(path) / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void TempAssets::WriteResource(std::string_view resourcePath, std::string_view contents) const {
    // "GameData/Items" becomes Resources/GameData/Items.xml, so callers leave out both the root
    // and the extension.
    Write("Resources/" + std::string(resourcePath) + ".xml", contents);
}

// Stops at the first language that cannot be opened, so after a false result the English text may
// already have been copied.
bool TempAssets::CopyShippedTexts() const {
    for (const char* language : {"en", "fr"}) {
        std::ifstream file(ShippedAssetsDir() + "/Resources/Text/" + language + ".xml");
        if (!file) return false;
        std::stringstream text;
        text << file.rdbuf();
        WriteResource(std::string("Text/") + language, text.str());
    }
    return true;
}

void TempAssets::ForgetLoaded() { engine::Resources::UnloadAll(); }
