/*
 * Holds the data common to the consumable kinds: two numbers and the id of a wallet item, each
 * with plain accessors.
 */
#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// An in-mission boost the player owns as a wallet item.
class ConsumableData : public ContentDefinition {
public:
    [[nodiscard]] std::int32_t get_IntegerValue() const { return integerValue; }
    void set_IntegerValue(std::int32_t value) { integerValue = value; }
    [[nodiscard]] float get_FloatValue() const { return floatValue; }
    void set_FloatValue(float value) { floatValue = value; }
    // Returns a reference to the member, so a later set_WalletItemId changes the text seen through
    // it.
    [[nodiscard]] const std::string& get_WalletItemId() const { return walletItemId; }
    void set_WalletItemId(std::string value) { walletItemId = std::move(value); }

private:
    static const bool registered;
    std::int32_t integerValue = 0;
    float floatValue = 0.0f;
    std::string walletItemId;
};

}  // namespace game
