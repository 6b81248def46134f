/*
 * Turns indented text into a tree in two passes: the whole input is first cut into lines, then a
 * recursive descent consumes them through one shared cursor, current. The recursion peeks at a
 * line, takes it and peeks again, since only the following line's depth tells whether a key holds
 * a value or children. Ignored lines are skipped inside the peek, so the recursion sees content
 * lines alone.
 */
#include "core/TreeDataReader.h"

#include <iterator>

#include "engine/Exceptions.h"

namespace game {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Lines end at "\n", "\r" or "\r\n"; a final terminator opens no further line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text, start, i - start);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text, start);
    return lines;
}

}  // namespace

TreeDataReader::TreeDataReader(std::istream& input) : source(&input) {}

std::unique_ptr<TreeDataNode> TreeDataReader::ReadAll() {
    const std::string text((std::istreambuf_iterator<char>(*source)), std::istreambuf_iterator<char>());
    lines = SplitLines(text);
    current = 0;
    auto root = std::make_unique<TreeDataNode>(TreeDataNodeKind::Map);
    ReadChildren(*root, 0);
    return root;
}

void TreeDataReader::ReadChildren(TreeDataNode& parent, int level) {
    // Once a dash line has started an item, later lines of this call without a
    // dash add their keys to that item.
    TreeDataNode* currentItem = nullptr;
    Line line;
    if (!Peek(line) || line.level < level) return;
    for (;;) {
        Advance();
        // For "- a: 1", "  b: 2", "- a: 3" at one level, the first dash opens an item, b joins it
        // because currentItem is still set, and the second dash opens another item.
        if (line.item) currentItem = parent.AddItem(std::make_unique<TreeDataNode>(TreeDataNodeKind::Map));
        TreeDataNode& owner = currentItem != nullptr ? *currentItem : parent;
        TreeDataNode* node = owner.SetChild(line.key, std::make_unique<TreeDataNode>());
        Line next;
        if (!Peek(next) || next.level <= level) {
            if (line.emptyList) {
                node->SetKind(TreeDataNodeKind::List);
            } else {
                node->SetKind(TreeDataNodeKind::Scalar);
                node->set_Value(line.value);
            }
        } else {
            // Checked before recursing, so the recursion from ReadAll stops at level 256. The line
            // number in the message counts from 1 and includes ignored lines.
            if (level + 1 > kMaxDepth)
                throw engine::FormatException("Tree text nests deeper than " + std::to_string(kMaxDepth) +
                                              " levels at line " + std::to_string(NextLineIndex(current) + 1));
            // The first deeper line alone decides the kind; an empty-list marker on the key's own
            // line has no effect once children follow.
            node->SetKind(next.item ? TreeDataNodeKind::List : TreeDataNodeKind::Map);
            ReadChildren(*node, level + 1);
        }
        if (!Peek(line) || line.level < level) return;
    }
}

std::size_t TreeDataReader::LeadingRun(std::string_view line) {
    std::size_t run = 0;
    while (run < line.size() && (line[run] == ' ' || line[run] == '-')) ++run;
    return run;
}

bool TreeDataReader::IsIgnoredLine(std::string_view line) const {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') return true;
    // A colon right after the indent means an empty key, as in "  : 5". A line without a colon
    // gives npos, which never equals the run, so it is kept.
    return line.find(':') == LeadingRun(line);
}

std::size_t TreeDataReader::NextLineIndex(std::size_t from) const {
    while (from < lines.size() && IsIgnoredLine(lines[from])) ++from;
    return from;
}

bool TreeDataReader::PeekLine(int offset, int& level, std::string& key, std::string& value, bool& item,
                              bool& emptyList) const {
    const std::size_t found = NextLineIndex(static_cast<std::size_t>(current + offset));
    if (found >= lines.size()) return false;
    const std::string_view line = lines[found];
    const std::size_t run = LeadingRun(line);
    // Integer division rounds odd indents down: a run of 3 is level 1, while "  - x: 1" has a run
    // of 4 and so level 2. A tab ends the run.
    level = static_cast<int>(run) / indentUnit;
    item = line.substr(0, run).find('-') != std::string_view::npos;
    emptyList = false;
    // Only the first colon splits, so "a: b:c" has the key a and the value b:c.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        key = Trim(line);
        value.clear();
    } else {
        key = line.substr(run, colon - run);
        value = Trim(line.substr(colon + 1));
        emptyList = colon + 1 < line.size() && value == kEmptyListMarker;
    }
    return true;
}

void TreeDataReader::Advance() {
    const std::size_t found = NextLineIndex(static_cast<std::size_t>(current));
    current = static_cast<int>(found < lines.size() ? found + 1 : lines.size());
}

}  // namespace game
