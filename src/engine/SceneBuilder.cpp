#include "engine/SceneBuilder.h"

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/FieldJson.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

constexpr const char* transformTypeName = "engine.Transform";

// One component built for a record, or none when its type was skipped.
struct BuiltComponent {
    const ComponentRecord* record = nullptr;
    Component* component = nullptr;
    const TypeInfo* type = nullptr;
    std::size_t node = 0;  // its object's
};

// Messages name an object by the chain of objects above it. The chain is kept
// as one node per object and spelled out only when a message needs it.
struct Node {
    const GameObjectRecord* record = nullptr;
    std::size_t parent = 0;  // kNoNode for a root
};
constexpr std::size_t kNoNode = static_cast<std::size_t>(-1);

class Builder {
public:
    explicit Builder(const SceneDocument& document_) : document(document_) {}

    std::vector<GameObject*> Build(bool activate) {
        std::size_t objectCount = 0;
        std::size_t componentCount = 0;
        for (const GameObjectRecord& record : document.objects) Count(record, objectCount, componentCount);
        nodes.reserve(objectCount);
        components.reserve(componentCount);
        objects.reserve(objectCount + componentCount);
        try {
            for (const GameObjectRecord& record : document.objects) CreateTree(record, nullptr, kNoNode, 1);
            for (BuiltComponent& built : components) SetFields(built);
        } catch (...) {
            // Nothing has awoken yet, so the partial scene goes without messages.
            for (GameObject* root : roots) Object::DestroyImmediate(root);
            throw;
        }
        if (activate)
            for (std::size_t i = 0; i < roots.size(); ++i)
                if (document.objects[i].active) roots[i]->SetActive(true);
        return roots;
    }

private:
    static void Count(const GameObjectRecord& record, std::size_t& objectCount, std::size_t& componentCount) {
        ++objectCount;
        componentCount += record.components.size();
        for (const GameObjectRecord& child : record.children) Count(child, objectCount, componentCount);
    }

    // "'Scenes/Boot.json', object 'Root' (id 1)/object 'Arm', component Game.Spawner"
    [[nodiscard]] std::string Where(std::size_t node, const std::string& componentType = {}) const {
        std::vector<std::size_t> chain;
        for (std::size_t at = node; at != kNoNode; at = nodes[at].parent) chain.push_back(at);
        std::string text = "'" + document.get_source() + "', ";
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (it != chain.rbegin()) text += '/';
            text += SceneDocument::Describe(*nodes[*it].record);
        }
        if (!componentType.empty()) text += ", component " + componentType;
        return text;
    }

    void CreateTree(const GameObjectRecord& record, GameObject* parent, std::size_t parentNode, int depth) {
        // Parsed documents never nest this deep; one put together in code is held to the same limit.
        if (depth > SceneDocument::kMaxDepth)
            throw FormatException(Where(parentNode) + ": objects are nested more than " +
                                  std::to_string(SceneDocument::kMaxDepth) + " levels deep");
        const std::size_t node = nodes.size();
        nodes.push_back({&record, parentNode});
        GameObject* object = GameObject::Create(record.name);
        if (parent == nullptr) {
            object->SetActive(false);  // held until the whole tree is built
            roots.push_back(object);
        } else {
            object->get_transform()->SetParent(parent->get_transform(), false);
            object->SetActive(record.active);
        }
        object->set_layer(record.layer);
        object->set_tag(record.tag);
        Claim(record.id, object);

        bool transformSeen = false;
        for (const ComponentRecord& component : record.components) {
            if (component.type == transformTypeName) {
                if (transformSeen)
                    throw FormatException(Where(node, component.type) + ": a game object has exactly one Transform");
                transformSeen = true;
                Add(component, object->get_transform(), node);
                continue;
            }
            const TypeInfo* type = TypeRegistry::Find(component.type);
            if (type == nullptr) {
                Skip(component, Where(node, component.type) +
                                    ": no component class of that name is registered; the component is skipped");
                continue;
            }
            Component* added = nullptr;
            try {
                added = object->AddListedComponent(*type);
            } catch (const InvalidOperationException& error) {
                Skip(component, Where(node, component.type) + ": " + error.what() + "; the component is skipped");
                continue;
            }
            if (auto* behaviour = dynamic_cast<Behaviour*>(added)) behaviour->set_enabled(component.enabled);
            // The class asked for is nearly always the class made; only then is its lookup reused.
            Add(component, added, node, std::type_index(typeid(*added)) == type->get_CppType() ? type : nullptr);
        }
        // What the listed components require and the document leaves out, with its default fields.
        object->AddRequiredComponents();
        for (const GameObjectRecord& child : record.children) CreateTree(child, object, node, depth + 1);
    }

    // `type`: the registered class of `component`, or nullptr to look it up.
    void Add(const ComponentRecord& record, Component* component, std::size_t node, const TypeInfo* type = nullptr) {
        Claim(record.id, component);
        components.push_back({&record, component, type != nullptr ? type : TypeRegistry::Find(typeid(*component)), node});
    }

    void Skip(const ComponentRecord& record, const std::string& message) {
        Debug::LogError(message);
        if (record.id != 0) skipped.insert(record.id);
    }

    void Claim(std::int64_t id, Object* object) {
        if (id != 0) objects.emplace(id, object);
    }

    // One reading context serves every component: its place is the component being read.
    void SetFields(const BuiltComponent& built) {
        if (built.record->fields.empty()) return;
        reading = &built;
        if (built.type == nullptr) throw FormatException(Here() + ": the component's class has no registered fields");
        FieldJson::ReadFields(*built.type, built.component, built.record->fields, context);
        built.component->OnAfterDeserialize();
    }

    // The place of the component whose fields are being read.
    [[nodiscard]] std::string Here() const { return Where(reading->node, reading->record->type); }

    Object* Resolve(const nlohmann::json& value) {
        if (auto ref = value.find("ref"); ref != value.end() && value.size() == 1 && ref->is_number_integer()) {
            const auto id = ref->get<std::int64_t>();
            if (auto it = objects.find(id); it != objects.end()) return it->second;
            if (skipped.count(id) != 0) return nullptr;
            throw FormatException("reference " + value.dump() + " names no object or component of '" +
                                  document.get_source() + "'");
        }
        if (auto asset = value.find("asset"); asset != value.end() && value.size() == 1 && asset->is_string()) {
            Object* loaded = Resources::Load(asset->get_ref<const std::string&>());
            if (loaded == nullptr)
                Debug::LogError(Here() + ": no asset at Resources path '" + asset->get<std::string>() +
                                "'; the reference reads null");
            return loaded;
        }
        throw FormatException(value.dump() + " is not a reference; write {\"ref\": id}, {\"asset\": \"path\"} or null");
    }

    const SceneDocument& document;
    std::vector<Node> nodes;
    std::vector<GameObject*> roots;
    std::vector<BuiltComponent> components;
    std::unordered_map<std::int64_t, Object*> objects;
    std::unordered_set<std::int64_t> skipped;
    const BuiltComponent* reading = nullptr;
    const FieldJson::ReadContext context{[this](const nlohmann::json& value) { return Resolve(value); },
                                         FieldJson::Where(std::function<std::string()>([this] { return Here(); }))};
};

}  // namespace

std::vector<GameObject*> SceneBuilder::Build(const SceneDocument& document, bool activate) {
    return Builder(document).Build(activate);
}

}  // namespace engine
