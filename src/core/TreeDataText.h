#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/TreeDataNode.h"

namespace game {

// Reading and writing indentation tree text (see TreeDataReader for the format).
// What the writer emits for maps, lists of maps and scalars inside maps reads
// back into the same tree; lists of scalars and lists of lists are written with
// empty keys, which the reader ignores.
class TreeDataText {
public:
    // Ends the key of a map or list line.
    static constexpr std::string_view kKeyLineSuffix = ":";
    // A scalar line: "{0}" the key, "{1}" the value.
    static constexpr std::string_view kScalarLineFormat = "{0}: {1}";
    // Written after the key-line suffix of an empty list; trimmed, it is the
    // reader's marker.
    static constexpr std::string_view kEmptyListMarker = " []";

    // reading (the nodes' and reader's errors pass on)
    [[nodiscard]] static std::unique_ptr<TreeDataNode> Parse(std::string_view text);
    // UTF-8 unless a byte-order mark says UTF-16. FileNotFoundException for a
    // missing file, IOException when it cannot be read.
    [[nodiscard]] static std::unique_ptr<TreeDataNode> Load(const std::string& path);
    [[nodiscard]] static std::unique_ptr<TreeDataNode> Read(std::istream& reader);

    // writing
    // Empty for a null node.
    [[nodiscard]] static std::optional<std::string> ToText(const TreeDataNode* node);
    // Appends `node` written under `key` at `depth` (unit spaces a level). With
    // `dash` the last indent step starts with '-' (a list item's first line); with
    // `root` an unkeyed map's entries stand at `depth` itself. A null node writes
    // nothing.
    static void WriteNode(std::string& buffer, std::string_view key, const TreeDataNode* node, int depth, bool dash,
                          int unit, bool root);

    TreeDataText() = delete;
};

}  // namespace game
