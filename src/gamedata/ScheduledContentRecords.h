#pragma once

#include <cstdint>
#include <string>

#include "engine/ScriptableObject.h"
#include "storage/DateTime.h"

namespace game {

class StoreItemDefinition;

// One dated content entry: the location it unlocks, its window (both ends
// inclusive), the prefab shown while it runs and two texts of the missions.
class ScheduledContentEntry : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }
    [[nodiscard]] const std::string& get_LocationId() const { return locationId; }
    void set_LocationId(std::string value) { locationId = std::move(value); }
    [[nodiscard]] const DateTime& get_Start() const { return start; }
    void set_Start(const DateTime& value) { start = value; }
    [[nodiscard]] const DateTime& get_End() const { return end; }
    void set_End(const DateTime& value) { end = value; }
    // A new end of the given parts (seconds 0); ArgumentOutOfRangeException,
    // with the end unchanged, for a date that does not exist.
    void SetEndDate(int year, int month, int day, int hour, int minute) {
        end = DateTime::FromCivil(year, month, day, hour, minute, 0);
    }
    // Empty: no prefab.
    [[nodiscard]] const std::string& get_PrefabName() const { return prefabName; }
    void set_PrefabName(std::string value) { prefabName = std::move(value); }
    [[nodiscard]] const std::string& get_TextA() const { return textA; }
    void set_TextA(std::string value) { textA = std::move(value); }
    [[nodiscard]] const std::string& get_TextB() const { return textB; }
    void set_TextB(std::string value) { textB = std::move(value); }
    // The window holds the time (ticks only; the kind is ignored).
    [[nodiscard]] bool Contains(const DateTime& now) const {
        return start.get_Ticks() <= now.get_Ticks() && end.get_Ticks() >= now.get_Ticks();
    }

private:
    static const bool registered;
    std::string id;
    std::string locationId;
    DateTime start;
    DateTime end;
    std::string prefabName;
    std::string textA;
    std::string textB;
};

// The event points a won mission earns while a content entry runs.
class ScheduledMissionValue : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_EntryId() const { return entryId; }
    void set_EntryId(std::string value) { entryId = std::move(value); }
    [[nodiscard]] const std::string& get_MissionId() const { return missionId; }
    void set_MissionId(std::string value) { missionId = std::move(value); }
    [[nodiscard]] std::int32_t get_Value() const { return value; }
    void set_Value(std::int32_t number) { value = number; }

private:
    static const bool registered;
    std::string entryId;
    std::string missionId;
    std::int32_t value = 0;
};

// A milestone reward of a content entry, claimable once the player's progress
// count for the entry reaches RequiredCount; claimed in ascending Order.
class ScheduledRewardDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }
    [[nodiscard]] const std::string& get_EntryId() const { return entryId; }
    void set_EntryId(std::string value) { entryId = std::move(value); }
    [[nodiscard]] std::int32_t get_RequiredCount() const { return requiredCount; }
    void set_RequiredCount(std::int32_t value) { requiredCount = value; }
    [[nodiscard]] std::int32_t get_Order() const { return order; }
    void set_Order(std::int32_t value) { order = value; }
    // The store item the reward grants; empty: none.
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string value) { storeItemId = std::move(value); }
    // The badge model in the event's content bundle; empty: none.
    [[nodiscard]] const std::string& get_ModelName() const { return modelName; }
    void set_ModelName(std::string value) { modelName = std::move(value); }
    // The named store item (exact id); null when none.
    [[nodiscard]] StoreItemDefinition* GetStoreItem() const;

private:
    static const bool registered;
    std::string id;
    std::string entryId;
    std::int32_t requiredCount = 0;
    std::int32_t order = 0;
    std::string storeItemId;
    std::string modelName;
};

}  // namespace game
