/*
 * Finds when a store item's running dated sale ends, judged by trusted time and taking the first
 * match in the database's order.
 */
#include "app/ThemeSchedule.h"

#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "services/DeviceInfo.h"

namespace game {

bool ThemeSchedule::TryGetSaleEnd(std::string_view storeItemId, DateTime& end) {
    if (storeItemId.empty() || !GameDatabase::get_Exists() || !DeviceInfo::get_HasTrustedTime()) return false;
    const auto* sales = GameDatabase::get_Instance().GetSalesForStoreItem(storeItemId);
    if (sales == nullptr) return false;
    const DateTime now = DeviceInfo::get_TrustedNow();
    for (const auto& sale : *sales) {
        // Timed and undated sales follow the player, not the schedule.
        if (sale == nullptr || sale->IsTimed() || sale->IsUndated() || sale->get_End() == DateTime::MaxValue() ||
            !sale->IsWithinDates(now))
            continue;
        // Later sales are not compared, even if they end at another time. `end` is written only
        // here, so a false result leaves the caller's value untouched.
        end = sale->get_End();
        return true;
    }
    return false;
}

}  // namespace game
