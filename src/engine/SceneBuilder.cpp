#include "engine/SceneBuilder.h"

#include <string>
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
    std::string where;
};

class Builder {
public:
    explicit Builder(const SceneDocument& document_) : document(document_) {}

    std::vector<GameObject*> Build(bool activate) {
        try {
            for (const GameObjectRecord& record : document.objects) CreateTree(record, nullptr, "");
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
    // `parentPath` names the ancestors for messages ("object 'Root' (id 1)/object 'Arm'").
    void CreateTree(const GameObjectRecord& record, GameObject* parent, const std::string& parentPath) {
        const std::string path = (parentPath.empty() ? "" : parentPath + "/") + SceneDocument::Describe(record);
        const std::string where = "'" + document.get_source() + "', " + path;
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
            const std::string here = where + ", component " + component.type;
            if (component.type == transformTypeName) {
                if (transformSeen) throw FormatException(here + ": a game object has exactly one Transform");
                transformSeen = true;
                Add(component, object->get_transform(), here);
                continue;
            }
            const TypeInfo* type = TypeRegistry::Find(component.type);
            if (type == nullptr) {
                Skip(component, here + ": no component class of that name is registered; the component is skipped");
                continue;
            }
            Component* added = nullptr;
            try {
                added = object->AddComponent(*type);
            } catch (const InvalidOperationException& error) {
                Skip(component, here + ": " + error.what() + "; the component is skipped");
                continue;
            }
            if (auto* behaviour = dynamic_cast<Behaviour*>(added)) behaviour->set_enabled(component.enabled);
            Add(component, added, here);
        }
        for (const GameObjectRecord& child : record.children) CreateTree(child, object, path);
    }

    void Add(const ComponentRecord& record, Component* component, std::string where) {
        Claim(record.id, component);
        components.push_back({&record, component, TypeRegistry::Find(typeid(*component)), std::move(where)});
    }

    void Skip(const ComponentRecord& record, const std::string& message) {
        Debug::LogError(message);
        if (record.id != 0) skipped.insert(record.id);
    }

    void Claim(std::int64_t id, Object* object) {
        if (id != 0) objects.emplace(id, object);
    }

    void SetFields(const BuiltComponent& built) {
        if (built.record->fields.empty()) return;
        if (built.type == nullptr)
            throw FormatException(built.where + ": the component's class has no registered fields");
        FieldJson::ReadContext context{[this, &built](const nlohmann::json& value) { return Resolve(value, built.where); },
                                       built.where};
        FieldJson::ReadFields(*built.type, built.component, built.record->fields, context);
        built.component->OnAfterDeserialize();
    }

    Object* Resolve(const nlohmann::json& value, const std::string& where) {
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
                Debug::LogError(where + ": no asset at Resources path '" + asset->get<std::string>() +
                                "'; the reference reads null");
            return loaded;
        }
        throw FormatException(value.dump() + " is not a reference; write {\"ref\": id}, {\"asset\": \"path\"} or null");
    }

    const SceneDocument& document;
    std::vector<GameObject*> roots;
    std::vector<BuiltComponent> components;
    std::unordered_map<std::int64_t, Object*> objects;
    std::unordered_set<std::int64_t> skipped;
};

}  // namespace

std::vector<GameObject*> SceneBuilder::Build(const SceneDocument& document, bool activate) {
    return Builder(document).Build(activate);
}

}  // namespace engine
