#include "engine/SceneDocument.h"

#include <algorithm>
#include <unordered_map>

#include "engine/AssetFile.h"
#include "engine/Exceptions.h"

namespace engine {

namespace {

using nlohmann::json;

// Objects nest `children` arrays, so one object level costs two levels of JSON;
// the rest leaves room for the document, component and field levels.
constexpr int kMaxJsonNesting = 2 * SceneDocument::kMaxDepth + 64;

// The deepest array or object nesting of JSON text, counted up to `limit` + 1
// (strings skipped), so a hostile document is refused before anything recurses over it.
int JsonNesting(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// "object 'Root' (id 1)" of an object's JSON whose name and id were read.
std::string DescribeValue(const json& value) {
    GameObjectRecord object;
    if (auto it = value.find("name"); it != value.end() && it->is_string()) object.name = it->get<std::string>();
    if (auto it = value.find("id"); it != value.end() && it->is_number_integer()) object.id = it->get<std::int64_t>();
    return SceneDocument::Describe(object);
}

// Messages name the place of a fault by the chain of objects above it
// ("object 'Root' (id 1)/object 'Arm'"). The chain is kept as one node per
// object and spelled out only when a message needs it.
//
// Ids are only gathered on the way; whether one repeats is looked at once at the
// end. A document with a fault is read again, untouched, with every id checked
// as it comes, so the message names the first fault in document order and the
// object that holds the id already.
class Parser {
public:
    static constexpr std::size_t kNoNode = static_cast<std::size_t>(-1);

    Parser(const std::string& source_, bool checkIds_) : source(source_), checkIds(checkIds_) {}

    // `depth` is 1 for a root object.
    GameObjectRecord ParseObject(json& value, std::size_t parent, int depth) {
        if (!value.is_object()) Fail(parent, "every entry of \"objects\" and \"children\" must be a JSON object");
        if (depth > SceneDocument::kMaxDepth)
            throw FormatException("'" + source + "': objects are nested more than " +
                                  std::to_string(SceneDocument::kMaxDepth) + " levels deep (below " +
                                  DescribeValue(*nodes[RootOf(parent)].value) + ")");
        GameObjectRecord object;
        object.id = ReadId(value, parent);
        if (auto it = value.find("name"); it != value.end()) {
            if (!it->is_string()) Fail(parent, "\"name\" must be a string");
            nameSources.push_back(&*it);
        } else {
            nameSources.push_back(nullptr);
        }
        const std::size_t node = nodes.size();
        nodes.push_back({parent, &value});
        Claim(object.id, {node, nullptr});
        if (auto it = value.find("active"); it != value.end()) {
            if (!it->is_boolean()) Fail(node, "\"active\" must be true or false");
            object.active = it->get<bool>();
        }
        if (auto it = value.find("layer"); it != value.end()) {
            if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 31)
                Fail(node, "\"layer\" must be an integer from 0 to 31");
            object.layer = it->get<int>();
        }
        if (auto it = value.find("tag"); it != value.end()) {
            if (!it->is_string()) Fail(node, "\"tag\" must be a string");
            object.tag = it->get<std::string>();
        }
        if (auto it = value.find("components"); it != value.end()) {
            if (!it->is_array()) Fail(node, "\"components\" must be an array");
            object.components.reserve(it->size());
            for (json& component : *it) object.components.push_back(ParseComponent(component, node));
        }
        if (auto it = value.find("children"); it != value.end()) {
            if (!it->is_array()) Fail(node, "\"children\" must be an array");
            object.children.reserve(it->size());
            for (json& child : *it) object.children.push_back(ParseObject(child, node, depth + 1));
        }
        return object;
    }

    // Whether an id is used twice (only gathered, not checked, as ids came).
    [[nodiscard]] bool RepeatsAnId() {
        std::sort(ids.begin(), ids.end());
        return std::adjacent_find(ids.begin(), ids.end()) != ids.end();
    }

    // Moves the objects' names and the components' types and fields out of the
    // document, in the order they were read.
    void TakeTexts(std::vector<GameObjectRecord>& objects) {
        std::size_t nextObject = 0;
        std::size_t nextComponent = 0;
        TakeTexts(objects, nextObject, nextComponent);
    }

private:
    struct Node {
        std::size_t parent = kNoNode;
        const json* value = nullptr;  // the object's own JSON, described when a message needs it
    };
    // An object, or one of its components when `component` names a type.
    struct Place {
        std::size_t node = kNoNode;
        const std::string* component = nullptr;
    };

    struct ComponentSources {
        json* type = nullptr;
        json* fields = nullptr;
    };

    void TakeTexts(std::vector<GameObjectRecord>& objects, std::size_t& nextObject, std::size_t& nextComponent) {
        for (GameObjectRecord& object : objects) {
            if (json* name = nameSources[nextObject++]) object.name = std::move(name->get_ref<std::string&>());
            for (ComponentRecord& component : object.components) {
                const ComponentSources& sources = componentSources[nextComponent++];
                component.type = std::move(sources.type->get_ref<std::string&>());
                if (sources.fields != nullptr)
                    component.fields = std::move(*sources.fields);
                else
                    component.fields = json::object();
            }
            TakeTexts(object.children, nextObject, nextComponent);
        }
    }

    ComponentRecord ParseComponent(json& value, std::size_t node) {
        if (!value.is_object()) Fail(node, "every component must be a JSON object");
        // No fields yet: they are moved in (or an empty object made) at the end.
        ComponentRecord component{0, std::string(), true, json()};
        auto type = value.find("type");
        if (type == value.end() || !type->is_string() || type->get_ref<const std::string&>().empty())
            Fail(node, "every component needs a \"type\" naming a registered class");
        const Place here{node, &type->get_ref<const std::string&>()};
        component.id = ReadId(value, here);
        Claim(component.id, here);
        if (auto it = value.find("enabled"); it != value.end()) {
            if (!it->is_boolean()) Fail(here, "\"enabled\" must be true or false");
            component.enabled = it->get<bool>();
        }
        json* fields = nullptr;
        if (auto it = value.find("fields"); it != value.end()) {
            if (!it->is_object()) Fail(here, "\"fields\" must be a JSON object of field values by name");
            fields = &*it;
        }
        componentSources.push_back({&*type, fields});
        return component;
    }

    std::int64_t ReadId(const json& value, const Place& where) {
        auto it = value.find("id");
        if (it == value.end()) return 0;
        if (!it->is_number_integer() || it->get<std::int64_t>() <= 0) Fail(where, "\"id\" must be a positive integer");
        return it->get<std::int64_t>();
    }
    std::int64_t ReadId(const json& value, std::size_t node) { return ReadId(value, Place{node, nullptr}); }

    void Claim(std::int64_t id, const Place& where) {
        if (id == 0) return;
        if (!checkIds) {
            ids.push_back(id);
            return;
        }
        auto [it, added] = owners.emplace(id, where);
        if (!added) Fail(where, "id " + std::to_string(id) + " is already used by " + Describe(it->second));
    }

    [[nodiscard]] std::size_t RootOf(std::size_t node) const {
        while (nodes[node].parent != kNoNode) node = nodes[node].parent;
        return node;
    }

    // "object 'Root' (id 1)/object 'Arm', component Game.Spawner"; empty above the roots.
    [[nodiscard]] std::string Describe(const Place& place) const {
        std::vector<std::size_t> chain;
        for (std::size_t node = place.node; node != kNoNode; node = nodes[node].parent) chain.push_back(node);
        std::string text;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (!text.empty()) text += '/';
            text += DescribeValue(*nodes[*it].value);
        }
        if (place.component != nullptr) text += ", component " + *place.component;
        return text;
    }

