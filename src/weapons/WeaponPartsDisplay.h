#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "weapons/WeaponSlotObjects.h"

namespace game {

class ContentEntry;

// Placed on a bare gun model in a scene or prefab: hangs a fixed magazine,
// scope and muzzle part on the model's mounts when it starts, and lets go of
// their content entries when destroyed.
class WeaponPartsDisplay : public engine::MonoBehaviour {
public:
    void Start() override;
    void OnDestroy() override;
    void LoadPart(int slot, const std::string& key);

    std::string magazinePart;
    std::string scopePart;
    std::string muzzlePart;
    std::string layerName;
    engine::Ref<engine::GameObject> model;

    [[nodiscard]] const std::vector<std::shared_ptr<ContentEntry>>& get_Entries() const { return entries; }

private:
    static const bool registered;
    WeaponSlotObjects mounts;
    std::vector<std::shared_ptr<ContentEntry>> entries;
};

}  // namespace game
