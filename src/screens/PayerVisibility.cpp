/*
 * Shows one of two objects and hides the other according to the profile's payer flag, read afresh
 * on each Refresh.
 */
#include "screens/PayerVisibility.h"

#include "engine/TypeRegistry.h"
#include "profile/PlayerProfile.h"

namespace game {

const bool PayerVisibility::registered = [] {
    engine::TypeRegistry::Register<PayerVisibility, engine::MonoBehaviour>("PayerVisibility")
        .Field("payerObject", &PayerVisibility::payerObject)
        .Field("nonPayerObject", &PayerVisibility::nonPayerObject);
    return true;
}();

void PayerVisibility::Refresh() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // Both objects then keep the active state they already had.
    if (profile == nullptr) return;
    // The flag is a number; any non-zero value means payer.
    const bool payer = profile->get_IsPayer() != 0;
    if (payerObject != nullptr) payerObject->SetActive(payer);
    if (nonPayerObject != nullptr) nonPayerObject->SetActive(!payer);
}

}  // namespace game
