#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One component of a document object. `fields` holds the values of registered
// fields by name (see FieldJson); a field that is absent keeps the class default.
struct ComponentRecord {
    std::int64_t id = 0;  // 0: not referenced
    std::string type;     // registered full name, "engine.Transform" for the object's own transform
    bool enabled = true;  // Behaviours only
    nlohmann::json fields = nlohmann::json::object();
};

// One game object of a document with its components and children in sibling order.
struct GameObjectRecord {
    std::int64_t id = 0;  // 0: not referenced
    std::string name = "GameObject";
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    std::vector<ComponentRecord> components;
    std::vector<GameObjectRecord> children;
};

// The parsed form of a scene or prefab file: root objects in order.
//
//   {"objects": [{"id": 1, "name": "Root", "active": true, "layer": 0, "tag": "Untagged",
//                 "components": [{"id": 2, "type": "engine.Transform", "fields": {"localPosition": [0, 1, 0]}},
//                                {"id": 3, "type": "Game.Spawner", "enabled": true,
//                                 "fields": {"target": {"ref": 5}}}],
//                 "children": [...]}]}
//
// Every member but "objects" and a component's "type" is optional. Ids are
// positive integers, unique across the objects and components of one document;
// a field refers to one with {"ref": id}, to a Resources asset with
// {"asset": "path"}, and to nothing with null.
class SceneDocument {
public:
    // The deepest nesting of objects through "children" a document may have
    // (a root is at depth 1).
    static constexpr int kMaxDepth = 100;

    // loading; malformed JSON, a wrong member type, a repeated id or objects
    // nested deeper than kMaxDepth throws FormatException naming `source` and
    // the object
    [[nodiscard]] static SceneDocument Parse(std::string_view text, std::string source);
    // A missing or unreadable file throws IOException.
    [[nodiscard]] static SceneDocument Load(const std::string& path);

    // writing: the same format, members at their defaults left out
    [[nodiscard]] nlohmann::json ToJson() const;

    // queries
    [[nodiscard]] const std::string& get_source() const { return source; }
    // "object 'Root' (id 1)" for error messages.
    [[nodiscard]] static std::string Describe(const GameObjectRecord& object);

    std::vector<GameObjectRecord> objects;

private:
    std::string source;
};

}  // namespace engine
