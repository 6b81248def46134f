#pragma once

#include <any>
#include <string>

#include "engine/MonoBehaviour.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

// Reports taps on the earn-offers button; the action still goes on to the
// handlers above. A game setting removes the logger's object at start.
class OfferTapLogger : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* OpenEarnOffersAction = "OpenEarnOffers";
    static constexpr const char* EarnOffersTapLabel = "earn_offers_tap";

    void Start() override;
    // Always false.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

}  // namespace game
