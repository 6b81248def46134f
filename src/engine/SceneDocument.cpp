#include "engine/SceneDocument.h"

#include <unordered_map>

#include "engine/AssetFile.h"
#include "engine/Exceptions.h"

namespace engine {

namespace {

using nlohmann::json;

class Parser {
public:
    explicit Parser(const std::string& source_) : source(source_) {}

    GameObjectRecord ParseObject(const json& value, const std::string& parentPath) {
        if (!value.is_object()) Fail(parentPath, "every entry of \"objects\" and \"children\" must be a JSON object");
        GameObjectRecord object;
        object.id = ReadId(value, parentPath);
        if (auto it = value.find("name"); it != value.end()) {
            if (!it->is_string()) Fail(parentPath, "\"name\" must be a string");
            object.name = it->get<std::string>();
        }
        const std::string where = (parentPath.empty() ? "" : parentPath + "/") + SceneDocument::Describe(object);
        Claim(object.id, where);
        if (auto it = value.find("active"); it != value.end()) {
            if (!it->is_boolean()) Fail(where, "\"active\" must be true or false");
            object.active = it->get<bool>();
        }
        if (auto it = value.find("layer"); it != value.end()) {
            if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 31)
                Fail(where, "\"layer\" must be an integer from 0 to 31");
            object.layer = it->get<int>();
        }
        if (auto it = value.find("tag"); it != value.end()) {
            if (!it->is_string()) Fail(where, "\"tag\" must be a string");
            object.tag = it->get<std::string>();
        }
        if (auto it = value.find("components"); it != value.end()) {
            if (!it->is_array()) Fail(where, "\"components\" must be an array");
            for (const json& component : *it) object.components.push_back(ParseComponent(component, where));
        }
        if (auto it = value.find("children"); it != value.end()) {
            if (!it->is_array()) Fail(where, "\"children\" must be an array");
            for (const json& child : *it) object.children.push_back(ParseObject(child, where));
        }
        return object;
    }

private:
    ComponentRecord ParseComponent(const json& value, const std::string& where) {
        if (!value.is_object()) Fail(where, "every component must be a JSON object");
        ComponentRecord component;
        auto type = value.find("type");
        if (type == value.end() || !type->is_string() || type->get_ref<const std::string&>().empty())
            Fail(where, "every component needs a \"type\" naming a registered class");
        component.type = type->get<std::string>();
        const std::string here = where + ", component " + component.type;
        component.id = ReadId(value, here);
        Claim(component.id, here);
        if (auto it = value.find("enabled"); it != value.end()) {
            if (!it->is_boolean()) Fail(here, "\"enabled\" must be true or false");
            component.enabled = it->get<bool>();
        }
        if (auto it = value.find("fields"); it != value.end()) {
            if (!it->is_object()) Fail(here, "\"fields\" must be a JSON object of field values by name");
            component.fields = *it;
        }
        return component;
    }

    std::int64_t ReadId(const json& value, const std::string& where) {
        auto it = value.find("id");
        if (it == value.end()) return 0;
        if (!it->is_number_integer() || it->get<std::int64_t>() <= 0) Fail(where, "\"id\" must be a positive integer");
        return it->get<std::int64_t>();
    }

    void Claim(std::int64_t id, const std::string& where) {
        if (id == 0) return;
        auto [it, added] = owners.emplace(id, where);
        if (!added) Fail(where, "id " + std::to_string(id) + " is already used by " + it->second);
    }

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw FormatException("'" + source + "'" + (where.empty() ? "" : ", " + where) + ": " + what);
    }

    const std::string& source;
    std::unordered_map<std::int64_t, std::string> owners;
};

json ObjectToJson(const GameObjectRecord& object) {
    json value = json::object();
    if (object.id != 0) value["id"] = object.id;
    value["name"] = object.name;
    if (!object.active) value["active"] = false;
    if (object.layer != 0) value["layer"] = object.layer;
    if (object.tag != "Untagged") value["tag"] = object.tag;
    if (!object.components.empty()) {
        json& components = value["components"] = json::array();
        for (const ComponentRecord& component : object.components) {
            json entry = json::object();
            if (component.id != 0) entry["id"] = component.id;
            entry["type"] = component.type;
            if (!component.enabled) entry["enabled"] = false;
            if (!component.fields.empty()) entry["fields"] = component.fields;
            components.push_back(std::move(entry));
        }
    }
    if (!object.children.empty()) {
        json& children = value["children"] = json::array();
        for (const GameObjectRecord& child : object.children) children.push_back(ObjectToJson(child));
    }
    return value;
}

}  // namespace

std::string SceneDocument::Describe(const GameObjectRecord& object) {
    std::string text = "object '" + object.name + "'";
    if (object.id != 0) text += " (id " + std::to_string(object.id) + ")";
    return text;
}

SceneDocument SceneDocument::Parse(std::string_view text, std::string source) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        throw FormatException("'" + source + "' is not valid JSON: " + error.what());
    }
    auto objects = document.is_object() ? document.find("objects") : document.end();
    if (!document.is_object() || objects == document.end() || !objects->is_array())
        throw FormatException("'" + source + "' must be a JSON object with an \"objects\" array");

    SceneDocument result;
    result.source = std::move(source);
    Parser parser(result.source);
    for (const json& object : *objects) result.objects.push_back(parser.ParseObject(object, ""));
    return result;
}

SceneDocument SceneDocument::Load(const std::string& path) { return Parse(AssetFile::ReadAll(path), path); }

json SceneDocument::ToJson() const {
    json objectsJson = json::array();
    for (const GameObjectRecord& object : objects) objectsJson.push_back(ObjectToJson(object));
    return json{{"objects", std::move(objectsJson)}};
}

}  // namespace engine
