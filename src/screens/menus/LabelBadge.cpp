/*
 * Puts localised text on a label with an optional badge, and lets a spawner create and remove one
 * such label from a prefab. Spawn instantiates the prefab, parents the clone and hands it the key
 * and badge flag through SetLabel; Despawn destroys the clone and clears the reference, which
 * makes the next Spawn possible.
 */
#include "screens/menus/LabelBadge.h"

#include "core/ResourceUtils.h"
#include "core/TransformUtils.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace game {

const bool LabelBadge::registered = [] {
    engine::TypeRegistry::Register<LabelBadge, engine::MonoBehaviour>("LabelBadge")
        .Field("label", &LabelBadge::label)
        .Field("badge", &LabelBadge::badge);
    return true;
}();

// The instance field is not registered, since it is run-time state that Spawn fills and Despawn
// clears.
const bool LabelBadgeSpawner::registered = [] {
    engine::TypeRegistry::Register<LabelBadgeSpawner, engine::MonoBehaviour>("LabelBadgeSpawner")
        .Field("badgePrefab", &LabelBadgeSpawner::badgePrefab)
        .Field("labelKey", &LabelBadgeSpawner::labelKey)
        .Field("showBadge", &LabelBadgeSpawner::showBadge);
    return true;
}();

void LabelBadge::SetLabel(const std::string& key, int /*value*/, bool showBadge) {
    if (VromiText* text = label.get()) text->set_Text(UiHelpers::Localize(key));
    if (engine::Component* mark = badge.get()) ResourceUtils::SetActiveSafe(mark->get_gameObject(), showBadge);
}

void LabelBadgeSpawner::Spawn() {
    if (instance.get() != nullptr || badgePrefab.get() == nullptr) return;
    auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(badgePrefab.get()));
    if (clone == nullptr) return;
    // Stored before the label lookup, so a clone without a LabelBadge can still be despawned.
    instance = clone;
    TransformUtils::SetParent(get_transform(), clone->get_transform(), false);
    if (auto* badge = clone->GetComponent<LabelBadge>()) badge->SetLabel(labelKey, 0, showBadge);
}

void LabelBadgeSpawner::Despawn() {
    if (engine::GameObject* object = instance.get()) engine::Object::Destroy(object);
    instance = nullptr;
}

}  // namespace game
