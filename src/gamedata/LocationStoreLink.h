#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/ScriptableObject.h"

namespace game {

class StoreItemDefinition;

// Links a mission location (by its record key) to the store item sold with it,
// with the four texts that offer it.
class LocationStoreLink : public engine::ScriptableObject {
public:
    [[nodiscard]] std::int32_t get_Key() const { return key; }
    void set_Key(std::int32_t value) { key = value; }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string value);
    // The store item of the id, looked up once in the game database and kept;
    // null for an empty or unknown id, or while there is no database.
    [[nodiscard]] StoreItemDefinition* get_StoreItem() const;
    static constexpr int kTextCount = 4;
    // Text keys 1 to 4 of the offer; another number gives the empty key.
    [[nodiscard]] const std::string& GetTextKey(int number) const;
    void SetTextKey(int number, std::string key);
    // The localised text of key 1 to 4; empty for an empty key.
    [[nodiscard]] std::string GetText(int number) const;

private:
    static const bool registered;
    std::int32_t key = -1;
    std::string storeItemId;
    std::array<std::string, kTextCount> textKeys;
    mutable StoreItemDefinition* storeItem = nullptr;
    mutable bool resolved = false;
};

}  // namespace game
