#pragma once

#include <cstdint>
#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// One store item of the post-mission offer draw: its group and its weight.
class OfferWeightDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }
    [[nodiscard]] const std::string& get_Group() const { return group; }
    void set_Group(std::string value) { group = std::move(value); }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string value) { storeItemId = std::move(value); }
    [[nodiscard]] std::int32_t get_Weight() const { return weight; }
    void set_Weight(std::int32_t value) { weight = value; }

private:
    static const bool registered;
    std::string id;
    std::string group;
    std::string storeItemId;
    std::int32_t weight = 0;
};

// How many missions lie between two post-mission offers: a draw from
// MinMissions to MaxMissions (exclusive).
class OfferSettingsDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] std::int32_t get_MinMissions() const { return minMissions; }
    void set_MinMissions(std::int32_t value) { minMissions = value; }
    [[nodiscard]] std::int32_t get_MaxMissions() const { return maxMissions; }
    void set_MaxMissions(std::int32_t value) { maxMissions = value; }

private:
    static const bool registered;
    std::int32_t minMissions = 3;
    std::int32_t maxMissions = 6;
};

}  // namespace game
