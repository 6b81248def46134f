#pragma once

#include <memory>
#include <utility>

#include "profile/PurchaseManager.h"

namespace game {

// A purchase the wallet could not afford, handed to the not-enough-currency
// screen: the purchase and the callback that learns how it ended. The callback
// is told at most once.
class NotEnoughCurrencyRequest {
public:
    NotEnoughCurrencyRequest(std::shared_ptr<PurchaseInfo> info, PurchaseInfoCallback callback)
        : info(std::move(info)), callback(std::move(callback)) {}

    [[nodiscard]] const std::shared_ptr<PurchaseInfo>& get_Info() const { return info; }
    [[nodiscard]] bool get_HasCallback() const { return static_cast<bool>(callback); }
    // Tells the callback (once; later calls do nothing) and answers its result.
    bool Tell(bool cancelled) {
        PurchaseInfoCallback told = std::move(callback);
        callback = nullptr;
        return told ? told(info, cancelled) : false;
    }

private:
    std::shared_ptr<PurchaseInfo> info;
    PurchaseInfoCallback callback;
};

}  // namespace game
