/*
 * Stores two lines of text in a fixed file under the streaming assets and reads them back; Write
 * throws when it fails, while Read leaves empty strings.
 */
#include "content/BuildStamp.h"

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Exceptions.h"

namespace game {

std::string BuildStamp::GetPath() { return engine::Application::get_streamingAssetsPath() + "/" + kFileName; }

void BuildStamp::Write(const std::string& first, const std::string& second) {
    const std::string path = GetPath();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // Binary mode keeps '\n' as one byte on Windows too.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << first << '\n' << second << '\n';
    if (!file) throw engine::IOException("cannot write the build stamp " + path);
}

void BuildStamp::Read(std::string& first, std::string& second) {
    // Cleared before the file is opened, so the early return leaves no old values.
    first.clear();
    second.clear();
    std::ifstream file(GetPath(), std::ios::binary);
    if (!file) return;
    const auto readLine = [&file](std::string& line) {
        if (!std::getline(file, line)) line.clear();
        // Accepts files with CRLF line ends: "a\r" becomes "a".
        if (!line.empty() && line.back() == '\r') line.pop_back();
    };
    readLine(first);
    readLine(second);
}

}  // namespace game
