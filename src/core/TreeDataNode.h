#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

enum class TreeDataNodeKind : int {
    Null = 0,
    Scalar = 1,  // one text value
    Map = 2,     // children by key, in insertion order
    List = 3,    // ordered children (null items allowed)
};

// A node of an indentation tree text document: null, a scalar, a map or a list.
// A map or list owns its children. Lookups never throw; adding to the wrong kind
// throws InvalidOperationException. Child pointers stay valid while their parent
// holds them (until Clear, SetKind or the parent's destruction).
class TreeDataNode {
public:
    struct Entry {
        std::string key;
        std::unique_ptr<TreeDataNode> node;
    };
    using Items = std::vector<std::unique_ptr<TreeDataNode>>;
    using Entries = std::vector<Entry>;

    static constexpr const char* kNotAListMessage = "TreeDataNode: items can only be added to a list node";
    static constexpr const char* kNotAMapMessage =
        "TreeDataNode: children can only be added to a map node, under a non-empty key";

    // construction
    TreeDataNode();
    // A null node, then SetKind(kind).
    explicit TreeDataNode(TreeDataNodeKind kind);
    // A scalar holding value.
    explicit TreeDataNode(std::string value);
    ~TreeDataNode();
    TreeDataNode(const TreeDataNode&) = delete;
    TreeDataNode& operator=(const TreeDataNode&) = delete;

    // kind and value
    // A code outside 0-3, or the current kind, changes nothing. Becoming Null drops
    // everything; Scalar drops children and items but keeps the value; Map and List
    // start empty and clear the value.
    void SetKind(int kind);
    void SetKind(TreeDataNodeKind kind) { SetKind(static_cast<int>(kind)); }
    [[nodiscard]] TreeDataNodeKind get_Kind() const { return kind; }
    // Read and replaced whatever the kind; empty (null) while a map or list.
    [[nodiscard]] const std::optional<std::string>& get_Value() const { return value; }
    void set_Value(std::optional<std::string> text) { value = std::move(text); }
    // Items of a list, entries of a map, else 0.
    [[nodiscard]] int get_Count() const;

    // building
    // Appends to a list (a null node is kept as a null item); the added node.
    TreeDataNode* AddItem(std::unique_ptr<TreeDataNode> node);
    // Adds an entry to a map: InvalidOperationException when this is no map or the
    // key is empty, ArgumentException when the key is taken (entries are never
    // replaced). The added node.
    TreeDataNode* SetChild(std::string_view key, std::unique_ptr<TreeDataNode> node);
    // Adds a scalar; as above, except that an empty key is accepted.
    TreeDataNode* SetChild(std::string_view key, std::string scalarValue);
    // Empties value, children and items; the kind stays.
    void Clear();

    // queries (nullptr when absent or of another kind)
    [[nodiscard]] TreeDataNode* GetItem(int index) const;
    [[nodiscard]] TreeDataNode* GetChild(std::string_view key) const;
    [[nodiscard]] TreeDataNode* get_Item(std::string_view key) const { return GetChild(key); }
    // The child's value; empty when there is no such child (or it holds none).
    [[nodiscard]] std::optional<std::string> GetChildValue(std::string_view key) const;
    // Follows "a/b/c" through maps from this node. An empty path, an empty piece
    // ("a//b", "/a", "a/"), a missing step or a step through a non-map gives nullptr.
    [[nodiscard]] TreeDataNode* GetByPath(std::string_view path) const;
    [[nodiscard]] static TreeDataNode* GetByPath(const TreeDataNode* node, std::string_view path);

    // enumeration: empty unless this is a list (items) or a map (entries, in insertion order)
    [[nodiscard]] const Items& GetItems() const;
    [[nodiscard]] const Entries& GetEntries() const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    struct Children {
        Entries entries;
        std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index;
    };

    TreeDataNode* AddEntry(std::string_view key, std::unique_ptr<TreeDataNode> node);

    TreeDataNodeKind kind = TreeDataNodeKind::Null;
    std::optional<std::string> value;
    std::unique_ptr<Children> children;  // only while a map
    std::unique_ptr<Items> items;        // only while a list
};

}  // namespace game
