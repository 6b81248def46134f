#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gamedata/ItemAmount.h"
#include "storage/MaskedInt.h"

namespace game {

class NotEnoughCurrencyRequest;

// One purchase paid with game currency, as a screen describes it.
class PurchaseInfo {
public:
    PurchaseInfo(std::any userData, std::any item, std::string storeItemId, ItemAmount cost, std::int32_t purchaseKind,
                 std::int32_t sourceContext)
        : item(std::move(item)), userData(std::move(userData)), storeItemId(std::move(storeItemId)),
          cost(std::move(cost)), purchaseKind(purchaseKind), sourceContext(sourceContext) {}

    [[nodiscard]] const std::any& get_Item() const { return item; }
    [[nodiscard]] const std::any& get_UserData() const { return userData; }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    [[nodiscard]] const ItemAmount& get_Cost() const { return cost; }
    [[nodiscard]] std::int32_t get_PurchaseKind() const { return purchaseKind; }
    void set_PurchaseKind(std::int32_t value) { purchaseKind = value; }
    [[nodiscard]] std::int32_t get_SourceContext() const { return sourceContext; }
    void set_SourceContext(std::int32_t value) { sourceContext = value; }

private:
    std::any item;
    std::any userData;
    std::string storeItemId;
    ItemAmount cost;
    std::int32_t purchaseKind = 0;
    std::int32_t sourceContext = 0;
};

// (info, cancelled): cancelled is false only when the price was paid.
using PurchaseInfoCallback = std::function<bool(const std::shared_ptr<PurchaseInfo>& info, bool cancelled)>;

// Runs one purchase with game currency at a time: checks funds, asks for
// confirmation when wanted, pays through the wallet and tells the callback.
// A player who cannot pay is led to the special offer, the top-up screen or
// the shortfall message. Main thread only.
class PurchaseManager {
public:
    // The popup presenter: shows the confirmation text and later calls the
    // close function with (cancelled); answers whether the popup was shown.
    using ConfirmPresenter = std::function<bool(const std::string& text, std::function<void(bool cancelled)> onClosed)>;
    // UI action names the manager sends.
    static constexpr const char* kNotEnoughCurrencyAction = "Purchase.NotEnoughCurrency";
    static constexpr const char* kShortfallAction = "Purchase.Shortfall";
    // The confirmation popup's text: this key of the purchase text table.
    static constexpr const char* kTextTable = "UI";
    static constexpr const char* kConfirmKey = "purchase_confirm";
    static constexpr const char* kShortfallTemplate = "Not enough {0}.";
    // A shortfall in this currency may show the special offer's sale first.
    static constexpr const char* kSpecialOfferCurrencyId = "gems";

    [[nodiscard]] static PurchaseManager& get_Instance();
    // How many times the special offer was shown; saved with the profile.
    [[nodiscard]] static Ser::MaskedInt& get_OfferCounter();
    static void set_ConfirmPresenter(ConfirmPresenter presenter);

    // False for a null info; otherwise runs the purchase and answers true.
    bool Start(std::shared_ptr<PurchaseInfo> info, PurchaseInfoCallback callback, bool confirm, bool suppressOffer);
    // False when the player cannot pay (the shortfall steps took over).
    bool Purchase();
    [[nodiscard]] bool CheckFunds(const PurchaseInfo& info);
    // Pays unless cancelled and tells the callback. A spend the wallet refuses
    // (the balance fell while the popup was open) is told as cancelled and
    // grants nothing.
    bool Complete(bool cancelled);
    void Cancel();
    // Opens the not-enough-currency screen with the purchase: the frame's panel
    // button hides and game time pauses.
    bool ShowNotEnoughCurrency();
    // Remembers whether the frame's panel button shows; false without a frame.
    bool SaveFramePanelState();
    // The screen closed: the panel button is as it was before the screen hid
    // it (left alone when no shortfall hid it) and game time resumes.
    void RestoreAfterShortfall();
    // Undoes what a purchase suspended (game time) before it goes on or is cancelled.
    void RestoreState() { RestoreAfterShortfall(); }
    [[nodiscard]] const std::shared_ptr<PurchaseInfo>& get_Info() const { return info; }
    // The request the last not-enough-currency screen was opened with; the
    // screen takes it when the opening action's data does not reach it.
    [[nodiscard]] const std::shared_ptr<NotEnoughCurrencyRequest>& get_ShortfallRequest() const { return shortfallRequest; }

private:
    // Shortfall step: while the special offer's sale runs and the offer was
    // shown fewer times than the settings allow, it is shown (with this
    // purchase) instead of the top-up screen; false when it is not.
    bool ShowSpecialOffer(const std::string& currencyId);

    std::shared_ptr<PurchaseInfo> info;
    PurchaseInfoCallback callback;
    bool confirm = false;
    bool suppressOffer = false;
    bool savedPanelState = false;
    bool panelHidden = false;
    std::shared_ptr<NotEnoughCurrencyRequest> shortfallRequest;
};

}  // namespace game
