#pragma once

#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/TreeDataNode.h"

namespace game {

// Reads indentation tree text into a TreeDataNode tree. One line is
// "<indent><key>: <value>"; the indent is spaces and dashes, two to a level, and
// a dash starts a list item. A key line followed by deeper lines becomes a map,
// or a list when the first deeper line is an item. Blank lines, lines starting
// with '#', and lines whose key would be empty are ignored.
class TreeDataReader {
public:
    // A value that reads as an empty list.
    static constexpr std::string_view kEmptyListMarker = "[]";
    // Deeper nesting is refused with FormatException rather than recursing on.
    static constexpr int kMaxDepth = 256;

    explicit TreeDataReader(std::istream& source);

    // reading
    // Every line of the source into a Map root. The nodes' own errors pass on: a
    // dash item under a map, a key line straight under a list, a repeated key.
    [[nodiscard]] std::unique_ptr<TreeDataNode> ReadAll();
    // The lines at `level` or deeper into parent.
    void ReadChildren(TreeDataNode& parent, int level);

    // lines
    // The next line that is not ignored, at or after the current line plus
    // `offset`, without consuming it; false when none is left.
    bool PeekLine(int offset, int& level, std::string& key, std::string& value, bool& item, bool& emptyList) const;
    // Consumes the line PeekLine(0, ...) reports.
    void Advance();
    [[nodiscard]] bool IsIgnoredLine(std::string_view line) const;

private:
    struct Line {
        int level = 0;
        std::string key;
        std::string value;
        bool item = false;
        bool emptyList = false;
    };
    // Index of the next line that is not ignored at or after `from`, or the count.
    [[nodiscard]] std::size_t NextLineIndex(std::size_t from) const;
    bool Peek(Line& line) const { return PeekLine(0, line.level, line.key, line.value, line.item, line.emptyList); }
    // Length of the leading run of spaces and dashes.
    [[nodiscard]] static std::size_t LeadingRun(std::string_view line);

    std::istream* source;
    std::vector<std::string> lines;
    int current = 0;
    int indentUnit = 2;
};

}  // namespace game
