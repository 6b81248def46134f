/*
 * Registers the animal model record and its two helper structs with the type registry while static
 * objects are initialised, and answers lookups on a loaded record. The parts array is not a
 * registered field: FillParts, run through OnRecordLoaded, points it at the record's own three
 * body parts. GetAssetNames and FindPart read the body parts through that array, so they find none
 * until it has been filled. FindHitSurface searches the hitSurfaces vector directly and does not
 * depend on that step.
 */
#include "gamedata/AnimalModelDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

// The lambda is called on the spot, so the registrations happen as a side effect of initialising
// this constant. The two element structs are registered ahead of the class whose vectors hold
// them.
const bool AnimalModelDefinition::registered = [] {
    engine::TypeRegistry::Register<AnimalTextureOverride>("AnimalTextureOverride")
        .Field("rendererName", &AnimalTextureOverride::rendererName).With<DataMemberCategory1Attribute>()
        .Field("texturePath", &AnimalTextureOverride::texturePath).With<DataMemberCategory1Attribute>();
    engine::TypeRegistry::Register<AnimalHitSurface>("AnimalHitSurface")
        .Field("meshName", &AnimalHitSurface::meshName).With<DataMemberCategory1Attribute>()
        .Field("texturePath", &AnimalHitSurface::texturePath).With<DataMemberCategory1Attribute>()
        .Field("surfaceSetName", &AnimalHitSurface::surfaceSetName).With<DataMemberCategory1Attribute>();
    using C = AnimalModelDefinition;
    // The quoted names are separate from the C++ members, so renaming a member leaves its
    // registered name as it was. A new member stays unknown to the registry until it gets a line
    // in this chain.
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("AnimalModelDefinition")
        .Field("key", &C::key).With<DataMemberCategory1Attribute>()
        .Field("assetName1", &C::assetName1).With<DataMemberCategory1Attribute>()
        .Field("assetName2", &C::assetName2).With<DataMemberCategory1Attribute>()
        .Field("assetName3", &C::assetName3).With<DataMemberCategory1Attribute>()
        .Field("bodyPart1", &C::bodyPart1).With<DataMemberCategory1Attribute>()
        .Field("bodyPart2", &C::bodyPart2).With<DataMemberCategory1Attribute>()
        .Field("bodyPart3", &C::bodyPart3).With<DataMemberCategory1Attribute>()
        .Field("scale1", &C::scale1).With<DataMemberCategory1Attribute>()
        .Field("scale2", &C::scale2).With<DataMemberCategory1Attribute>()
        .Field("scale3", &C::scale3).With<DataMemberCategory1Attribute>()
        .Field("scale4", &C::scale4).With<DataMemberCategory1Attribute>()
        .Field("assetName4", &C::assetName4).With<DataMemberCategory1Attribute>()
        .Field("assetName5", &C::assetName5).With<DataMemberCategory1Attribute>()
        .Field("triggerChildName", &C::triggerChildName).With<DataMemberCategory1Attribute>()
        .Field("size", &C::size).With<DataMemberCategory1Attribute>()
        .Field("height", &C::height).With<DataMemberCategory1Attribute>()
        .Field("textureOverrides", &C::textureOverrides).With<DataMemberCategory1Attribute>()
        .Field("hitSurfaces", &C::hitSurfaces).With<DataMemberCategory1Attribute>()
        .Field("impactEffectSet", &C::impactEffectSet).With<DataMemberCategory1Attribute>()
        .Field("attachmentId1", &C::attachmentId1).With<DataMemberCategory1Attribute>()
        .Field("attachmentId2", &C::attachmentId2).With<DataMemberCategory1Attribute>()
        .Field("attachmentId3", &C::attachmentId3).With<DataMemberCategory1Attribute>()
        .Field("agentRadius", &C::agentRadius).With<DataMemberCategory1Attribute>()
        .Field("prefabPath", &C::prefabPath).With<DataMemberCategory1Attribute>()
        .Field("controllerPath", &C::controllerPath).With<DataMemberCategory1Attribute>()
        .Field("spawnScale", &C::spawnScale).With<DataMemberCategory1Attribute>()
        .Field("extraObjectPath", &C::extraObjectPath).With<DataMemberCategory1Attribute>()
        .Field("decalKey", &C::decalKey).With<DataMemberCategory1Attribute>()
        .Field("explosionEffectPath", &C::explosionEffectPath).With<DataMemberCategory1Attribute>()
        .Field("attackEffectName", &C::attackEffectName).With<DataMemberCategory1Attribute>()
        .Field("viewOffset", &C::viewOffset).With<DataMemberCategory1Attribute>();
    return true;
}();

std::vector<std::string> AnimalModelDefinition::GetAssetNames() const {
    std::vector<std::string> names;
    // Looping over addresses avoids copying the five strings; only those that are set are copied
    // into the result.
    for (const std::string* name : {&assetName1, &assetName2, &assetName3, &assetName4, &assetName5})
        if (!name->empty()) names.push_back(*name);
    // Duplicates are kept: with assetName1 "a", assetName3 "c" and a second body part whose asset
    // name 1 is "a", the result is "a", "c", "a".
    for (const AnimalModelPart* part : parts) {
        // Slots are null until FillParts has run, and then only the record's own asset names are
        // returned.
        if (part == nullptr) continue;
        if (!part->get_AssetName1().empty()) names.push_back(part->get_AssetName1());
        if (!part->get_AssetName2().empty()) names.push_back(part->get_AssetName2());
    }
    return names;
}

// The slots hold addresses of members of this very object. A copied record would carry pointers to
// the source's body parts, so a copy would need its own call. Calling it again is harmless, as it
// stores the same addresses.
void AnimalModelDefinition::FillParts() { parts = {&bodyPart1, &bodyPart2, &bodyPart3}; }

// An empty `partName` matches the first filled part that has no name, so null is not certain for
// it.
const AnimalModelPart* AnimalModelDefinition::FindPart(std::string_view partName) const {
    for (const AnimalModelPart* part : parts)
        if (part != nullptr && part->get_PartName() == partName) return part;
    return nullptr;
}

// Compares names exactly, including case. The pointer refers to an element of hitSurfaces, so it
// stays valid only while that vector is neither changed nor destroyed.
const AnimalHitSurface* AnimalModelDefinition::FindHitSurface(std::string_view meshName) const {
    for (const AnimalHitSurface& surface : hitSurfaces)
        if (surface.meshName == meshName) return &surface;
    return nullptr;
}

}  // namespace game
