#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/IDataRecordInit.h"
#include "engine/ScriptableObject.h"
#include "engine/Vector3.h"
#include "gamedata/AnimalModelPart.h"

namespace game {

// A renderer of a model given another main texture.
struct AnimalTextureOverride {
    std::string rendererName;
    std::string texturePath;
};

// The impact surface of one mesh object of a model: a colour map of its
// surfaces and the name of its surface set (either may be empty).
struct AnimalHitSurface {
    std::string meshName;
    std::string texturePath;
    std::string surfaceSetName;
};

// The assets and body sizes of an animal's model, keyed by its key.
class AnimalModelDefinition : public engine::ScriptableObject, public IDataRecordInit {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }

    // assets
    [[nodiscard]] const std::string& get_AssetName1() const { return assetName1; }
    [[nodiscard]] const std::string& get_AssetName2() const { return assetName2; }
    [[nodiscard]] const std::string& get_AssetName3() const { return assetName3; }
    [[nodiscard]] const std::string& get_AssetName4() const { return assetName4; }
    [[nodiscard]] const std::string& get_AssetName5() const { return assetName5; }
    // Asset names 1 to 5 that are set, in order, then asset names 1 and 2 of each
    // filled slot of the parts array that are set.
    [[nodiscard]] std::vector<std::string> GetAssetNames() const;

    // body parts
    [[nodiscard]] AnimalModelPart& get_BodyPart1() { return bodyPart1; }
    [[nodiscard]] AnimalModelPart& get_BodyPart2() { return bodyPart2; }
    [[nodiscard]] AnimalModelPart& get_BodyPart3() { return bodyPart3; }
    // The three body parts in order once filled; empty slots (null) before.
    [[nodiscard]] const std::array<const AnimalModelPart*, 3>& get_Parts() const { return parts; }
    // Stores body parts 1 to 3 into the parts array. Runs after loading.
    void FillParts();
    void OnRecordLoaded() override { FillParts(); }
    // The first filled part whose name equals `partName` (ordinal); null when none.
    [[nodiscard]] const AnimalModelPart* FindPart(std::string_view partName) const;

    // sizes
    [[nodiscard]] float get_Scale1() const { return scale1; }
    [[nodiscard]] float get_Scale2() const { return scale2; }
    [[nodiscard]] float get_Scale3() const { return scale3; }
    [[nodiscard]] float get_Scale4() const { return scale4; }
    // actor set-up: the trigger sphere's child and radius, the agent's height and radius
    [[nodiscard]] const std::string& get_TriggerChildName() const { return triggerChildName; }
    [[nodiscard]] float get_Size() const { return size; }
    [[nodiscard]] float get_Height() const { return height; }
    [[nodiscard]] float get_AgentRadius() const { return agentRadius; }
    // spawning: the model's prefab, its replacement animator controller and the instances' uniform scale
    [[nodiscard]] const std::string& get_PrefabPath() const { return prefabPath; }
    [[nodiscard]] const std::string& get_ControllerPath() const { return controllerPath; }
    [[nodiscard]] float get_SpawnScale() const { return spawnScale; }
    // the renderers given another texture, and the impact surfaces per mesh object
    [[nodiscard]] const std::vector<AnimalTextureOverride>& get_TextureOverrides() const { return textureOverrides; }
    [[nodiscard]] const std::vector<AnimalHitSurface>& get_HitSurfaces() const { return hitSurfaces; }
    // The first hit surface of the mesh object's name; null when none.
    [[nodiscard]] const AnimalHitSurface* FindHitSurface(std::string_view meshName) const;
    // the props hung on the model (attachment ids; empty for none)
    [[nodiscard]] const std::string& get_AttachmentId1() const { return attachmentId1; }
    [[nodiscard]] const std::string& get_AttachmentId2() const { return attachmentId2; }
    [[nodiscard]] const std::string& get_AttachmentId3() const { return attachmentId3; }
    // the impact-effect set prepared for the model's actors; empty for the default one
    [[nodiscard]] const std::string& get_ImpactEffectSet() const { return impactEffectSet; }
    // an object cloned under each spawned instance; empty for none
    [[nodiscard]] const std::string& get_ExtraObjectPath() const { return extraObjectPath; }
    // The key of the ground decal a killed actor leaves (may be empty).
    [[nodiscard]] const std::string& get_DecalKey() const { return decalKey; }
    void set_DecalKey(std::string value) { decalKey = std::move(value); }
    // The effect an explosive actor of this model leaves when it blows up; empty for the default one.
    [[nodiscard]] const std::string& get_ExplosionEffectPath() const { return explosionEffectPath; }
    // The effect an actor of this model's strike on the player shows at its attack point; empty for none.
    [[nodiscard]] const std::string& get_AttackEffectName() const { return attackEffectName; }
    // How the close-up of a mission's target frames an actor of this model:
    // (unused, height, distance back); zero for the default framing.
    [[nodiscard]] const engine::Vector3& get_ViewOffset() const { return viewOffset; }
    void set_ViewOffset(const engine::Vector3& value) { viewOffset = value; }

private:
    static const bool registered;
    std::string key;
    std::string assetName1;
    std::string assetName2;
    std::string assetName3;
    AnimalModelPart bodyPart1;
    AnimalModelPart bodyPart2;
    AnimalModelPart bodyPart3;
    float scale1 = 1.0f;
    float scale2 = 1.4f;
    float scale3 = 1.6f;
    float scale4 = 0.5f;
    std::string assetName4;
    std::string assetName5;
    std::string triggerChildName;
    float size = 1.0f;
    float height = 1.0f;
    std::vector<AnimalTextureOverride> textureOverrides;
    std::vector<AnimalHitSurface> hitSurfaces;
    std::string impactEffectSet;
    std::string attachmentId1;
    std::string attachmentId2;
    std::string attachmentId3;
    float agentRadius = 0.5f;
    std::string prefabPath;
    std::string controllerPath;
    float spawnScale = 1.0f;
    std::string extraObjectPath;
    std::string decalKey;
    std::string explosionEffectPath;
    std::string attackEffectName;
    engine::Vector3 viewOffset;
    // Points at this record's own body parts; the record is never copied.
    std::array<const AnimalModelPart*, 3> parts{};
};

}  // namespace game
