#pragma once

#include <string>

namespace game {
class SaleOfferDefinition;
}

namespace runner {

// The sale offer that the store carousel shows after a mission (the game flow
// opens the carousel on it), while it is open and neither taken nor declined;
// null otherwise. Only state is read.
[[nodiscard]] game::SaleOfferDefinition* ShownSaleOffer();

// What the offer's store item costs now, as "150 coins" (its first current cost);
// empty when it has none.
[[nodiscard]] std::string OfferPrice(const game::SaleOfferDefinition& offer);

}  // namespace runner
