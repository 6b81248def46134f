/*
 * Converts between tree nodes and indentation text. Load, Parse and Read all end in one
 * TreeDataReader, with Load first turning marked UTF-16 bytes into UTF-8. Writing appends to one
 * shared buffer while WriteNode recurses, and the dash flag travels down the calls until a line is
 * written that can carry it.
 */
#include "core/TreeDataText.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/TreeDataReader.h"
#include "core/Utf8.h"
#include "engine/Exceptions.h"

namespace game {

namespace {

// UTF-16 bytes after the mark to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    auto unitAt = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::string out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t code = unitAt(i);
        // The extra bound makes sure a whole second unit exists; a high surrogate at the very end
        // falls to the branch below and becomes U+FFFD.
        if (code >= 0xD800 && code <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00, for example, gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The low
                // unit is then skipped so that it is not decoded again.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                code = 0xFFFD;
            }
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}

std::string DecodeFileText(const std::string& bytes) {
    const std::string_view view(bytes);
    if (view.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
    if (view.starts_with("\xFF\xFE")) return Utf16ToUtf8(view.substr(2), false);
    if (view.starts_with("\xFE\xFF")) return Utf16ToUtf8(view.substr(2), true);
    return bytes;
}

void Indent(std::string& buffer, int depth, bool dash, int unit) {
    // Counts down, so k == 2 is the second column from the end: with a unit of 2, depth 2 gives "
    // - ", where the reader finds level 2 and an item. At depth 0 nothing is written, dash or not.
    for (int k = unit * depth; k >= 1; --k) buffer += k == 2 && dash ? '-' : ' ';
}

void AppendScalarLine(std::string& buffer, std::string_view key, std::string_view value) {
    std::string_view format = TreeDataText::kScalarLineFormat;
    // Goes over the format, not the result, so a key or value that itself contains "{1}" is copied
    // as it stands.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            buffer += key;
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            buffer += value;
            i += 2;
        } else {
            buffer += format[i];
        }
    }
}

}  // namespace

std::unique_ptr<TreeDataNode> TreeDataText::Parse(std::string_view text) {
    std::istringstream reader{std::string(text)};
    return Read(reader);
}

std::unique_ptr<TreeDataNode> TreeDataText::Load(const std::string& path) {
    std::error_code error;
    // The error_code overload reports failure by returning false instead of throwing, so a
    // directory or an unreachable path ends here too.
    if (!std::filesystem::is_regular_file(path, error))
        throw engine::FileNotFoundException("Could not find file '" + path + "'");
    std::ifstream file(path, std::ios::binary);
    if (!file) throw engine::IOException("Could not open file '" + path + "'");
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw engine::IOException("Could not read file '" + path + "'");
    return Parse(DecodeFileText(bytes));
}

std::unique_ptr<TreeDataNode> TreeDataText::Read(std::istream& reader) {
    TreeDataReader treeReader(reader);
    return treeReader.ReadAll();
}

std::optional<std::string> TreeDataText::ToText(const TreeDataNode* node) {
    if (node == nullptr) return std::nullopt;
    std::string buffer;
    WriteNode(buffer, {}, node, 0, false, 2, true);
    return buffer;
}

void TreeDataText::WriteNode(std::string& buffer, std::string_view key, const TreeDataNode* node, int depth,
                             bool dash, int unit, bool root) {
    if (node == nullptr) return;
    switch (node->get_Kind()) {
        case TreeDataNodeKind::Null:
            return;
        case TreeDataNodeKind::Scalar:
            Indent(buffer, depth, dash, unit);
            AppendScalarLine(buffer, key, node->get_Value().value_or(std::string()));
            buffer += '\n';
            return;
        case TreeDataNodeKind::Map: {
            if (!key.empty()) {
                Indent(buffer, depth, dash, unit);
                buffer += key;
                buffer += kKeyLineSuffix;
                buffer += '\n';
                // The key's own line took the dash; its entries start below it without one.
                dash = false;
            } else if (root) {
                // Cancels the depth + 1 below, so the top entries start in column 0.
                depth = -1;
            }
            bool first = true;
            for (const TreeDataNode::Entry& entry : node->GetEntries()) {
                WriteNode(buffer, entry.key, entry.node.get(), depth + 1, first && dash, unit, false);
                first = false;
            }
            return;
        }
        case TreeDataNodeKind::List: {
            Indent(buffer, depth, dash, unit);
            buffer += key;
            buffer += kKeyLineSuffix;
            if (node->get_Count() == 0) {
                buffer += kEmptyListMarker;
                buffer += '\n';
                return;
            }
            buffer += '\n';
            for (const auto& item : node->GetItems()) {
                const bool isMap = item != nullptr && item->get_Kind() == TreeDataNodeKind::Map;
                // An unkeyed map writes no line of its own and adds one to the depth for its
                // entries, so passing depth here puts them one level under the list's key, like
                // other items.
                WriteNode(buffer, {}, item.get(), isMap ? depth : depth + 1, true, unit, false);
            }
            return;
        }
    }
}

}  // namespace game
