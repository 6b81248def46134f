#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "profile/PurchaseManager.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

// A purchase held back for the player's confirmation: its info and the
// callback that hears how it ended.
struct PendingPurchase {
    std::shared_ptr<PurchaseInfo> info;
    PurchaseInfoCallback callback;
};

// The confirmation step of a store purchase: on the player's answer the held
// purchase starts or is cancelled, and the prompt and the screens behind it close.
class PurchaseConfirmScreen : public MonoSingleton<PurchaseConfirmScreen>, public IVromiActionHandler {
public:
    static constexpr const char* PurchaseConfirmedAction = "PurchaseConfirmed";
    static constexpr const char* PurchaseCancelledAction = "PurchaseCancelled";
    static constexpr const char* ClosePurchasePromptAction = "ClosePurchasePrompt";
    static constexpr const char* DefaultOverlayOnAction = "DefaultOverlayOn";

    // Turns once about its own z every 8 s while the screen lives.
    engine::Ref<engine::GameObject> decoration;

    void Start() override;

    void SetPendingPurchase(PendingPurchase pending) { pendingPurchase = std::move(pending); }
    [[nodiscard]] bool HasPendingPurchase() const { return pendingPurchase.has_value(); }
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
    std::optional<PendingPurchase> pendingPurchase;
};

}  // namespace game
