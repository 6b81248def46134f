#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The content tool behind `datatool`: lists the data-asset classes, writes an
// empty document or a schema for one, validates documents and prints a
// document's records as a table. Exit codes: 0 done, 1 problems found or a
// command failed, 2 a malformed command line.
class DataAssetTool {
public:
    DataAssetTool() = delete;

    // One command line without the program name; results to `out`, problems to `err`.
    [[nodiscard]] static int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
    [[nodiscard]] static std::string Usage();

    // commands
    static int ListClasses(std::ostream& out);
    // A document with one record holding the class's constructor values.
    static int WriteEmpty(std::string_view className, const std::filesystem::path& path, std::ostream& out,
                          std::ostream& err);
    static int WriteSchema(std::string_view className, const std::filesystem::path& path, std::ostream& out,
                           std::ostream& err);
    // Every *.xml below each folder (recursively) and every file named; a missing
    // path is a problem.
    static int Validate(const std::vector<std::filesystem::path>& paths, std::ostream& out, std::ostream& err);
    // One column per registered field (base classes first), one row per record.
    static int Dump(const std::filesystem::path& path, std::ostream& out, std::ostream& err);
    // Runs the whole game-data load over an assets folder: each table with its
    // record count to `out`, every logged warning and error (naming its asset and
    // record) to `err`. Problems found when anything was logged or a table the
    // game needs is empty.
    static int LoadAll(const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err);
};

}  // namespace game
