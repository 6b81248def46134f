/*
 * Turns a list of content answers into one gun object and describes content that was found
 * missing. The tracker sends each answer to OnEntryReady, and the answer that completes the count
 * starts Assemble, which copies the prefab first and then adds clips, texture and attachment to
 * that copy. Those three steps are optional: a missing name or asset skips the step and the gun is
 * still delivered. Without a model definition or prefab copy, the callback gets null.
 */
#include "weapons/WeaponContentRequest.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "core/AsciiCase.h"
#include "core/CompositeFormat.h"
#include "core/TransformUtils.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModelDefinition.h"
#include "weapons/WeaponContentTracker.h"
#include "weapons/WeaponSlotObjects.h"

namespace game {

namespace {

// A destroyed definition reads like a null one, so a record kept after its weapon or part was
// destroyed can still be printed. The id stands in when the display name is empty.
std::string Label(const WeaponDefinition* definition) {
    if (definition == nullptr || !definition->IsAlive()) return PendingContentRecord::kPlaceholder;
    // Without a name key the display name is only the missing-text marker.
    std::string name = definition->get_NameKey().empty() ? std::string() : definition->GetDisplayName();
    return name.empty() ? definition->get_Id() : name;
}

}  // namespace

bool PendingContentRecord::get_IsModel() const { return part == nullptr || !part->IsAlive(); }

std::string PendingContentRecord::ToString() const {
    // The order must match the numbers in kFormat: 0 content, 1 weapon, 2 part. Content "a" of a
    // weapon labelled "b" without a part prints "content 'a' of weapon b, part (none)".
    const std::array<FormatArg, 3> args = {contentName.empty() ? std::string(kPlaceholder) : contentName,
                                           Label(weapon), Label(part)};
    return CompositeFormat::Format(kFormat, args);
}

// One failure spoils the whole request, but the remaining answers are still awaited. With three
// names answered true, false, true, the callback runs at the third answer and receives null.
void WeaponContentRequest::OnEntryReady(bool ok) {
    ++answered;
    if (!ok) allOk = false;
    // The count only grows, so it equals the expected number once; this is what keeps the handover
    // from repeating.
    if (answered != expected) return;
    engine::GameObject* object = allOk ? Assemble() : nullptr;
    if (callback) callback(object, record);
}

engine::GameObject* WeaponContentRequest::Assemble() const {
    if (modelDefinition == nullptr) return nullptr;
    engine::GameObject* object = WeaponContentTracker::InstantiateContent(modelDefinition->get_PrefabName());
    if (object == nullptr) return nullptr;
    // The steps below change the new copy, not the loaded prefab.
    CopyClips(object);
    ApplyTexture(object);
    AddAttachment(object);
    return object;
}

void WeaponContentRequest::CopyClips(engine::GameObject* object) const {
    const std::string& source = modelDefinition->get_AnimationSourceName();
    // When the source is the prefab itself, the copy already has those clips.
    if (source.empty() || source == modelDefinition->get_PrefabName()) return;
    auto* sourceObject = dynamic_cast<engine::GameObject*>(ContentLoader::Load(source, nullptr, 1));
    WeaponContentTracker::CopyMissingAnimationClips(object, sourceObject);
}

void WeaponContentRequest::ApplyTexture(engine::GameObject* object) const {
    const std::string& name = modelDefinition->get_TextureName();
    if (name.empty()) return;
    auto* texture = dynamic_cast<engine::Texture2D*>(
        ContentLoader::Load(name, &engine::TypeRegistry::Get<engine::Texture2D>(), 1));
    ApplyModelTexture(object, texture);
}

void WeaponContentRequest::ApplyModelTexture(engine::GameObject* object, engine::Texture* texture) {
    if (object == nullptr || texture == nullptr) return;
    for (engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>(true)) {
        // The check ignores case and looks at the renderer's own object, so "Lens_KEEP" is skipped
        // while its children are judged by their own names.
        if (ContainsIgnoringCase(renderer->get_gameObject()->get_name(), kKeepMaterialMarker)) continue;
        if (engine::Material* material = renderer->get_material()) material->set_mainTexture(texture);
    }
}

void WeaponContentRequest::AddAttachment(engine::GameObject* object) const {
    const std::string& name = modelDefinition->get_AttachmentName();
    if (name.empty()) return;
    // A model without this mount object stays without an attachment.
    engine::Transform* mount =
        TransformUtils::FindDescendant(object->get_transform(), WeaponSlotObjects::kNames[11]);
    if (mount == nullptr) return;
    std::shared_ptr<ContentEntry> entry;
    if (ContentLoader::get_LoadingMode() != ContentLoader::kBuiltInResources) {
        entry = WeaponContentTracker::FindWeaponEntry(name);
        // Content that is not on the device is not fetched here; the gun is handed over without
        // its attachment.
        if (entry != nullptr && !entry->get_IsAvailable()) return;
        if (entry != nullptr && !entry->get_IsLoaded()) (void)entry->BeginLoad({});
    }
    // The prefab has to be fetched between BeginLoad above and Release below, while the entry is
    // held.
    auto* prefab = dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(name, &engine::TypeRegistry::Get<engine::GameObject>(), 1));
    if (entry != nullptr) (void)entry->Release(false);
    if (prefab == nullptr) return;
    if (auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab)))
        TransformUtils::SetParent(mount, copy, true);
}

}  // namespace game
