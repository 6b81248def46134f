/*
 * Holds a grant until Redeem broadcasts its id and amount through the event scheduler.
 */
#include "profile/PendingGrant.h"

#include <any>

#include "app/EventScheduler.h"

namespace game {

PendingGrant::PendingGrant(const std::string& id, std::int32_t amount_) : grantId(id), pending(1), amount(amount_) {}

void PendingGrant::Redeem() {
    if (!get_IsPending()) return;
    // Cleared before the broadcast, so a listener that calls Redeem again returns at the check
    // above.
    pending.set_Value(0);
    if (EventScheduler* scheduler = EventScheduler::get_Instance())
        scheduler->BroadcastProfileCounterReached(std::any(get_GrantId()), get_Amount());
}

void PendingGrant::Serialize() {
    SerializeObject("id", &grantId);
    SerializeObject("pending", &pending);
    SerializeObject("amount", &amount);
    SerializableObject::Serialize();
}

}  // namespace game
