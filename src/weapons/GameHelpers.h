#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Coroutine.h"

namespace engine {
class Texture2D;
}

namespace game {

class ContentEntry;
class AnimalDefinition;
class LocationDefinition;
class MissionDefinition;
class MissionSession;
class PlayerProfile;
class WeaponDefinition;
class WeaponRecord;

// Helpers shared by the screens and the weapon code: weapon composition with
// installed or best parts, stat bars and feature tests over a weapon's parts.
class GameHelpers {
public:
    // The option index installed in a slot (1..18) of a weapon, or -1 for none.
    using InstalledModuleLookup = std::function<int(int slot, const std::string& weaponId)>;
    // A weapon definition's feature test.
    using DefinitionTest = std::function<bool(const WeaponDefinition&)>;

    // The profile's fitted option per slot and weapon; -1 everywhere without a profile.
    [[nodiscard]] static InstalledModuleLookup FittedPartsOf(const PlayerProfile* profile);
    // A new composed definition of the weapon with its installed parts applied;
    // null, with a logged error, when the game database has no record for the id.
    [[nodiscard]] static std::shared_ptr<WeaponDefinition> CreateWeapon(std::string_view weaponId,
                                                                        const InstalledModuleLookup& installed);
    // Applies, in place, the installed option of each slot but `skippedSlot` (0
    // skips none). Nothing for a null definition; a definition whose id has no
    // record is logged and left as it is.
    static void ApplyOwnedParts(const InstalledModuleLookup& installed, WeaponDefinition* definition,
                                int skippedSlot);
    // A clone with the last option of every slot applied: the fully upgraded
    // weapon. Null for a null definition; an unknown id gives the plain clone.
    [[nodiscard]] static std::shared_ptr<WeaponDefinition> ApplyTopParts(const WeaponDefinition* definition);

    // x = clamp(value, 0, 1); ((1 - x) * 10)^2 / 100, clamped to [0, 1].
    [[nodiscard]] static float InverseBar(float value);

    // True when the record's own definition, its composed definition, or any
    // option of any slot (slot order, options from the first) passes; false for null.
    [[nodiscard]] static bool RecordHasFeature(const WeaponRecord* record, const DefinitionTest& test);
    [[nodiscard]] static bool RecordHasMeter(const WeaponRecord* record);
    [[nodiscard]] static bool RecordHasAbilityUses(const WeaponRecord* record);
    [[nodiscard]] static bool RecordHasTotalShots(const WeaponRecord* record);
    // InverseBar of the definition's fourth requirement stat (lower is better); 0 for null.
    [[nodiscard]] static float GetRequirementStat4Bar(const WeaponDefinition* definition);

    // mission texts
    // The target animal's display name for a mission at a kind-1 location with an
    // animal target, else the mission's own title; empty for null.
    [[nodiscard]] static std::string GetMissionTitle(const MissionDefinition* mission);
    // The objective text: the animal's name (its display name at a kind-1
    // location, else its name key localized, plural from a count of 2, with the
    // count in front when `withCount`), then either the kill-type format of the
    // prefix applied to (name, the localized enumeration text of the kill type's
    // zone name) or, for any kill (100), the any-kill text of the prefix followed
    // by the name. Empty for a null mission.
    [[nodiscard]] static std::string FormatObjectiveText(const std::string& prefix, const MissionDefinition* mission,
                                                         const AnimalDefinition* animal, bool withCount, int count);
    // The objective text of the running mission (the application root's
    // session); empty without a root, a session or a current mission.
    [[nodiscard]] static std::string GetCurrentObjectiveText();
    // The objective text of the session's current mission with its required
    // target count, scaled as the mission set-up scales it on low-end devices
    // (mission kinds 7, 8 and 10).
    [[nodiscard]] static std::string GetObjectiveText(const MissionSession* session);
    // content
    // Loads the location's menu asset (its preview) when it is fetched and not
    // loaded; whether it is loaded now. False for no location, in the built-in
    // resources mode, or for a location the session has no content of.
    static bool LoadLocationContent(const LocationDefinition* location);
    static bool LoadLocationContent(const LocationDefinition* location, const MissionSession* session);
    // Unloads that asset (with its objects) when loaded; whether it is not
    // loaded now. False as above, and without the application root (its session).
    static bool UnloadLocationContent(const LocationDefinition* location);
    static bool UnloadLocationContent(const LocationDefinition* location, const MissionSession* session);

    // The localized text of kEnumKeyPrefix + the value's text.
    [[nodiscard]] static std::string LocalizeEnum(std::string_view valueText);

    // content: a texture's entry and the texture, or two nulls
    using TextureLoaded = std::function<void(const std::shared_ptr<ContentEntry>& entry, engine::Texture2D* texture)>;
    // Unstarted: loads the texture of that name (its catalogue entry by the name
    // without folder and extension, else an entry made for it and registered),
    // fetching it first when it is not on the device, counts a use and calls
    // back once. A name of another kind of content, a failed fetch or an image
    // that does not read calls back with two nulls and ends the routine.
    [[nodiscard]] static engine::IEnumerator LoadAssetRoutine(std::string name, TextureLoaded callback);
    // A texture entry for the downloaded asset `name`, registered in the catalogue when there is one.
    static std::shared_ptr<ContentEntry> RegisterWebTextureEntry(const std::string& name);
    // Unstarted: loads the texture kIndexedAssetPrefix + the location's asset
    // folder + kIndexedAssetSeparator + suffix. In the editor it reads the
    // built-in resource of that path and calls back with (null, texture).
    // Otherwise the path's catalogue entry is loaded (fetched first when it is
    // not on the device), a use counted and the callback called once. Without
    // a location, without a texture entry for the path, or when the texture
    // cannot come, the routine ends without calling back.
    [[nodiscard]] static engine::IEnumerator LoadIndexedAssetRoutine(const LocationDefinition* record,
                                                                     const std::string& suffix,
                                                                     TextureLoaded callback);
    // The path LoadIndexedAssetRoutine loads for the location and suffix.
    [[nodiscard]] static std::string IndexedAssetPath(const LocationDefinition& record, const std::string& suffix);

    static constexpr const char* kMissingWeaponRecord = "GameHelpers: no weapon record for id '";
    static constexpr const char* kEnumKeyPrefix = "enum_";
    static constexpr const char* kObjectivePrefix = "objective";
    static constexpr const char* kKillTypeSuffix = "_kill_type";
    static constexpr const char* kAnyKillSuffix = "_any_kill";
    static constexpr const char* kCountAndNameFormat = "{0} {1}";
    static constexpr int kAnyKillType = 100;
    static constexpr const char* kIndexedAssetPrefix = "Locations/";
    static constexpr const char* kIndexedAssetSeparator = "/";
};

}  // namespace game
