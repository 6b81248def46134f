#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace game {

// What a screen asks the store carousel to show: a weapon, the module slot to
// open it at and whether the slot is only a starting point; a mission, a sale
// item and a price override narrow it further (empty or 0: none).
struct CarrouselRequest {
    std::string weaponId;
    std::int32_t slotId = 0;
    bool slotIsDefault = false;
    std::string missionId;
    std::string saleItemId;
    std::int64_t priceOverride = 0;
};

// The store carousel. The screen takes the request handed to it before it is
// opened; until it does, the request waits here.
class CarrouselScreen {
public:
    static void ShowRequest(const CarrouselRequest& request) { pendingRequest = request; }
    [[nodiscard]] static const std::optional<CarrouselRequest>& get_PendingRequest() { return pendingRequest; }
    // The waiting request, which it then no longer is.
    [[nodiscard]] static std::optional<CarrouselRequest> TakeRequest() { return std::exchange(pendingRequest, {}); }

    CarrouselScreen() = delete;

private:
    static inline std::optional<CarrouselRequest> pendingRequest;
};

}  // namespace game
