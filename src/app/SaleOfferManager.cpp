#include "app/SaleOfferManager.h"

#include <algorithm>

#include "debug/GameSettings.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool SaleOfferManager::registered = [] {
    (void)engine::TypeRegistry::Register<SaleOfferManager, engine::MonoBehaviour>("SaleOfferManager");
    return true;
}();

bool SaleOfferManager::GetFlag82() { return GameSettings::GetFlag82(); }

void SaleOfferManager::RegisterSale(StoreSaleDefinition* sale) {
    if (sale == nullptr || IsSaleRegistered(sale)) return;
    registeredSales.push_back(sale);
    lastChangeTime = DateTime::get_UtcNow();
}

void SaleOfferManager::UnregisterSale(StoreSaleDefinition* sale) {
    if (!IsSaleRegistered(sale)) return;
    registeredSales.erase(std::remove(registeredSales.begin(), registeredSales.end(), sale), registeredSales.end());
    lastChangeTime = DateTime::get_UtcNow();
}

bool SaleOfferManager::IsSaleRegistered(const StoreSaleDefinition* sale) const {
    return sale != nullptr && std::find(registeredSales.begin(), registeredSales.end(), sale) != registeredSales.end();
}

bool SaleOfferManager::ShowCurrentOffer(engine::GameObject* sender) {
    VromiActionDispatch::SendAction(kShowSaleOfferAction, sender, {});
    return true;
}

}  // namespace game
