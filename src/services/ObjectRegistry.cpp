#include "services/ObjectRegistry.h"

#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace game {

namespace {

struct RegistryState {
    bool enabled = true;
    std::unordered_map<ObjectRegistry::TypeKey, std::vector<engine::Ref<engine::Object>>> entries;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

using EntryList = std::vector<engine::Ref<engine::Object>>;

// The position of the live entry named `name`, dropping dead entries on the way;
// the list's size when there is none.
std::size_t Walk(EntryList& list, std::string_view name) {
    std::size_t index = 0;
    while (index < list.size()) {
        engine::Object* object = list[index].get();
        if (object == nullptr) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (object->get_name() == name) return index;
        ++index;
    }
    return list.size();
}

EntryList* ListOf(ObjectRegistry::TypeKey typeKey) {
    auto found = State().entries.find(typeKey);
    return found == State().entries.end() ? nullptr : &found->second;
}

}  // namespace

void ObjectRegistry::Register(engine::Object* object, TypeKey typeKey) {
    if (!State().enabled || object == nullptr || !object->IsAlive() || object->get_name().empty()) return;
    EntryList& list = State().entries[typeKey];
    const std::size_t index = Walk(list, object->get_name());
    if (index < list.size())
        list[index] = engine::Ref<engine::Object>(object);
    else
        list.emplace_back(object);
}

engine::Object* ObjectRegistry::Find(std::string_view name, TypeKey typeKey) {
    if (!State().enabled || name.empty()) return nullptr;
    EntryList* list = ListOf(typeKey);
    if (list == nullptr) return nullptr;
    const std::size_t index = Walk(*list, name);
    return index < list->size() ? (*list)[index].get() : nullptr;
}

bool ObjectRegistry::Contains(const engine::Object* object, TypeKey typeKey) {
    if (object == nullptr) return false;
    return Find(object->get_name(), typeKey) != nullptr;
}

bool ObjectRegistry::Unregister(const engine::Object* object, TypeKey typeKey) {
    if (!State().enabled || object == nullptr || object->get_name().empty()) return false;
    EntryList* list = ListOf(typeKey);
    if (list == nullptr) return false;
    const std::size_t index = Walk(*list, object->get_name());
    if (index >= list->size()) return false;
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool ObjectRegistry::get_Enabled() { return State().enabled; }

void ObjectRegistry::set_Enabled(bool value) { State().enabled = value; }

void ObjectRegistry::Reset() {
    State().entries.clear();
    State().enabled = true;
}

}  // namespace game
