#pragma once

#include <cstdint>
#include <string>

#include "storage/MaskedInt.h"
#include "storage/ScrambledString.h"
#include "storage/SerializableObject.h"

namespace game {

// A grant of an amount under an id that waits to be redeemed: pending is 1
// until the grant is handed over, then 0.
class PendingGrant : public Ser::SerializableObject {
public:
    PendingGrant() = default;
    PendingGrant(const std::string& id, std::int32_t amount);

    [[nodiscard]] std::string get_GrantId() const { return grantId.get_Value(); }
    [[nodiscard]] std::int32_t get_Amount() const { return amount.get_Value(); }
    [[nodiscard]] bool get_IsPending() const { return pending.get_Value() == 1; }
    // Hands a pending grant (id and amount) to the event scheduler's
    // listeners once; nothing for a grant already redeemed.
    void Redeem();

    void Serialize() override;

private:
    Ser::ScrambledString grantId;
    Ser::MaskedInt pending;
    Ser::MaskedInt amount;
};

}  // namespace game
