/*
 * Implements the concrete reactions that change objects or widgets while a button is in a certain
 * visual state. Most follow one pattern: OnStateEnter saves the target's present value and then
 * overwrites it, and OnStateExit writes the saved value back. The single-object kinds keep one
 * saved value, while display mode and tint walk a whole tree and keep a record for each widget,
 * keyed by its object's instance id. Spawning is the exception, as its exit does nothing and the
 * next entry removes the earlier object.
 */
#include "vromi/VromiButtonReactions.h"

#include <functional>

#include "engine/Quaternion.h"
#include "engine/Renderer.h"
#include "engine/TypeRegistry.h"
#include "services/ObjectPool.h"
#include "services/SceneObjectUtils.h"
#include "vromi/VromiWidget.h"

namespace game {

namespace {

// The object, then every child of its transform in child order, depth first.
void Walk(engine::GameObject* object, const std::function<void(engine::GameObject&)>& visit) {
    // The object must not be null; callers check their target first. Objects are visited whether
    // or not they carry a widget, so the visitor has to filter.
    visit(*object);
    engine::Transform* transform = object->get_transform();
    for (int i = 0; i < transform->get_childCount(); ++i) Walk(transform->GetChild(i)->get_gameObject(), visit);
}

}  // namespace

// The registrations run during static initialization. Each names VromiButtonStateReaction as the
// base and lists just the kind's own settings; saved values and records are runtime state and are
// left out.
const bool VromiReactionHideObject::registered = [] {
    engine::TypeRegistry::Register<VromiReactionHideObject, VromiButtonStateReaction>("VromiReactionHideObject")
        .Field("target", &VromiReactionHideObject::target);
    return true;
}();
const bool VromiReactionShowObject::registered = [] {
    engine::TypeRegistry::Register<VromiReactionShowObject, VromiButtonStateReaction>("VromiReactionShowObject")
        .Field("target", &VromiReactionShowObject::target);
    return true;
}();
const bool VromiReactionHideComponentObject::registered = [] {
    engine::TypeRegistry::Register<VromiReactionHideComponentObject, VromiButtonStateReaction>(
        "VromiReactionHideComponentObject")
        .Field("target", &VromiReactionHideComponentObject::target);
    return true;
}();
const bool VromiReactionShowComponentObject::registered = [] {
    engine::TypeRegistry::Register<VromiReactionShowComponentObject, VromiButtonStateReaction>(
        "VromiReactionShowComponentObject")
        .Field("target", &VromiReactionShowComponentObject::target);
    return true;
}();
const bool VromiReactionMove::registered = [] {
    engine::TypeRegistry::Register<VromiReactionMove, VromiButtonStateReaction>("VromiReactionMove")
        .Field("target", &VromiReactionMove::target)
        .Field("offset", &VromiReactionMove::offset);
    return true;
}();
const bool VromiReactionScale::registered = [] {
    engine::TypeRegistry::Register<VromiReactionScale, VromiButtonStateReaction>("VromiReactionScale")
        .Field("target", &VromiReactionScale::target)
        .Field("scale", &VromiReactionScale::scale);
    return true;
}();
const bool VromiReactionDisplayMode::registered = [] {
    engine::TypeRegistry::Register<VromiReactionDisplayMode, VromiButtonStateReaction>("VromiReactionDisplayMode")
        .Field("target", &VromiReactionDisplayMode::target)
        .Field("displayMode", &VromiReactionDisplayMode::displayMode)
        .Field("material", &VromiReactionDisplayMode::material);
    return true;
}();
const bool VromiReactionSpawn::registered = [] {
    engine::TypeRegistry::Register<VromiReactionSpawn, VromiButtonStateReaction>("VromiReactionSpawn")
        .Field("prefab", &VromiReactionSpawn::prefab)
        .Field("parent", &VromiReactionSpawn::parent);
    return true;
}();
const bool VromiReactionTint::registered = [] {
    engine::TypeRegistry::Register<VromiReactionTint, VromiButtonStateReaction>("VromiReactionTint")
        .Field("target", &VromiReactionTint::target)
        .Field("color", &VromiReactionTint::color);
    return true;
}();

void VromiReactionHideObject::OnStateEnter() {
    engine::GameObject* object = target.get();
    if (object == nullptr) return;
    // Saves the object's own flag before changing it. An object that was already inactive saves
    // false and therefore stays inactive after the exit.
    savedActive = object->get_activeSelf();
    object->SetActive(false);
}

void VromiReactionHideObject::OnStateExit() {
    // The target is resolved again, since it may have been destroyed while the state lasted.
    if (engine::GameObject* object = target.get()) object->SetActive(savedActive);
}

void VromiReactionShowObject::OnStateEnter() {
    engine::GameObject* object = target.get();
    if (object == nullptr) return;
    // The mirror case of hiding: an object that was already active saves true, so the exit does
    // not switch it off.
    savedActive = object->get_activeSelf();
    object->SetActive(true);
}

void VromiReactionShowObject::OnStateExit() {
    if (engine::GameObject* object = target.get()) object->SetActive(savedActive);
}

void VromiReactionHideComponentObject::OnStateEnter() {
    engine::Component* component = target.get();
    if (component == nullptr) return;
    // The flag belongs to the component's object, so the whole object is switched, along with
    // everything else on it.
    savedActive = component->get_gameObject()->get_activeSelf();
    component->get_gameObject()->SetActive(false);
}

void VromiReactionHideComponentObject::OnStateExit() {
    if (engine::Component* component = target.get()) component->get_gameObject()->SetActive(savedActive);
}

void VromiReactionShowComponentObject::OnStateEnter() {
    engine::Component* component = target.get();
    if (component == nullptr) return;
    savedActive = component->get_gameObject()->get_activeSelf();
    component->get_gameObject()->SetActive(true);
}

void VromiReactionShowComponentObject::OnStateExit() {
    if (engine::Component* component = target.get()) component->get_gameObject()->SetActive(savedActive);
}

void VromiReactionMove::OnStateEnter() {
    engine::GameObject* object = target.get();
    if (object == nullptr) return;
    savedPosition = object->get_transform()->get_localPosition();
    // The offset is added to the position found at entry: a local x of 3 with an offset of 2 gives
    // 5, and the exit writes 3 back. Anything else that moves the object in the meantime is
    // overwritten by that exit.
    object->get_transform()->set_localPosition(savedPosition + offset);
}

void VromiReactionMove::OnStateExit() {
    if (engine::GameObject* object = target.get()) object->get_transform()->set_localPosition(savedPosition);
}

void VromiReactionScale::OnStateEnter() {
    engine::GameObject* object = target.get();
    if (object == nullptr) return;
    // Must be read before the next line replaces it, because the new scale is absolute and the old
    // one could not be worked out from it.
    savedScale = object->get_transform()->get_localScale();
    object->get_transform()->set_localScale(scale);
}

void VromiReactionScale::OnStateExit() {
    if (engine::GameObject* object = target.get()) object->get_transform()->set_localScale(savedScale);
}

void VromiReactionDisplayMode::OnStateEnter() {
    engine::GameObject* root = target.get();
    if (root == nullptr) return;
    // Records describe the last entry only; widgets that have since left the tree must not linger
    // in the map.
    records.clear();
    Walk(root, [this](engine::GameObject& object) {
        if (VromiWidget* widget = object.GetComponent<VromiWidget>()) {
            // The mode, and below it the material, are read before set_DisplayMode, so the record
            // holds what was there at entry whatever the setter does to the renderer.
            const int old = widget->get_DisplayMode();
            engine::Renderer* renderer = object.GetComponent<engine::Renderer>();
            DisplayModeRecord record{old, nullptr};
            if (old == 0 && renderer != nullptr) record.oldMaterial = renderer->get_sharedMaterial();
            records[object.GetInstanceID()] = record;
            widget->set_DisplayMode(displayMode);
            // With displayMode 5, a widget in mode 0 drawing with material A is recorded as 0 and
            // A, then gets mode 5 and the reaction's material. A widget in mode 2 is recorded as 2
            // without a material, and only its mode is set here.
            if (old == 0 && renderer != nullptr && material.get() != nullptr)
                renderer->set_sharedMaterial(material.get());
        }
    });
}

void VromiReactionDisplayMode::OnStateExit() {
    engine::GameObject* root = target.get();
    if (root == nullptr) return;
    Walk(root, [this](engine::GameObject& object) {
        VromiWidget* widget = object.GetComponent<VromiWidget>();
        const auto found = records.find(object.GetInstanceID());
        // The tree is walked afresh, so it may hold widgets added since the entry; they have no
        // record and are left alone.
        if (widget == nullptr || found == records.end()) return;
        widget->set_DisplayMode(found->second.oldMode);
        // Other modes were recorded without a material, so restoring one for them would put null
        // on the renderer. The mode goes back first, then the material.
        if (found->second.oldMode == 0)
            if (auto* renderer = object.GetComponent<engine::Renderer>())
                renderer->set_sharedMaterial(found->second.oldMaterial.get());
    });
}

void VromiReactionSpawn::OnStateEnter() {
    // Comes before the prefab check, so an entry with no prefab set still removes the object
    // spawned earlier.
    if (engine::GameObject* earlier = spawned.get()) {
        engine::Object::Destroy(earlier);
        spawned = nullptr;
    }
    const engine::GameObject* source = prefab.get();
    if (source == nullptr) return;
    engine::GameObject* object = ObjectPool::get_Instance().Spawn(source);
    if (object == nullptr) return;
    // Uses the layer of the reaction's object, not of the parent, and covers the children too.
    // VromiCamera draws a single layer, so an instance left on another one would not appear in its
    // view.
    SceneObjectUtils::SetLayerRecursively(object, get_gameObject()->get_layer());
    engine::Transform* under = parent.get() != nullptr ? parent.get() : get_transform();
    object->get_transform()->SetParent(under, false);
    // These values are relative to the parent, so they are set after SetParent; the instance then
    // sits exactly on the parent whatever transform it came with.
    object->get_transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    object->get_transform()->set_localRotation(engine::Quaternion::identity);
    object->get_transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    // Remembered for the next entry, which replaces it, and for get_Spawned.
    spawned = object;
}

void VromiReactionTint::OnStateEnter() {
    engine::GameObject* root = target.get();
    if (root == nullptr) return;
    records.clear();
    Walk(root, [this](engine::GameObject& object) {
        if (VromiWidget* widget = object.GetComponent<VromiWidget>()) {
            // The old colour is saved per widget because a tree can mix colours, while the tint
            // gives them all the same one.
            records[object.GetInstanceID()] = widget->get_Color();
            widget->set_Color(color);
        }
    });
}

void VromiReactionTint::OnStateExit() {
    engine::GameObject* root = target.get();
    if (root == nullptr) return;
    Walk(root, [this](engine::GameObject& object) {
        VromiWidget* widget = object.GetComponent<VromiWidget>();
        const auto found = records.find(object.GetInstanceID());
        // Only widgets recorded at the last entry get a colour back; one added later keeps its
        // own.
        if (widget != nullptr && found != records.end()) widget->set_Color(found->second);
    });
}

}  // namespace game
