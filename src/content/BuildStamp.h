#pragma once

#include <string>

namespace game {

// A two-line text file in the streaming assets that describes the build.
class BuildStamp {
public:
    static constexpr const char* kFileName = "buildstamp.txt";

    [[nodiscard]] static std::string GetPath();
    // Creates or replaces the file with the two lines.
    static void Write(const std::string& first, const std::string& second);
    // Both lines, empty where the file has none or cannot be read.
    static void Read(std::string& first, std::string& second);

    BuildStamp() = delete;
};

}  // namespace game
