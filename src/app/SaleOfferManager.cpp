#include "app/SaleOfferManager.h"

namespace game {

const bool SaleOfferManager::registered = [] {
    (void)engine::TypeRegistry::Register<SaleOfferManager, engine::MonoBehaviour>("SaleOfferManager");
    return true;
}();

}  // namespace game
