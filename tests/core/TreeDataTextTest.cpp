/*
 * Checks the indented text format of TreeDataText and the TreeDataNode tree it is read into and
 * written from. Parsing is compared through Describe, which prints a tree on one line with its
 * node kinds visible. Further tests write trees back to text, load files in several encodings and
 * refuse nesting that is too deep. The last group works on nodes directly: changing kind, adding,
 * looking up and clearing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/TempDataFolder.h"
#include "core/TreeDataNode.h"
#include "core/TreeDataReader.h"
#include "core/TreeDataText.h"
#include "engine/Exceptions.h"

namespace {

using game::TreeDataNode;
using game::TreeDataNodeKind;
using game::TreeDataReader;
using game::TreeDataText;

// A compact picture of a tree: {"key": ..., ...} for maps, [..., ...] for
// lists, 'text' for scalars (~ for a null value), null for Null nodes and
// none for null list items.
std::string Describe(const TreeDataNode* node) {
    if (node == nullptr) return "none";
    switch (node->get_Kind()) {
        case TreeDataNodeKind::Null: return "null";
        // A scalar without a value prints as ~ and one with empty text as two quotes, so the two
        // stay distinct in an expected string.
        case TreeDataNodeKind::Scalar: return node->get_Value() ? "'" + *node->get_Value() + "'" : "~";
        case TreeDataNodeKind::Map: {
            std::string text = "{";
            for (const auto& entry : node->GetEntries()) {
                // The opening brace is one character, so a longer text means an entry is already
                // there and a comma is due.
                if (text.size() > 1) text += ", ";
                text += "\"" + entry.key + "\": " + Describe(entry.node.get());
            }
            return text + "}";
        }
        case TreeDataNodeKind::List: {
            std::string text = "[";
            for (const auto& item : node->GetItems()) {
                if (text.size() > 1) text += ", ";
                text += Describe(item.get());
            }
            return text + "]";
        }
    }
    // Reached only if the kind is none of the four handled above.
    return "?";
}

TEST(TreeDataText, ParseBuildsTheTreeTheIndentationDescribes) {
    // Two spaces make a level and an odd one is dropped: three spaces count as level 1, one as
    // level 0. A line belongs to the nearest earlier line with a lower level, so after b at four
    // spaces, c at two is still a child of a. The [] marker gives an empty list only when no
    // deeper lines follow.
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"empty text", "", "{}"},
        {"scalar and map", "a: 1\nb:\n  c: 2", R"({"a": '1', "b": {"c": '2'}})"},
        {"list of maps", "list:\n- x: 1\n  y: 2\n- x: 3", R"({"list": [{"x": '1', "y": '2'}, {"x": '3'}]})"},
        {"deeper line drops the value", "a: 5\n  b: 6", R"({"a": {"b": '6'}})"},
        {"key keeps spaces before the colon", "key  : v", R"({"key  ": 'v'})"},
        {"dash belongs to the leading run", "l:\n  -5: x", R"({"l": [{"5": 'x'}]})"},
        {"line without colon", "  hello world", R"({"hello world": ''})"},
        {"dash line without colon", "l:\n- item", R"({"l": [{"- item": ''}]})"},
        {"ignored lines", ": x\n\n   \n# note\n  # indented note\na: 1", R"({"a": '1'})"},
        {"three spaces are level 1", "a:\n   b: 1", R"({"a": {"b": '1'}})"},
        {"one space is level 0", "a:\n b: 1", R"({"a": '', "b": '1'})"},
        {"depth against the level read", "a:\n    b: 1\n  c: 2", R"({"a": {"b": '1', "c": '2'}})"},
        {"empty list marker", "a: []\nb:[]\nc: [] ", R"({"a": [], "b": [], "c": []})"},
        {"marker ignored before deeper lines", "a: []\n  b: 1", R"({"a": {"b": '1'}})"},
        {"value trimmed, first colon splits", "url:   http://host:80/x  ", R"({"url": 'http://host:80/x'})"},
        {"line endings", "a: 1\r\nb: 2\rc: 3\n", R"({"a": '1', "b": '2', "c": '3'})"},
        {"back out of nesting", "a:\n  b:\n    c: 1\nd: 2", R"({"a": {"b": {"c": '1'}}, "d": '2'})"},
        {"nested list in item", "l:\n- m:\n  - n: 1\n  o: 2",
         R"({"l": [{"m": [{"n": '1'}], "o": '2'}]})"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto root = TreeDataText::Parse(test.text);
        ASSERT_NE(root, nullptr);
        // The root is a map even for empty text, so callers can look up keys without checking the
        // kind first.
        EXPECT_EQ(root->get_Kind(), TreeDataNodeKind::Map);
        EXPECT_EQ(Describe(root.get()), test.expected);
    }
}

TEST(TreeDataText, ParseRejectsTextTheTreeCannotHold) {
    // The three texts fail for different reasons: a repeated key in one map, a list item at the
    // top where the root is already a map, and a list item under m, which x has already made a
    // map.
    EXPECT_THROW((void)TreeDataText::Parse("a: 1\na: 2"), engine::ArgumentException);
    EXPECT_THROW((void)TreeDataText::Parse("- x: 1"), engine::InvalidOperationException);
    EXPECT_THROW((void)TreeDataText::Parse("m:\n  x: 1\n- y: 2"), engine::InvalidOperationException);
}

std::string Staircase(int levels) {
    std::string text;
    // Line i is indented by 2 * i spaces, so it nests inside the line before it. Three levels give
    // k: at 0, 2 and 4 spaces.
    for (int i = 0; i < levels; ++i) text += std::string(2 * static_cast<std::size_t>(i), ' ') + "k:\n";
    return text;
}

TEST(TreeDataText, ParseRefusesNestingPastTheLimit) {
    // kMaxDepth + 1 lines nest kMaxDepth levels below the root's entries.
    const auto deepest = TreeDataText::Parse(Staircase(TreeDataReader::kMaxDepth + 1));
    std::string path = "k";
    // One key for the root's entry and kMaxDepth more below it, which matches the kMaxDepth + 1
    // lines of the text.
    for (int i = 0; i < TreeDataReader::kMaxDepth; ++i) path += "/k";
    const TreeDataNode* leaf = deepest->GetByPath(path);
    ASSERT_NE(leaf, nullptr);
    // The last line has nothing deeper under it, so it ends as a scalar and not as a map.
    EXPECT_EQ(leaf->get_Kind(), TreeDataNodeKind::Scalar);

    // Both texts fail with the same message. The first line past the limit, 258, stops the parse,
    // however many lines follow it.
    for (const int levels : {TreeDataReader::kMaxDepth + 2, 1000}) {
        SCOPED_TRACE(levels);
        try {
            (void)TreeDataText::Parse(Staircase(levels));
            // Reached only when Parse returns normally. The failure does not end the test, so the
            // other length is still tried.
            ADD_FAILURE() << "no error";
        } catch (const engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find("deeper than 256 levels at line 258"), std::string::npos)
                << error.what();
        }
    }
}

TEST(TreeDataText, ToTextWritesWhatParseReadsBack) {
    // The texts must already be in the form the writer uses, since they are compared character by
    // character. List items sit at the indent of their key, a map inside an item is indented by
    // two more levels, and an empty scalar keeps the space after its colon, as in the last text.
    const std::string texts[] = {
        "a: 1\nb:\n  c: 2\n",
        "list:\n- x: 1\n  y: 2\n- x: 3\n",
        "empty: []\nafter: v\n",
        "l:\n- m:\n    x: 1\n  y: 2\n",
        "outer:\n  inner:\n  - a: \n    b: spaced value\n  tail: t\n",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        const auto tree = TreeDataText::Parse(text);
        const auto written = TreeDataText::ToText(tree.get());
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(*written, text);
        // Parsing once more shows that the written text also means the same tree.
        EXPECT_EQ(Describe(TreeDataText::Parse(*written).get()), Describe(tree.get()));
    }
}

TEST(TreeDataText, ListsOfScalarsAndListsAreWrittenWithEmptyKeysThatDoNotReadBack) {
    TreeDataNode root(TreeDataNodeKind::Map);
    TreeDataNode* scalars = root.SetChild("s", std::make_unique<TreeDataNode>(TreeDataNodeKind::List));
    // Text items have no key of their own, unlike the maps that Parse puts into lists.
    scalars->AddItem(std::make_unique<TreeDataNode>("v"));
    TreeDataNode* lists = root.SetChild("l", std::make_unique<TreeDataNode>(TreeDataNodeKind::List));
    lists->AddItem(std::make_unique<TreeDataNode>(TreeDataNodeKind::List));

    const auto written = TreeDataText::ToText(&root);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, "s:\n- : v\nl:\n- : []\n");
    // A line whose key is empty is skipped when read, so "- : v" and "- : []" vanish. With nothing
    // left under them, s and l come back as empty scalars.
    EXPECT_EQ(Describe(TreeDataText::Parse(*written).get()), R"({"s": '', "l": ''})");
}

TEST(TreeDataText, ToTextSkipsNullNodes) {
    EXPECT_FALSE(TreeDataText::ToText(nullptr).has_value());
    TreeDataNode root(TreeDataNodeKind::Map);
    // A node made without arguments is of kind Null and is left out together with its key. The
    // null item in the list below is dropped in the same way.
    root.SetChild("gone", std::make_unique<TreeDataNode>());
    TreeDataNode* list = root.SetChild("l", std::make_unique<TreeDataNode>(TreeDataNodeKind::List));
    list->AddItem(nullptr);
    // AddItem returns the node it has just added, so the map can be filled after the list has
    // taken ownership.
    list->AddItem(std::make_unique<TreeDataNode>(TreeDataNodeKind::Map))->SetChild("x", std::string("1"));
    root.SetChild("kept", std::string("yes"));
    EXPECT_EQ(TreeDataText::ToText(&root).value(), "l:\n- x: 1\nkept: yes\n");
}

TEST(TreeDataText, LoadReadsUtf8AndUtf16ByByteOrderMark) {
    TempDataFolder folder;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        const std::string path = folder.get_path() + "/" + name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before Load opens it. Binary mode keeps line ends from being changed.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    // The length is given because the text contains zero bytes, at which a string built from the
    // literal alone would end. The literal is split after the mark because the letter a is a hex
    // digit and would be read as part of the escape.
    const std::string utf16le("\xFF\xFE" "a\0:\0 \0\xE9\0\n\0", 12);
    const std::string utf16be("\xFE\xFF" "\0a\0:\0 \0\xE9\0\n", 12);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"plain.txt", "a: \xC3\xA9\n"},
        {"bom8.txt", "\xEF\xBB\xBF" "a: \xC3\xA9\n"},
        {"le.txt", utf16le},
        {"be.txt", utf16be},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto root = TreeDataText::Load(write(test.name, test.bytes));
        // The four files hold the same character, as C3 A9 in UTF-8 or E9 in UTF-16. All must come
        // out as UTF-8, with the byte order mark not becoming part of the key.
        EXPECT_EQ(root->GetChildValue("a"), std::optional<std::string>("\xC3\xA9"));
    }
    EXPECT_THROW((void)TreeDataText::Load(folder.get_path() + "/missing.txt"), engine::FileNotFoundException);
}

TEST(TreeDataText, ReadTakesAnyStream) {
    std::istringstream stream("a:\n  b: 1\n");
    EXPECT_EQ(Describe(TreeDataText::Read(stream).get()), R"({"a": {"b": '1'}})");
}

TEST(TreeDataNode, SetKindChangesOnlyToAnotherValidKind) {
    // The codes 0 to 3 stand for Null, Scalar, Map and List. Any change away from Scalar drops the
    // value, while the same kind or a code outside the range, such as 7 or -1, leaves the node as
    // it was.
    const struct {
        const char* name;
        TreeDataNodeKind from;
        int to;
        TreeDataNodeKind expectedKind;
        bool valueKept;
    } cases[] = {
        {"scalar to map", TreeDataNodeKind::Scalar, 2, TreeDataNodeKind::Map, false},
        {"scalar to list", TreeDataNodeKind::Scalar, 3, TreeDataNodeKind::List, false},
        {"scalar to null", TreeDataNodeKind::Scalar, 0, TreeDataNodeKind::Null, false},
        {"map to scalar keeps a set value", TreeDataNodeKind::Map, 1, TreeDataNodeKind::Scalar, true},
        {"same kind", TreeDataNodeKind::Scalar, 1, TreeDataNodeKind::Scalar, true},
        {"code 7", TreeDataNodeKind::Scalar, 7, TreeDataNodeKind::Scalar, true},
        {"code -1", TreeDataNodeKind::Scalar, -1, TreeDataNodeKind::Scalar, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TreeDataNode node(test.from);
        // Setting a value does not change the kind, so the map row holds one too and shows that it
        // survives the change to Scalar.
        node.set_Value("v");
        node.SetKind(test.to);
        EXPECT_EQ(node.get_Kind(), test.expectedKind);
        EXPECT_EQ(node.get_Value().has_value(), test.valueKept);
        EXPECT_EQ(node.get_Count(), 0);
    }
}

TEST(TreeDataNode, AddingToTheWrongKindThrowsAndRepeatedKeysAreRefused) {
    TreeDataNode scalar(std::string("x"));
    TreeDataNode map(TreeDataNodeKind::Map);
    TreeDataNode list(TreeDataNodeKind::List);
    EXPECT_THROW(scalar.AddItem(std::make_unique<TreeDataNode>()), engine::InvalidOperationException);
    EXPECT_THROW(map.AddItem(std::make_unique<TreeDataNode>()), engine::InvalidOperationException);
    EXPECT_THROW(list.SetChild("k", std::make_unique<TreeDataNode>()), engine::InvalidOperationException);
    EXPECT_THROW(list.SetChild("k", std::string("v")), engine::InvalidOperationException);
    // An empty key is refused for a node but accepted for a string, as the call further down
    // shows.
    EXPECT_THROW(map.SetChild("", std::make_unique<TreeDataNode>()), engine::InvalidOperationException);

    map.SetChild("k", std::string("v"));
    EXPECT_THROW(map.SetChild("k", std::string("w")), engine::ArgumentException);
    EXPECT_THROW(map.SetChild("k", std::make_unique<TreeDataNode>()), engine::ArgumentException);
    map.SetChild("", std::string("empty key accepted"));
    // The entries are k and the empty key. The refused repeats added nothing and left the first
    // value in place.
    EXPECT_EQ(map.get_Count(), 2);
    EXPECT_EQ(map.GetChildValue("k"), std::optional<std::string>("v"));

    list.AddItem(nullptr);
    // A null item counts as an entry. GetItem also gives null for an index out of range, so the
    // count is what tells the two apart.
    EXPECT_EQ(list.get_Count(), 1);
    EXPECT_EQ(list.GetItem(0), nullptr);
}

TEST(TreeDataNode, LookupsAnswerNullOutsideTheirKindAndRange) {
    const auto root = TreeDataText::Parse("a:\n  b: 1\nl:\n- x: 2\n");
    const TreeDataNode* list = root->GetChild("l");
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->GetItem(0), nullptr);
    EXPECT_EQ(list->GetItem(-1), nullptr);
    // The count is one past the last index, the first value that must give null.
    EXPECT_EQ(list->GetItem(list->get_Count()), nullptr);
    EXPECT_EQ(root->GetItem(0), nullptr);
    EXPECT_EQ(list->GetChild("x"), nullptr);
    EXPECT_EQ(root->GetChild(""), nullptr);
    EXPECT_EQ(root->get_Item("a"), root->GetChild("a"));
    EXPECT_FALSE(root->GetChildValue("missing").has_value());
    EXPECT_FALSE(root->GetChildValue("a").has_value());  // a map holds no value

    // A path is followed key by key through maps. An empty part, as in a//b, /a or a/, matches
    // nothing, a scalar such as b has no children to go on to, and a list item cannot be reached
    // by its number.
    const struct {
        const char* path;
        const char* expected;
    } paths[] = {
        {"a/b", "'1'"}, {"a", R"({"b": '1'})"}, {"a//b", "none"}, {"/a", "none"}, {"a/", "none"},
        {"", "none"},   {"a/b/c", "none"},      {"l/0", "none"},  {"x", "none"},
    };
    for (const auto& test : paths) {
        SCOPED_TRACE(test.path);
        EXPECT_EQ(Describe(root->GetByPath(test.path)), test.expected);
    }
    // The static form takes the start node as an argument and accepts null, which a member call
    // could not.
    EXPECT_EQ(TreeDataNode::GetByPath(nullptr, "a"), nullptr);
}

TEST(TreeDataNode, ClearEmptiesTheNodeButKeepsItsKind) {
    auto root = TreeDataText::Parse("a: 1\nb: 2\n");
    // The root is a map but is given a value as well, so that Clear is seen to remove both the
    // entries and the value.
    root->set_Value("v");
    root->Clear();
    EXPECT_EQ(root->get_Kind(), TreeDataNodeKind::Map);
    EXPECT_EQ(root->get_Count(), 0);
    EXPECT_FALSE(root->get_Value().has_value());
    EXPECT_EQ(root->GetChild("a"), nullptr);
    // The key is free again after Clear. Had the old entry stayed, this would throw for a repeated
    // key.
    root->SetChild("a", std::string("again"));
    EXPECT_EQ(Describe(root.get()), R"({"a": 'again'})");
}

}  // namespace
