#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/ContentDefinition.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class DebugOptionBool;

class AssetReference;
class ColourDefinition;
class PropDefinition;

// One kind of target animal: its kind code, health, speeds, assets and
// attachments. The actor code reads the fields directly.
class AnimalDefinition : public ContentDefinition {
public:
    // Content literals.
    static constexpr const char* kDisplayNamePrefix = "Animal ";  // + id when no name key is set
    static constexpr const char* kNameMatchLiteral = "decoy";
    static constexpr const char* kUnusableName = "none";
    // The id of the one animal a hit does not send running from a stand.
    static constexpr const char* kFixedNameId = "tethered";
    static constexpr const char* kDefaultActorText1 = "Idle";
    static constexpr const char* kDefaultActorText2 = "Walk";

    // identity
    [[nodiscard]] const std::string& get_NameKey() const { return nameKey; }
    void set_NameKey(std::string value) { nameKey = std::move(value); }
    // The name the database's search by name compares.
    [[nodiscard]] const std::string& get_SearchName() const { return searchName; }
    void set_SearchName(std::string value) { searchName = std::move(value); }
    [[nodiscard]] const std::string& get_ModelId() const { return modelId; }
    // The localised name key when set, else kDisplayNamePrefix followed by the id.
    [[nodiscard]] std::string GetDisplayName() const;
    // For kind 0 only: the lower-case id contains kNameMatchLiteral. Computed once.
    [[nodiscard]] bool get_NameMatches() const;
    // False for an empty name or one equal to kUnusableName ignoring ASCII case.
    [[nodiscard]] static bool IsUsableName(std::string_view name);

    // kind
    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    void set_Kind(std::int32_t value) { kind = value; }
    [[nodiscard]] bool get_IsKindBelow4() const { return kind >= 0 && kind < 4; }
    [[nodiscard]] bool get_IsKind3() const { return kind == 3; }
    // The id is kFixedNameId.
    [[nodiscard]] bool get_HasFixedName() const { return get_Id() == kFixedNameId; }
    [[nodiscard]] bool get_IsKind1Or4() const { return kind == 1 || kind == 4; }
    [[nodiscard]] bool get_IsKind5() const { return kind == 5; }
    [[nodiscard]] bool get_IsKind7To10() const { return kind >= 7 && kind <= 10; }
    // A kind-4 animal with this flag raises the HUD's danger alert.
    [[nodiscard]] bool get_IsDangerous() const { return dangerous; }
    void set_IsDangerous(bool value) { dangerous = value; }
    // False with the no-spot switch set, for kind 6 and for kinds 7 to 10.
    [[nodiscard]] bool get_CanBeSpotted() const;

    // tuning
    // Compared with the gun's level: a shot at a higher-level animal deals
    // less, at a lower-level one more (the weapon settings' factors). Data
    // without a level reads as kDefaultLevel, the level of the basic guns.
    static constexpr std::int32_t kDefaultLevel = 1;
    [[nodiscard]] std::int32_t get_Level() const { return level; }
    void set_Level(std::int32_t value) { level = value; }
    [[nodiscard]] std::int32_t get_Health() const { return health; }
    void set_Health(std::int32_t value) { health = value; }
    // Gaits 1 and 2 read their own factor, any other the default one; a factor of
    // 0 or below gives 1.
    [[nodiscard]] float GetSpeedFactor(std::int32_t gait) const;
    // The size tier: below 3 a small target (its kill points weigh with the small-target factor).
    [[nodiscard]] float get_SizeValue() const { return sizeValue; }
    void set_SizeValue(float value) { sizeValue = value; }
    // Paid in the reward item for each kill of a won mission.
    [[nodiscard]] std::int32_t get_KillValue() const { return killValue; }
    // The kill-view record framing this animal's kill (empty: the default one).
    [[nodiscard]] const std::string& get_KillViewId() const { return killViewId; }
    void set_KillViewId(std::string value) { killViewId = std::move(value); }
    void set_KillValue(std::int32_t value) { killValue = value; }
    // A text of the animal that its kills hand on, unchanged, to the kill rules.
    [[nodiscard]] const std::string& get_KillRuleText() const { return killRuleText; }
    void set_KillRuleText(std::string value) { killRuleText = std::move(value); }
    [[nodiscard]] bool get_NoSpot() const { return noSpot; }
    [[nodiscard]] const std::string& get_ActorText1() const { return actorText1; }
    [[nodiscard]] const std::string& get_ActorText2() const { return actorText2; }

