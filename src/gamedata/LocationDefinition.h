#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "gamedata/NamedDefinition.h"

namespace game {

class GameDatabase;

// One playable location: its group, the level scenes that make it up, the
// content it needs loaded, and whether it is offered now. The order of the
// location table is the order of locations everywhere (menus, indexes within
// a group).
class LocationDefinition : public NamedDefinition {
public:
    // The group of scheduled (time-limited) locations, offered only while the
    // scheduled entry that names them runs.
    static constexpr std::int32_t kScheduledGroup = 3;
    static constexpr std::size_t kSceneCount = 4;
    static constexpr std::size_t kLinkedRecordCount = 4;

    // The location id of the scheduled entry that runs now, or nullopt while
    // scheduled content is inactive (switched off, no entry running, or no
    // scheduled-content manager). Asked on every exclusion test of a scheduled
    // location; without a source installed, scheduled content counts as inactive.
    using ScheduledLocationSource = std::function<std::optional<std::string>()>;
    static void set_ScheduledLocationSource(ScheduledLocationSource source);

    // groups
    [[nodiscard]] static std::int32_t GetDefaultGroup() { return 0; }
    [[nodiscard]] std::int32_t get_Group() const { return group; }
    void set_Group(std::int32_t value) { group = value; }
    // How the location opens at start-up: 1 unlocked for everyone, 2 its name
    // opened only; anything else by the missions' unlocks.
    [[nodiscard]] std::int32_t get_UnlockMode() const { return unlockMode; }
    void set_UnlockMode(std::int32_t value) { unlockMode = value; }

    // scenes and content
    // SceneName1 to SceneName4, built on the first call; later field changes are not seen.
    [[nodiscard]] const std::array<std::string, kSceneCount>& GetSceneNames() const;
    [[nodiscard]] const std::string& get_MainSceneName() const { return mainSceneName; }
    // The keys of the area records this location presents (empty ones included).
    [[nodiscard]] std::array<std::string, kLinkedRecordCount> GetLinkedRecords() const {
        return {linkedRecord1, linkedRecord2, linkedRecord3, linkedRecord4};
    }
    // The content names that are set, first then second.
    [[nodiscard]] std::vector<std::string> GetContentNames() const;
    // False for an empty id; true for the main scene name when includeMain is set;
    // else whether the id is one of the scene names (exact, ordinal).
    [[nodiscard]] bool MatchesId(std::string_view id, bool includeMain) const;

    // switches
    [[nodiscard]] bool get_Flag1() const { return flag1; }
    void set_Flag1(bool value) { flag1 = value; }
    [[nodiscard]] bool get_ExtraFlag() const { return extraFlag; }
    [[nodiscard]] bool get_Hidden() const { return hidden; }
    void set_Hidden(bool value) { hidden = value; }
    // Non-zero when the advisor gives no weapon advice for the location.
    [[nodiscard]] std::int32_t get_SkipAdvice() const { return skipAdvice; }
    void set_SkipAdvice(std::int32_t value) { skipAdvice = value; }
    // The folder under which the location's own assets (its pictures) lie.
    [[nodiscard]] const std::string& get_AssetFolder() const { return assetFolder; }
    void set_AssetFolder(std::string value) { assetFolder = std::move(value); }
    // The name of the location's picture in its folder; empty for none.
    [[nodiscard]] const std::string& get_ImageName() const { return imageName; }
    void set_ImageName(std::string value) { imageName = std::move(value); }
    // The key of the shooter skin whose texture the player's hands wear here; empty for none.
    [[nodiscard]] const std::string& get_SkinId() const { return skinId; }
    void set_SkinId(std::string value) { skinId = std::move(value); }
    // The number the location-by-number search matches; -1 when unset.
    [[nodiscard]] std::int32_t get_CachedIndex() const { return cachedIndex; }
    void set_CachedIndex(std::int32_t value) { cachedIndex = value; }

    // The ids of the items the player needs for the location (a list split at
    // commas and spaces); empty when it asks for none.
    [[nodiscard]] std::vector<std::string> GetRequiredItems() const;

    // offering
    // Hidden locations are never offered; a scheduled location only while the
    // running scheduled entry names this location's id.
    [[nodiscard]] bool IsExcluded() const;
    // The position among the offered locations of this location's group, counted
    // in table order; the first record with this id counts. -1 when not offered.
    [[nodiscard]] std::int32_t GetIndexInGroup(const GameDatabase& database) const;
    [[nodiscard]] std::int32_t GetIndexInGroup() const;
    // The position among all offered locations, or -1.
    [[nodiscard]] std::int32_t GetIndexInGroupAll(const GameDatabase& database) const;
    [[nodiscard]] std::int32_t GetIndexInGroupAll() const;

private:
    static const bool registered;
    [[nodiscard]] static ScheduledLocationSource& ScheduledSource();

    std::int32_t group = 0;
    std::int32_t unlockMode = 0;
    std::string contentName1;
    std::string contentName2;
    std::string sceneName1;
    std::string sceneName2;
    std::string sceneName3;
    std::string sceneName4;
    std::string mainSceneName;
    engine::Ref<engine::Object> extraRef1;
    engine::Ref<engine::Object> extraRef2;
    engine::Ref<engine::Object> extraRef3;
    bool extraFlag = false;
    bool flag1 = false;
    bool hidden = false;
    std::int32_t cachedIndex = -1;
    std::int32_t skipAdvice = 0;
    std::string linkedRecord1;
    std::string linkedRecord2;
    std::string linkedRecord3;
    std::string linkedRecord4;
    std::string requiredItems;
    std::string skinId;
    std::string assetFolder;
    std::string imageName;
    mutable std::optional<std::array<std::string, kSceneCount>> sceneNames;  // run time
};

}  // namespace game
