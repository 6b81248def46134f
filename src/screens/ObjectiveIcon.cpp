/*
 * Creates an icon from a prefab and shows one mission goal on it, by switching on the matching
 * entry of icons and filling in the objective text.
 */
#include "screens/ObjectiveIcon.h"

#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "screens/ObjectiveReadinessRow.h"
#include "screens/PrefabInstance.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace game {

const bool ObjectiveIcon::registered = [] {
    engine::TypeRegistry::Register<ObjectiveIcon, engine::MonoBehaviour>("ObjectiveIcon")
        .Field("icons", &ObjectiveIcon::icons)
        .Field("text", &ObjectiveIcon::text);
    return true;
}();

ObjectiveIcon* ObjectiveIcon::Create(engine::GameObject* parent) {
    engine::GameObject* instance =
        InstantiatePrefab(kPrefabPath, parent != nullptr ? parent->get_transform() : nullptr);
    // Also null when the prefab carries no ObjectiveIcon component.
    return instance != nullptr ? instance->GetComponent<ObjectiveIcon>() : nullptr;
}

void ObjectiveIcon::ShowGoal(const MissionDefinition* mission, std::int32_t index) {
    goalIndex = index;
    // The icon index is a position in icons: a result of 2 shows icons[2] and hides the rest.
    // Without a mission the text is emptied, while goalIndex still takes the new value.
    const std::int32_t icon = mission != nullptr ? ObjectiveReadinessRow::GetIconIndex(mission->GetObjectiveCode(index))
                                                 : ObjectiveReadinessRow::kNoIcon;
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (engine::Component* each = icons[i].get())
            ResourceUtils::SetActiveSafe(each->get_gameObject(), static_cast<std::int32_t>(i) == icon);
    if (text) text->set_Text(mission != nullptr ? mission->GetObjectiveText(index) : std::string());
}

}  // namespace game