    // assets
    [[nodiscard]] const std::string& get_AssetName() const { return assetName; }
    [[nodiscard]] const std::string& get_SecondAssetName() const { return secondAssetName; }
    [[nodiscard]] const std::string& get_AttachmentPrefabs() const { return attachmentPrefabs; }
    [[nodiscard]] const std::string& get_AttachmentPoints() const { return attachmentPoints; }
    [[nodiscard]] const std::string& get_AttachmentScales() const { return attachmentScales; }
    // The attach step of CreateAttachments: finds the effect component of a
    // fresh copy of an attachment prefab (on the copy, else among its children)
    // and attaches it to the actor at the named point with the scale. Answers
    // that component, or null when the copy has none. The actors install it.
    using AttachHook = std::function<engine::Component*(engine::GameObject& copy, engine::GameObject& actor,
                                                          const std::string& pointName, float scale)>;
    static void set_AttachHook(AttachHook hook);
    [[nodiscard]] static const AttachHook& get_AttachHook();
    // The three attachment lists, split at commas and spaces, taken entry by
    // entry: the prefab loaded from the built-in resources (a missing one is
    // skipped), a copy attached through the hook at the entry's point with the
    // entry's scale (1 when it does not parse). None when a list is empty or the
    // counts differ. A copy without an effect component is destroyed and left
    // out; without a hook nothing is made and an error is logged.
    [[nodiscard]] std::optional<std::vector<engine::Component*>> CreateAttachments(engine::GameObject& actor) const;
    // A target of the running mission at this spawn index (kinds 1 and 4 aside)
    // uses the shared target reference. Otherwise the reference to the animal's
    // prefab, made once; null for an empty asset name. With the swap option on,
    // a kind 1 or 4 animal's reference is made to kSwapAssetName instead.
    [[nodiscard]] AssetReference* GetAssetReference(std::int32_t spawnIndex) const;
    static constexpr const char* kSwapOptionName = "Swap animal assets";
    static constexpr const char* kSwapAssetName = "Animals/SwapAnimal";
    [[nodiscard]] static DebugOptionBool& get_SwapAssetsOption();
    // One reference for the process, to the global settings' shared target
    // asset; null while the database has no global settings.
    [[nodiscard]] static AssetReference* GetSharedTargetAssetReference();
    // Made once; null for an empty second asset name.
    [[nodiscard]] AssetReference* GetSecondAssetReference() const;

    // linked records
    [[nodiscard]] const std::string& get_ExtraRecordId() const { return extraRecordId; }
    // The database's animal extra record of the extra record id; null when the id
    // is empty, the database does not exist or names no such record.
    [[nodiscard]] ContentDefinition* GetExtraRecord() const;
    [[nodiscard]] const std::string& get_ColourId() const { return colourId; }

    // actor set-up
    [[nodiscard]] const std::string& get_AimChildName() const { return aimChildName; }
    [[nodiscard]] const std::string& get_FollowChildName() const { return followChildName; }
    [[nodiscard]] const std::string& get_ExplosionSettingsId() const { return explosionSettingsId; }
    [[nodiscard]] bool get_Invulnerable() const { return invulnerable; }
    void set_Invulnerable(bool value) { invulnerable = value; }

    // kills
    // The base score of a kill (a negative value in the data counts as 0).
    [[nodiscard]] std::uint32_t get_KillScore() const { return killScore > 0 ? static_cast<std::uint32_t>(killScore) : 0u; }
    void set_KillScore(std::int32_t value) { killScore = value; }
    // The loot table of the first loot taken from a mission, and of later ones (either may be empty).
    [[nodiscard]] const std::string& get_FirstLootTableId() const { return firstLootTableId; }
    void set_FirstLootTableId(std::string value) { firstLootTableId = std::move(value); }
    [[nodiscard]] const std::string& get_LootTableId() const { return lootTableId; }
    void set_LootTableId(std::string value) { lootTableId = std::move(value); }
    [[nodiscard]] const std::string& get_PropSpawnerId() const { return propSpawnerId; }
    // A strike on the player: its damage and its chance in percent.
    [[nodiscard]] float get_AttackDamage() const { return attackDamage; }
    void set_AttackDamage(float value) { attackDamage = value; }
    [[nodiscard]] float get_AttackChance() const { return attackChance; }
    void set_AttackChance(float value) { attackChance = value; }
    // A flier that takes part in the group's attack order.
    [[nodiscard]] bool get_GroupFlag() const { return groupFlag; }
    void set_GroupFlag(bool value) { groupFlag = value; }
    void set_PropSpawnerId(std::string value) { propSpawnerId = std::move(value); }
    // The prop set its prop markers choose from.
    [[nodiscard]] const std::string& get_PropSetId() const { return propSetId; }
    void set_PropSetId(std::string value) { propSetId = std::move(value); }
    // The props of the prop set (those of its records that exist, in id order);
    // none while the id is empty, the database or the set is missing.
    [[nodiscard]] std::optional<std::vector<PropDefinition*>> GetProps() const;
    // The database's colour of the colour id, cached once found; null while the
    // id is empty, the database does not exist or has no such colour.
    [[nodiscard]] ColourDefinition* GetColourDefinition() const;

private:
    static const bool registered;
    std::string nameKey;
    std::string searchName;
    std::string modelId;
    std::int32_t kind = 0;
    bool dangerous = false;
    std::int32_t level = kDefaultLevel;
    std::int32_t health = 0;
    float speedFactor = 0.0f;
    float gait1SpeedFactor = 0.0f;
    float gait2SpeedFactor = 0.0f;
    std::string assetName;
    std::string secondAssetName;
    mutable std::optional<bool> nameMatchCache;
    std::string actorText1 = kDefaultActorText1;
    std::string actorText2 = kDefaultActorText2;
    std::string attachmentPrefabs;
    std::string attachmentPoints;
    std::string attachmentScales;
    std::string extraRecordId;
    bool noSpot = false;
    float sizeValue = 0.0f;
    std::int32_t killValue = 0;
    std::string killRuleText;
    std::string killViewId;
    std::string colourId;
    std::string aimChildName;
    std::string followChildName;
    std::string explosionSettingsId;
    bool invulnerable = false;
    std::int32_t killScore = 0;
    std::string firstLootTableId;
    std::string lootTableId;
    std::string propSpawnerId;
    std::string propSetId;
    float attackDamage = 0.0f;
    float attackChance = 0.0f;
    bool groupFlag = false;
    mutable ColourDefinition* colourCache = nullptr;
    // Shared, so copies of the record share the loaded prefab.
    mutable std::shared_ptr<AssetReference> assetReference;
    mutable std::shared_ptr<AssetReference> secondAssetReference;
};

}  // namespace game
