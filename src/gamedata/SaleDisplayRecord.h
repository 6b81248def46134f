#pragma once

#include <string>

#include "gamedata/PrefabReference.h"

namespace game {

class GameDatabase;

// How a sale or offer is shown: store screens match DisplayName against the
// names of their child objects to pick what to show, or load the icon prefab
// the record names. Keyed by its key.
class SaleDisplayRecord : public PrefabReference {
public:
    // The database's display record of the id; null for an empty or unknown id.
    [[nodiscard]] static SaleDisplayRecord* Lookup(const GameDatabase& database, const std::string& id);

    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] const std::string& get_DisplayName() const { return displayName; }
    void set_DisplayName(std::string value) { displayName = std::move(value); }
    // The sale that shows this record raises its tick event on every update.
    [[nodiscard]] bool get_NeedsTick() const { return needsTick; }
    void set_NeedsTick(bool value) { needsTick = value; }

private:
    static const bool registered;
    std::string key;
    std::string displayName;
    bool needsTick = false;
};

}  // namespace game
