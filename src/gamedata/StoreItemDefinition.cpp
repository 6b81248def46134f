#include "gamedata/StoreItemDefinition.h"

#include <algorithm>

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/StoreSaleDefinition.h"

namespace game {

const bool StoreItemDefinition::registered = [] {
    engine::TypeRegistry::Register<StoreItemDefinition, engine::ScriptableObject>("StoreItemDefinition")
        .Field("id", &StoreItemDefinition::id)
        .With<DataMemberCategory1Attribute>()
        .Field("kind", &StoreItemDefinition::kind)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

void StoreItemDefinition::AddSaleCandidate(std::shared_ptr<StoreSaleDefinition> sale) {
    if (sale == nullptr) return;
    if (std::find(saleCandidates.begin(), saleCandidates.end(), sale) != saleCandidates.end()) return;
    saleCandidates.push_back(std::move(sale));
}

std::vector<StoreSaleDefinition*> StoreItemDefinition::get_OfferList() const {
    std::vector<StoreSaleDefinition*> offers;
    for (const auto& sale : saleCandidates)
        if (sale->get_Offer() != nullptr) offers.push_back(sale.get());
    return offers;
}

}  // namespace game
