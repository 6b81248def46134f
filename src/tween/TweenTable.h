#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}

namespace game {

// An argument table: keys and values of any type, in insertion order (the
// conflict rule and the normalising copy walk it). Keys are mostly text; a key
// of another type (a number, a boolean, an enumeration value, an object) is
// kept as it is until the normalising copy turns it into its text form, and
// text lookups never match it. An empty std::any is the null value. Values the tween engine reads: float, bool, std::string, the
// engine's vectors, colours and rectangles, the tween enumerations, the
// engine's Space, GameObject* or Ref<GameObject>, Transform* or
// Ref<Transform>, arrays of Vector3, Transform* or Ref<Transform>, and
// Ref<AudioSource> and Ref<AudioClip>.
class TweenTable {
public:
    // Key and value; a text key is held as std::string.
    using Entry = std::pair<std::any, std::any>;

    // queries
    [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    [[nodiscard]] bool ContainsKey(const std::any& key) const { return FindKey(key) != nullptr; }
    // The value under the text key, or nullptr when absent.
    [[nodiscard]] const std::any* Find(std::string_view key) const;
    // The value under a key of any type (equal type and value; identity for
    // objects), or nullptr when absent.
    [[nodiscard]] const std::any* FindKey(const std::any& key) const;
    [[nodiscard]] std::size_t size() const { return entries.size(); }
    [[nodiscard]] const std::vector<Entry>& get_Entries() const { return entries; }
    // Text values of a key, else empty (absent or not text).
    [[nodiscard]] std::string GetText(std::string_view key) const;

    // changes
    // ArgumentException when the key is present or null (the table's add).
    void Add(std::any key, std::any value);
    // Adds or replaces (the table's indexer).
    void Set(std::string_view key, std::any value);
    // Replaces the value of the entry at `index` (insertion order).
    void SetValueAt(std::size_t index, std::any value) { entries.at(index).second = Canonical(std::move(value)); }
    void Remove(std::string_view key);

    // Value equality for numbers, booleans, texts, vectors, colours, rectangles,
    // enumerations and arrays of points; identity for objects.
    [[nodiscard]] static bool ValuesEqual(const std::any& a, const std::any& b);
    // Null: an empty value, or a null object pointer.
    [[nodiscard]] static bool IsNull(const std::any& value);
    // The game object a value names (a GameObject* or a Ref), or nullptr; also
    // nullptr for a destroyed one. `isObject` tells whether the value was of
    // an object type at all.
    [[nodiscard]] static engine::GameObject* AsGameObject(const std::any& value, bool* isObject = nullptr);
    // The transform a value names (a Transform* or a Ref), or nullptr; also
    // nullptr for a destroyed one. `isTransform` tells whether the value was
    // exactly of a transform type (a RectTransform is not).
    [[nodiscard]] static engine::Transform* AsTransform(const std::any* value, bool* isTransform = nullptr);
    // The text form of a key: a text as it stands, a number in its shortest
    // decimal form, "True" or "False", an enumeration's member name, an
    // object's "<name> (<class name>)". ArgumentException for a key of any
    // other type.
    [[nodiscard]] static std::string KeyText(const std::any& key);
    // The text a key holds, or nullptr for a key of another type.
    [[nodiscard]] static const std::string* AsText(const std::any& key);
    // String literals become std::string, so that text always reads as text;
    // object pointers (game objects, transforms, arrays of transforms, audio
    // sources and clips) become Refs, so that a table outliving its objects
    // reads them as gone.
    [[nodiscard]] static std::any Canonical(std::any value);

private:
    std::vector<Entry> entries;
};

using TweenArgs = std::shared_ptr<TweenTable>;

}  // namespace game
