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

// An argument table: text keys to values of any type, in insertion order (the
// conflict rule and the normalising copy walk it). An empty std::any is the
// null value. Values the tween engine reads: float, bool, std::string, the
// engine's vectors, colours and rectangles, the tween enumerations, the
// engine's Space, GameObject* or Ref<GameObject>, Transform* or
// Ref<Transform> and arrays of Vector3, Transform* or Ref<Transform>.
class TweenTable {
public:
    using Entry = std::pair<std::string, std::any>;

    // queries
    [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The value under the key, or nullptr when absent.
    [[nodiscard]] const std::any* Find(std::string_view key) const;
    [[nodiscard]] std::size_t size() const { return entries.size(); }
    [[nodiscard]] const std::vector<Entry>& get_Entries() const { return entries; }
    // Text values of a key, else empty (absent or not text).
    [[nodiscard]] std::string GetText(std::string_view key) const;

    // changes
    // ArgumentException when the key is present (the table's add).
    void Add(std::string key, std::any value);
    // Adds or replaces (the table's indexer).
    void Set(std::string_view key, std::any value);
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
    // String literals become std::string, so that text always reads as text;
    // object pointers (game objects, transforms, arrays of transforms) become
    // Refs, so that a table outliving its objects reads them as gone.
    [[nodiscard]] static std::any Canonical(std::any value);

private:
    std::vector<Entry> entries;
};

using TweenArgs = std::shared_ptr<TweenTable>;

}  // namespace game
