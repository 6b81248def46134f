#pragma once

#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class VromiText;

// A localised label with an optional badge beside it.
class LabelBadge : public engine::MonoBehaviour {
public:
    engine::Ref<VromiText> label;
    engine::Ref<engine::Component> badge;

    // The value is not shown; it is kept in the signature for the spawner's callers.
    void SetLabel(const std::string& key, int value, bool showBadge);

private:
    static const bool registered;
};

// Makes one label badge from its prefab under this object, and takes it away again.
class LabelBadgeSpawner : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> badgePrefab;
    std::string labelKey;
    bool showBadge = false;
    engine::Ref<engine::GameObject> instance;

    // Nothing while an instance lives or without a prefab.
    void Spawn();
    void Despawn();

private:
    static const bool registered;
};

}  // namespace game
