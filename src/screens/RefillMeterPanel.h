#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class PurchaseInfo;
class TimedRefillMeter;
class VromiButton;
class VromiText;

// The panel of the player's timed refill meter: whether it is full, the time
// to its next refill, the refill pack's price and, for some players, a free
// refill offer; buys the pack with game currency. Without a profile the
// refresh and the purchase result change nothing.
class RefillMeterPanel : public MonoSingleton<RefillMeterPanel>, public IVromiActionHandler {
public:
    // actions handled
    static constexpr const char* BuyRefillPackAction = "BuyRefillPack";
    static constexpr const char* IdleAction = "RefillPanelIdle";
    static constexpr const char* CloseAction = "CloseRefillPanel";
    static constexpr const char* CancelAction = "Cancel";
    // actions sent
    static constexpr const char* HideOverlaysAction = "HideOverlays";
    static constexpr const char* ExitScreenAction = "ExitScreen";
    // texts
    static constexpr const char* MeterFullButtonText = "refill_meter_full_button";
    static constexpr const char* MeterStatusText = "refill_meter_status";
    static constexpr const char* RefillTimePrefix = "refill_time_prefix";
    static constexpr const char* RefillTimeJoin = "refill_time_join";
    static constexpr const char* SecondsSuffix = "refill_time_seconds";
    static constexpr const char* MinutesSuffix = "refill_time_minutes";
    static constexpr const char* MissingPackTextStart = "RefillMeterPanel: the refill pack '";
    static constexpr const char* MissingPackTextEnd = "' is missing from the game data; the panel cannot sell refills.";
    static constexpr const char* RefillBoughtSound = "RefillBought";
    // Analytics contexts of the pack's purchase.
    static constexpr std::int32_t kPurchaseKind = 14;
    static constexpr std::int32_t kSourceContext = 5;
    // The feature kind of the free refill.
    static constexpr std::int32_t kFreeRefillFeatureKind = 1;

    // widgets (each optional)
    engine::Ref<VromiButton> buyButton;
    engine::Ref<VromiText> buyLabel;
    engine::Ref<VromiText> priceText;
    engine::Ref<engine::Component> currencyIcon;
    engine::Ref<VromiText> statusText;
    engine::Ref<engine::GameObject> freeRefillOffer;

    // The purchase source; while it holds a string, what a bought pack adds
    // beyond the capacity is recorded as the meter's credit for it.
    [[nodiscard]] const std::any& get_OverflowReason() const { return overflowReason; }
    void set_OverflowReason(std::any value) { overflowReason = std::move(value); }

    // lifecycle
    // Throws InvalidOperationException (after sending ExitScreen) without the refill pack.
    void Start() override;
    void Update() override { RefreshState(); }

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void BuyRefill();
    bool OnRefillPurchaseResult(const std::shared_ptr<PurchaseInfo>& info, bool cancelled);
    void RefreshState();
    void RefreshRefillTime();
    void RefreshFreeRefillOffer();

    // button conditions; a missing button gives false
    [[nodiscard]] static bool IsButtonPressed(const VromiButton* button);
    [[nodiscard]] static bool IsButtonDisabled(const VromiButton* button);

private:
    static const bool registered;
    [[nodiscard]] static TimedRefillMeter* FindMeter();

    std::any overflowReason;
};

}  // namespace game