    [[noreturn]] void Fail(const Place& where, const std::string& what) const {
        const std::string place = Describe(where);
        throw FormatException("'" + source + "'" + (place.empty() ? "" : ", " + place) + ": " + what);
    }
    [[noreturn]] void Fail(std::size_t node, const std::string& what) const { Fail(Place{node, nullptr}, what); }

    const std::string& source;
    const bool checkIds;
    std::vector<Node> nodes;
    std::vector<std::int64_t> ids;
    std::vector<json*> nameSources;
    std::vector<ComponentSources> componentSources;
    std::unordered_map<std::int64_t, Place> owners;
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
    if (JsonNesting(text, kMaxJsonNesting) > kMaxJsonNesting)
        throw FormatException("'" + source + "' nests its JSON more than " + std::to_string(kMaxJsonNesting) +
                              " levels deep");
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {  // parse_error, or out_of_range for a number past double
        throw FormatException("'" + source + "' is not valid JSON: " + error.what());
    }
    auto objects = document.is_object() ? document.find("objects") : document.end();
    if (!document.is_object() || objects == document.end() || !objects->is_array())
        throw FormatException("'" + source + "' must be a JSON object with an \"objects\" array");

    SceneDocument result;
    result.source = std::move(source);
    const auto parse = [&](Parser& parser) {
        result.objects.clear();
        result.objects.reserve(objects->size());
        for (json& object : *objects) result.objects.push_back(parser.ParseObject(object, Parser::kNoNode, 1));
    };
    Parser parser(result.source, false);
    bool faulty = false;
    try {
        parse(parser);
        faulty = parser.RepeatsAnId();
    } catch (const FormatException&) {
        faulty = true;
    }
    if (faulty) {
        // The document is still whole: read again with every id checked, which throws.
        Parser checking(result.source, true);
        parse(checking);
        checking.TakeTexts(result.objects);
        return result;
    }
    parser.TakeTexts(result.objects);
    return result;
}

SceneDocument SceneDocument::Load(const std::string& path) { return Parse(AssetFile::ReadAll(path), path); }

json SceneDocument::ToJson() const {
    json objectsJson = json::array();
    for (const GameObjectRecord& object : objects) objectsJson.push_back(ObjectToJson(object));
    return json{{"objects", std::move(objectsJson)}};
}

}  // namespace engine
