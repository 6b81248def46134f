#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/FindableVersion.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace runner {

// The live components of type T, as engine::Object::FindObjectsOfType<T> gives
// them (the engine's creation order), kept from call to call. The engine lists
// its components in creation order and only appends to that list, so once a
// component has been looked at only those attached after the last one seen
// need looking at: a call walks the components attached since the last call
// and the ones it already holds, not every component of the scene.
template <class T>
class FoundObjects {
public:
    // Those whose game object is active in the hierarchy, unless includeInactive.
    [[nodiscard]] const std::vector<T*>& Get(bool includeInactive) {
        Refresh();
        result.clear();
        for (const engine::Ref<T>& ref : known) {
            T* found = ref.get();
            if (found != nullptr && (includeInactive || found->get_gameObject()->get_activeInHierarchy()))
                result.push_back(found);
        }
        return result;
    }

private:
    // The most recent components seen, kept to find where the list's new part begins.
    static constexpr std::size_t kAnchors = 16;

    void Refresh() {
        engine::Engine* engine = engine::Engine::Current();
        const std::uint64_t attached = engine::AttachedVersion();
        if (engine == scanned && attached == attachedSeen && attached != 0) return;
        attachedSeen = attached;
        if (engine != scanned) Restart(engine);
        if (engine == nullptr) return;
        const std::vector<engine::Component*>& list = engine->get_ComponentsInCreationOrder();
        std::erase_if(known, [](const engine::Ref<T>& ref) { return ref.get() == nullptr; });
        // Everything after the latest anchor still alive is looked at; its place
        // only moves down, as the slots of destroyed components are dropped.
        std::size_t from = 0;
        while (!anchors.empty()) {
            const Anchor& anchor = anchors.back();
            if (const engine::Component* seen = anchor.component.get(); seen != nullptr && !list.empty()) {
                std::size_t at = std::min(anchor.at, list.size() - 1);
                while (at > 0 && list[at] != seen) --at;
                if (list[at] == seen) {
                    from = at + 1;
                    break;
                }
            }
            anchors.pop_back();
        }
        if (anchors.empty()) known.clear();  // no place to go on from: all are looked at again
        anchors.clear();
        for (std::size_t i = from; i < list.size(); ++i) {
            engine::Component* component = list[i];
            if (component == nullptr || !component->IsAlive()) continue;
            if (Converts(*component) && !Holds(component)) known.emplace_back(dynamic_cast<T*>(component));
        }
        for (std::size_t i = list.size(); i > 0 && anchors.size() < kAnchors; --i)
            if (list[i - 1] != nullptr && list[i - 1]->IsAlive()) anchors.insert(anchors.begin(), {list[i - 1], i - 1});
    }

    // Whether the component, looked at before the latest anchor found, is held already.
    [[nodiscard]] bool Holds(const engine::Component* component) const {
        for (auto it = known.rbegin(); it != known.rend(); ++it)
            if (static_cast<const engine::Component*>(it->get()) == component) return true;
        return false;
    }

    void Restart(engine::Engine* engine) {
        scanned = engine;
        known.clear();
        anchors.clear();
    }

    // Cast once per dynamic type, as the engine's find does.
    [[nodiscard]] bool Converts(engine::Component& component) {
        const auto [entry, added] = converts.try_emplace(&typeid(component), false);
        if (added) entry->second = dynamic_cast<T*>(&component) != nullptr;
        return entry->second;
    }

    struct Anchor {
        engine::Ref<engine::Component> component;
        std::size_t at = 0;
    };

    engine::Engine* scanned = nullptr;
    std::uint64_t attachedSeen = 0;
    std::vector<Anchor> anchors;  // oldest first
    std::vector<engine::Ref<T>> known;
    std::vector<T*> result;
    std::unordered_map<const std::type_info*, bool> converts;
};

}  // namespace runner
