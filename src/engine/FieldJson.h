#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/TypeRegistry.h"

namespace engine {

class Object;

// Reads and writes registered fields as JSON, by FieldKind:
//   bool, integers, float, double   JSON bools and numbers (range-checked)
//   string                          JSON string
//   enum                            member name (a number is accepted too)
//   Vector2/3/4, Quaternion         [x, y(, z(, w))]
//   Color                           [r, g, b, a]; Color32 [r, g, b, a] as bytes
//   Rect                            [x, y, width, height]
//   AnimationCurve                  {"keys": [[time, value, inTangent, outTangent], ...],
//                                    "preWrapMode": "ClampForever", "postWrapMode": "Loop"}
//   struct                          object of its registered fields; a type with a
//                                   registered text converter: its text, a string
//   list                            array
//   object reference                null, or what the reference callbacks make of it
//                                   ({"ref": id} within a document, {"asset": "path"})
// A value of the wrong JSON type or out of range throws FormatException naming
// the field; a field name the class does not have, and a value that is not a
// text the field's converter takes, are logged as a warning and skipped.
class FieldJson {
public:
    // Turns a non-null reference value into its target; may return nullptr for
    // "none" and throws FormatException saying what is wrong (Read adds the place and field).
    using RefReader = std::function<Object*(const nlohmann::json& value)>;
    // Turns a live target into its reference value.
    using RefWriter = std::function<nlohmann::json(const Object& target)>;

    // The place that prefixes messages ("'Scenes/Boot.json', object 'Root' (id 1),
    // component Game.Spawner"): a text, or made only when a message needs it, for
    // places that are costly to spell out.
    class Where {
    public:
        Where() = default;
        Where(const char* text_) : text(text_) {}
        Where(std::string text_) : text(std::move(text_)) {}
        Where(std::function<std::string()> make_) : make(std::move(make_)) {}

        // The place with its ": ", or nothing.
        [[nodiscard]] std::string Prefix() const {
            std::string place = make ? make() : text;
            return place.empty() ? place : place + ": ";
        }

    private:
        std::string text;
        std::function<std::string()> make;
    };

    struct ReadContext {
        RefReader refs;  // unset: every non-null reference is an error
        Where where;
    };

    // one value of the given type at `address`; `path` names it in messages ("waves[2].delay")
    static void Read(const FieldType& type, void* address, const nlohmann::json& value, const ReadContext& context,
                     const std::string& path);
    [[nodiscard]] static nlohmann::json Write(const FieldType& type, const void* address, const RefWriter& refs = {});

    // Every registered field of `instance` (an object of `type`). Reading sets the
    // fields present in `fields` and leaves the others alone. An inherited field
    // hidden by one of the same name is not reachable by name.
    static void ReadFields(const TypeInfo& type, void* instance, const nlohmann::json& fields,
                           const ReadContext& context);
    [[nodiscard]] static nlohmann::json WriteFields(const TypeInfo& type, const void* instance,
                                                    const RefWriter& refs = {});
};

// Parses a JSON asset document that must be an object; throws FormatException
// "<what>: not JSON: ..." or "<what>: the document is not an object".
[[nodiscard]] nlohmann::json ParseJsonObject(std::string_view text, const std::string& what);

}  // namespace engine
