#pragma once

#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// A prop hung on an actor's model: its prefab, the layer it is put on (by
// name) and the bone it is mounted on (the model's root when empty).
class ActorAttachmentDefinition : public ContentDefinition {
public:
    [[nodiscard]] const std::string& get_PrefabPath() const { return prefabPath; }
    void set_PrefabPath(std::string value) { prefabPath = std::move(value); }
    [[nodiscard]] const std::string& get_LayerName() const { return layerName; }
    void set_LayerName(std::string value) { layerName = std::move(value); }
    [[nodiscard]] const std::string& get_MountName() const { return mountName; }
    void set_MountName(std::string value) { mountName = std::move(value); }
    // It names a prefab.
    [[nodiscard]] bool get_IsValid() const { return !prefabPath.empty(); }

private:
    static const bool registered;
    std::string prefabPath;
    std::string layerName;
    std::string mountName;
};

}  // namespace game
