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

// Reads a well-formed document straight from the parser's events into records,
// building JSON only for the components' fields. It gives up (returns false) at
// anything the DOM reading below would refuse or read differently (a fault, a
// repeated member the DOM would let the last one win, a repeated id), and the
// caller then reads the text the DOM way, which reports the fault.
class DirectReader {
public:
    explicit DirectReader(std::vector<GameObjectRecord>& objects_) : objects(objects_) {}

    // Whether `text` was read whole into the objects; false leaves them to be cleared.
    bool Read(std::string_view text) {
        if (!json::sax_parse(text.begin(), text.end(), this)) return false;
        std::sort(ids.begin(), ids.end());
        return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
    }

    // The parser's events (nlohmann's SAX interface); false stops the parse.
    bool null() { return Scalar(json(nullptr)); }
    bool boolean(bool value) {
        if (skipping == 0 && fieldStack.empty()) {
            if (member == Member::Active) {
                top().object->active = value;
                member = Member::None;
                return true;
            }
            if (member == Member::Enabled) {
                top().component->enabled = value;
                member = Member::None;
                return true;
            }
        }
        return Scalar(json(value));
    }
    bool number_integer(json::number_integer_t value) {
        if (skipping == 0 && fieldStack.empty() && member != Member::None) return Integer(value);
        return Scalar(json(value));
    }
    bool number_unsigned(json::number_unsigned_t value) {
        // As the DOM reading's get<std::int64_t>: past its range reads negative, refused below.
        if (skipping == 0 && fieldStack.empty() && member != Member::None)
            return Integer(static_cast<std::int64_t>(value));
        return Scalar(json(value));
    }
    bool number_float(json::number_float_t value, const std::string& /*text*/) { return Scalar(json(value)); }
    bool string(std::string& value) {
        if (skipping == 0 && fieldStack.empty()) {
            if (member == Member::Name || member == Member::Tag || member == Member::Type) {
                if (member == Member::Name)
                    top().object->name = value;
                else if (member == Member::Tag)
                    top().object->tag = value;
                else if (value.empty())
                    return false;
                else
                    top().component->type = value;
                member = Member::None;
                return true;
            }
        }
        return Scalar(json(value));
    }
    bool binary(json::binary_t& /*value*/) { return false; }

