/*
 * Stores a tree whose nodes switch between four kinds, each kind using its own storage. SetKind is
 * where that storage is created and dropped, and the other methods test the kind before
 * dereferencing it. A map keeps its entries in a vector for order and a hash index from key to
 * vector position for lookup, and the two must change together.
 */
#include "core/TreeDataNode.h"

#include "engine/Exceptions.h"

namespace game {

TreeDataNode::TreeDataNode() = default;

TreeDataNode::TreeDataNode(TreeDataNodeKind initialKind) { SetKind(initialKind); }

TreeDataNode::TreeDataNode(std::string scalar) : kind(TreeDataNodeKind::Scalar), value(std::move(scalar)) {}

TreeDataNode::~TreeDataNode() = default;

void TreeDataNode::SetKind(int code) {
    // The unsigned cast rejects negative codes too, as -1 becomes a very large number.
    if (static_cast<unsigned>(code) > 3u) return;
    const auto next = static_cast<TreeDataNodeKind>(code);
    // Without this, setting a map to Map again would replace its children with an empty set.
    if (next == kind) return;
    switch (next) {
        case TreeDataNodeKind::Null:
            children.reset();
            items.reset();
            value.reset();
            break;
        case TreeDataNodeKind::Scalar:
            children.reset();
            items.reset();
            break;
        case TreeDataNodeKind::Map:
            items.reset();
            // `children` is non-null exactly while the kind is Map, and `items` while it is List;
            // code that checks the kind relies on this.
            children = std::make_unique<Children>();
            children->entries.reserve(10);
            value.reset();
            break;
        case TreeDataNodeKind::List:
            children.reset();
            items = std::make_unique<Items>();
            value.reset();
            break;
    }
    kind = next;
}

int TreeDataNode::get_Count() const {
    if (kind == TreeDataNodeKind::List) return static_cast<int>(items->size());
    if (kind == TreeDataNodeKind::Map) return static_cast<int>(children->entries.size());
    return 0;
}

TreeDataNode* TreeDataNode::AddItem(std::unique_ptr<TreeDataNode> node) {
    if (kind != TreeDataNodeKind::List) throw engine::InvalidOperationException(kNotAListMessage);
    items->push_back(std::move(node));
    return items->back().get();
}

// Callers must have checked that this is a map, because `children` is dereferenced unguarded.
TreeDataNode* TreeDataNode::AddEntry(std::string_view key, std::unique_ptr<TreeDataNode> node) {
    if (children->index.find(key) != children->index.end())
        throw engine::ArgumentException("An item with the same key has already been added. Key: " +
                                        std::string(key));
    // The index takes the size before the push, which is the new entry's position: the third entry
    // is stored under 2. Entries are never removed singly, so positions stay right.
    children->index.emplace(std::string(key), children->entries.size());
    children->entries.push_back({std::string(key), std::move(node)});
    return children->entries.back().node.get();
}

TreeDataNode* TreeDataNode::SetChild(std::string_view key, std::unique_ptr<TreeDataNode> node) {
    if (kind != TreeDataNodeKind::Map || key.empty()) throw engine::InvalidOperationException(kNotAMapMessage);
    // A null node is stored too: it takes the key and counts, though GetChild returns nullptr for
    // it.
    return AddEntry(key, std::move(node));
}

TreeDataNode* TreeDataNode::SetChild(std::string_view key, std::string scalarValue) {
    if (kind != TreeDataNodeKind::Map) throw engine::InvalidOperationException(kNotAMapMessage);
    // An entry under an empty key shows up in GetEntries, while GetChild answers nullptr for that
    // key.
    return AddEntry(key, std::make_unique<TreeDataNode>(std::move(scalarValue)));
}

void TreeDataNode::Clear() {
    value.reset();
    if (children != nullptr) {
        children->entries.clear();
        children->index.clear();
    }
    if (items != nullptr) items->clear();
}

TreeDataNode* TreeDataNode::GetItem(int index) const {
    if (kind != TreeDataNodeKind::List || index < 0 || index >= static_cast<int>(items->size())) return nullptr;
    return (*items)[static_cast<std::size_t>(index)].get();
}

TreeDataNode* TreeDataNode::GetChild(std::string_view key) const {
    if (kind != TreeDataNodeKind::Map || key.empty()) return nullptr;
    const auto found = children->index.find(key);
    return found != children->index.end() ? children->entries[found->second].node.get() : nullptr;
}

std::optional<std::string> TreeDataNode::GetChildValue(std::string_view key) const {
    const TreeDataNode* child = GetChild(key);
    return child != nullptr ? child->value : std::nullopt;
}

TreeDataNode* TreeDataNode::GetByPath(std::string_view path) const { return GetByPath(this, path); }

TreeDataNode* TreeDataNode::GetByPath(const TreeDataNode* node, std::string_view path) {
    if (node == nullptr || path.empty()) return nullptr;
    TreeDataNode* step = nullptr;
    for (;;) {
        const std::size_t slash = path.find('/');
        // For "a/b" the first pass looks up "a" and leaves "b"; the second finds no slash, so the
        // whole rest is the last key. For "a/" the rest is empty, which GetChild refuses.
        step = node->GetChild(path.substr(0, slash));
        if (step == nullptr || slash == std::string_view::npos) return step;
        path.remove_prefix(slash + 1);
        node = step;
    }
}

const TreeDataNode::Items& TreeDataNode::GetItems() const {
    // A shared empty list lets the method return a reference for every kind. For a list the
    // reference is to the live items and ends with them.
    static const Items none;
    return kind == TreeDataNodeKind::List ? *items : none;
}

const TreeDataNode::Entries& TreeDataNode::GetEntries() const {
    static const Entries none;
    return kind == TreeDataNodeKind::Map ? children->entries : none;
}

}  // namespace game
