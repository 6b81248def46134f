#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/IVromiItemProvider.h"

namespace game {

class StoreItemDefinition;
class VromiText;

// Opened when the wallet cannot afford a purchase: names the missing currency
// and lists the earn features of that currency, then at most two platform
// packs that cover the shortfall (or the largest pack when none does). Closing
// it cancels the purchase; a pack bought here finishes it through the store.
class NotEnoughCurrencyScreen : public MonoSingleton<NotEnoughCurrencyScreen>,
                                public IVromiActionHandler,
                                public IVromiItemProvider {
public:
    // actions handled
    static constexpr const char* CloseAction = "CloseNotEnoughCurrency";
    static constexpr const char* BuyItemAction = "StoreBuyItem";
    static constexpr const char* OpenFeatureAction = "OpenFeature";
    // actions sent
    static constexpr const char* CloseCurrentPanelAction = "CloseCurrentPanel";
    // texts
    static constexpr const char* MissingShortfallRequestMessage =
        "NotEnoughCurrencyScreen: opened without a not-enough-currency request; there is nothing to list.";
    static constexpr const char* FirstPackBadgeText = "store_first_pack_badge";
    static constexpr const char* BadgedPackCaptionText = "store_badged_pack_caption";
    // The purchase context of a pack bought here.
    static constexpr std::int32_t kPackPurchaseContext = 2;
    // The context of the product action logged for a pack bought without a waiting purchase.
    static constexpr std::int32_t kUnrequestedPackContext = 5;
    // Missions of this location kind go with the features offered.
    static constexpr std::int32_t kFeatureMissionLocationKind = 6;

    engine::Ref<VromiText> currencyText;

    [[nodiscard]] const std::any& get_Request() const { return request; }
    void set_Request(std::any value) { request = std::move(value); }

    // lifecycle
    // Without a request yet, takes the purchase manager's current one.
    void Awake() override;
    // Pauses game time.
    void Start() override;

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // ObjectPair features first (the last matching feature first), then
    // StoreItemDefinition* packs, clones the screen owns. Throws
    // InvalidOperationException without a request.
    void GetItems(const std::optional<std::string>& key, int first, int count, std::vector<std::any>& items) override;

    // Keeps the first pack and the pack at the suggested price, or the first two.
    void TrimPacks(std::vector<StoreItemDefinition*>& packs);
    // Read once from the global settings.
    [[nodiscard]] float get_SuggestedPrice();

private:
    static const bool registered;
    void BuyPack(const std::any& data);

    std::any request;
    float suggestedPrice = -1.0f;
    std::vector<std::shared_ptr<StoreItemDefinition>> clones;
};

}  // namespace game