    bool start_object(std::size_t /*elements*/) {
        if (skipping != 0 || (member == Member::None && fieldStack.empty() && !frames.empty() &&
                              top().kind != Kind::List && top().kind != Kind::ComponentList)) {
            ++skipping;
            return true;
        }
        if (!fieldStack.empty()) {
            fieldStack.push_back(&Place(json::object()));
            return true;
        }
        if (frames.empty()) {
            frames.push_back({Kind::Document});
            return true;
        }
        Frame& at = top();
        if (member == Member::Fields) {
            member = Member::None;
            at.component->fields = json::object();
            fieldStack.push_back(&at.component->fields);
            return true;
        }
        if (member != Member::None) return false;  // an object where a number, string or array belongs
        if (at.kind == Kind::List) {
            if (static_cast<int>(chain.size()) >= SceneDocument::kMaxDepth) return false;
            std::vector<GameObjectRecord>& list = chain.empty() ? objects : chain.back()->children;
            GameObjectRecord& object = list.emplace_back();
            chain.push_back(&object);
            frames.push_back({Kind::Object, &object});
            return true;
        }
        // a component
        ComponentRecord& component = chain.back()->components.emplace_back();
        component.fields = json::object();
        frames.push_back({Kind::Component, nullptr, &component});
        return true;
    }
    bool key(std::string& name) {
        if (skipping != 0) return true;
        if (!fieldStack.empty()) {
            slot = &(*fieldStack.back())[name];
            return true;
        }
        Frame& at = top();
        Member found = Member::None;
        switch (at.kind) {
            case Kind::Document:
                if (name == "objects") found = Member::Objects;
                break;
            case Kind::Object:
                if (name == "id") found = Member::Id;
                else if (name == "name") found = Member::Name;
                else if (name == "active") found = Member::Active;
                else if (name == "layer") found = Member::Layer;
                else if (name == "tag") found = Member::Tag;
                else if (name == "components") found = Member::Components;
                else if (name == "children") found = Member::Children;
                break;
            case Kind::Component:
                if (name == "id") found = Member::Id;
                else if (name == "type") found = Member::Type;
                else if (name == "enabled") found = Member::Enabled;
                else if (name == "fields") found = Member::Fields;
                break;
            default:
                return false;
        }
        if (found != Member::None) {
            const unsigned bit = 1u << static_cast<unsigned>(found);
            if ((at.seen & bit) != 0) return false;
            at.seen |= bit;
        }
        member = found;
        return true;
    }
    // The end of a skipped value or of a nested field value: true when it was one.
    bool LeaveSkippedOrField() {
        if (skipping != 0) {
            --skipping;
            return true;
        }
        if (!fieldStack.empty()) {
            fieldStack.pop_back();
            return true;
        }
        return false;
    }
    bool end_object() {
        if (LeaveSkippedOrField()) return true;
        const Frame at = top();
        frames.pop_back();
        member = Member::None;
        if (at.kind == Kind::Document) return (at.seen & (1u << static_cast<unsigned>(Member::Objects))) != 0;
        if (at.kind == Kind::Object) {
            if (at.object->id != 0) ids.push_back(at.object->id);
            chain.pop_back();
            return true;
        }
        if (at.component->type.empty()) return false;
        if (at.component->id != 0) ids.push_back(at.component->id);
        return true;
    }
    bool start_array(std::size_t /*elements*/) {
        if (skipping != 0 || (member == Member::None && fieldStack.empty())) {
            // only the value of a member not read here is skipped
            if (skipping == 0 && (frames.empty() || top().kind == Kind::List || top().kind == Kind::ComponentList))
                return false;
            ++skipping;
            return true;
        }
        if (!fieldStack.empty()) {
            fieldStack.push_back(&Place(json::array()));
            return true;
        }
        Kind kind = Kind::List;
        if (member == Member::Components)
            kind = Kind::ComponentList;
        else if (member != Member::Objects && member != Member::Children)
            return false;
        member = Member::None;
        frames.push_back({kind});
        return true;
    }
    bool end_array() {
        if (LeaveSkippedOrField()) return true;
        frames.pop_back();
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const nlohmann::detail::exception& /*error*/) {
        return false;
    }

private:
    enum class Kind { Document, List, Object, ComponentList, Component };
    enum class Member { None, Objects, Id, Name, Active, Layer, Tag, Components, Children, Type, Enabled, Fields };
    struct Frame {
        Kind kind;
        GameObjectRecord* object = nullptr;
        ComponentRecord* component = nullptr;
        unsigned seen = 0;  // the members met, one bit each
    };

    Frame& top() { return frames.back(); }

    // An id or a layer.
    bool Integer(std::int64_t value) {
        const Member what = member;
        member = Member::None;
        if (what == Member::Id) {
            if (value <= 0) return false;
            (top().kind == Kind::Object ? top().object->id : top().component->id) = value;
            return true;
        }
        if (what == Member::Layer) {
            if (value < 0 || value > 31) return false;
            top().object->layer = static_cast<int>(value);
            return true;
        }
        return false;
    }

    // A value that is neither a container nor one of the members read above.
    bool Scalar(json&& value) {
        if (skipping != 0) return true;
        if (!fieldStack.empty()) {
            Place(std::move(value));
            return true;
        }
        if (frames.empty()) return false;  // the document itself
        if (member != Member::None) return false;  // a known member of the wrong type
        return top().kind != Kind::List && top().kind != Kind::ComponentList;
    }

    // Puts a field value where the fields' JSON expects its next one.
    json& Place(json&& value) {
        json& container = *fieldStack.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return container.back();
        }
        *slot = std::move(value);
        return *slot;
    }

    std::vector<GameObjectRecord>& objects;
    std::vector<Frame> frames;
    std::vector<GameObjectRecord*> chain;  // the objects being read, outermost first
    std::vector<json*> fieldStack;         // the open containers of a component's fields
    json* slot = nullptr;                  // where the field value after a key goes
    Member member = Member::None;          // the known member whose value comes next
    int skipping = 0;                      // open containers of an unknown member
    std::vector<std::int64_t> ids;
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
    SceneDocument result;
    result.source = std::move(source);
    if (DirectReader(result.objects).Read(text)) return result;
    result.objects.clear();

    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {  // parse_error, or out_of_range for a number past double
        throw FormatException("'" + result.source + "' is not valid JSON: " + error.what());
    }
    auto objects = document.is_object() ? document.find("objects") : document.end();
    if (!document.is_object() || objects == document.end() || !objects->is_array())
        throw FormatException("'" + result.source + "' must be a JSON object with an \"objects\" array");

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
