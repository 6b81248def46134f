/*
 * Connects the flat purchase calls to platform::PaymentQueue through one IAPObserver, which holds
 * the game's callbacks, the ids last asked for and the validated products. VromIAP_Init must come
 * first, and VromIAP_StartObserving then registers the observer for transactions. A product answer
 * fills the validated table, and VromIAP_Purchase passes on only ids found in it. Transaction
 * updates go through Deliver to the game, which ends purchased and restored ones with
 * VromIAP_FinishTransaction. Queued work looks the observer up again when it runs, because a reset
 * may have deleted it meanwhile.
 */
#include "Libraries/VromIAP.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Base64.h"
#include "engine/Debug.h"
#include "engine/NativeMessageQueue.h"
#include "platform/CurrencyFormat.h"
#include "platform/InfoNotifications.h"
#include "platform/NotificationCenter.h"
#include "platform/PaymentQueue.h"

namespace {

using platform::PaymentQueue;

// Posted after each product answer.
constexpr const char* kProductsResponseNotification = "VromGotResponseForProductsRequest";

// Lets a callback tell a missing text by null alone. The pointer borrows from the string passed in
// and is good only while that string lives.
const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

class IAPObserver;
// The one observer, made by VromIAP_Init; null before it and after a reset.
IAPObserver*& CurrentObserver();

// The product-request delegate and payment-queue observer.
class IAPObserver : public PaymentQueue::Observer {
public:
    VromIAPProductsCallback products = nullptr;
    VromIAPTransactionCallback transaction = nullptr;
    VromIAPRestoreCallback restore = nullptr;
    // Kept after the answer, so that VromIAP_Resumed can ask for the same ids again.
    std::vector<std::string> productIds;
    // Products of the last answer that was not empty, by id; VromIAP_Purchase checks against it.
    std::map<std::string, PaymentQueue::Product> validated;
    bool requesting = false;
    platform::NotificationCenter::ObserverId foreground = 0;

    void RequestProducts() {
        if (requesting) return;
        // Set before the call, so that an outcome delivered during it would not have its reset
        // overwritten. Both outcome handlers clear the flag.
        requesting = true;
        // Answers go to the observer alive when they arrive (none after a reset).
        PaymentQueue::Default().RequestProducts(
            productIds,
            [](const std::vector<PaymentQueue::Product>& answer) {
                if (IAPObserver* observer = CurrentObserver()) observer->OnAnswer(answer);
            },
            [](const std::string& message, std::int32_t code) {
                IAPObserver* observer = CurrentObserver();
                if (observer == nullptr) return;
                observer->requesting = false;
                engine::Debug::Log("IAP: products validation failed with error: " + message);
                // A failure shares the products callback: the message stands in the description's
                // place and the code in the price's, so code 2 arrives as 2.0. The null product id
                // tells it from a product, and the message, never a null pointer, tells it from
                // the end marker, where all texts are null.
                if (observer->products != nullptr)
                    observer->products(nullptr, message.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       static_cast<float>(code));
            });
    }

    void OnAnswer(const std::vector<PaymentQueue::Product>& answer) {
        nlohmann::json listed = nlohmann::json::array();
        for (const PaymentQueue::Product& p : answer)
            listed.push_back({{"productIdentifier", p.id},
                              {"price", p.price},
                              {"priceLocale",
                               {{"countryCode", p.countryCode},
                                {"currencyCode", p.currencyCode},
                                {"localeIdentifier", p.localeIdentifier}}}});
        platform::InfoNotifications::Post(kProductsResponseNotification, {{"ResponseProducts", std::move(listed)}});
        // Collected apart from the validated table, which is replaced only after the loop. A
        // purchase made from inside the products callback is therefore still checked against the
        // earlier products.
        std::map<std::string, PaymentQueue::Product> received;
        for (const PaymentQueue::Product& p : answer) {
            received[p.id] = p;
            // The price as currency of the product's price locale.
            const std::string formatted = platform::CurrencyFormat::Format(static_cast<double>(p.price), p.localeIdentifier,
                                                                           p.currencySymbol, p.currencyCode);
            if (products != nullptr)
                products(OrNull(p.title), OrNull(p.description), p.id.c_str(), formatted.c_str(), OrNull(p.currencySymbol),
                         OrNull(p.currencyCode), OrNull(p.localeIdentifier), OrNull(p.countryCode), p.price);
        }
        // An empty answer keeps the products validated earlier.
        if (!received.empty()) validated = std::move(received);
        // Cleared before the end marker is queued, so the game can start a new request from that
        // callback; from a per-product callback it would still be turned away.
        requesting = false;
        // The end of the answer goes to the observer alive when it is delivered.
        engine::NativeMessageQueue::PostCallback([] {
            if (IAPObserver* observer = CurrentObserver(); observer != nullptr && observer->products != nullptr)
                observer->products(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0.0f);
        });
    }

    void UpdatedTransactions(const std::vector<PaymentQueue::Transaction>& transactions) override {
        for (const PaymentQueue::Transaction& t : transactions) Deliver(t);
    }

    // Hands one transaction to the game, whether it comes live from the queue or is replayed by
    // VromIAP_StartObserving. Without a transaction callback nothing happens at all, so a failed
    // one is not finished either.
    void Deliver(const PaymentQueue::Transaction& t) {
        if (transaction == nullptr) return;
        const auto state = static_cast<std::int32_t>(t.state);
        switch (t.state) {
            case PaymentQueue::State::Purchased:
            case PaymentQueue::State::Restored: {
                // The local string keeps the encoded text alive during the call. An empty receipt
                // arrives as an empty text, while the other states pass null. The transaction is
                // not finished here, so it stays the game's to finish.
                const std::string receipt = vrom_iap::EncodeReceipt(t.receipt);
                transaction(t.productId.c_str(), state, t.transactionId.c_str(), receipt.c_str(), t.quantity, 0, nullptr);
                return;
            }
            case PaymentQueue::State::Failed:
                engine::Debug::Log("IAP: Transaction failed with error: " + t.errorMessage);
                transaction(t.productId.c_str(), state, t.transactionId.c_str(), nullptr, t.quantity, t.errorCode,
                            OrNull(t.errorMessage));
                // Only failed transactions are finished here, and only after the game has been
                // told.
                PaymentQueue::Default().FinishTransaction(t.transactionId);
                return;
            case PaymentQueue::State::Purchasing:
            case PaymentQueue::State::Deferred:
                transaction(t.productId.c_str(), state, t.transactionId.c_str(), nullptr, t.quantity, 0, nullptr);
                return;
        }
        // Reached only with a value outside the five named states, since each case returns.
        engine::Debug::Log("IAP: incorrect transaction state encountered");
    }

    void RemovedTransactions(const std::vector<PaymentQueue::Transaction>& transactions) override {
        engine::Debug::Log("IAP: " + std::to_string(transactions.size()) + " transaction(s) removed from the queue");
    }

    void UpdatedDownloads(const std::vector<PaymentQueue::Download>&) override {
        engine::Debug::Log("IAP: downloads updated");
    }

    // Success is a null message with code 0; a failure passes a non-null message even when its
    // text is empty.
    void RestoreFinished() override {
        if (restore != nullptr) restore(nullptr, 0);
    }
    void RestoreFailed(const std::string& message, std::int32_t code) override {
        if (restore != nullptr) restore(message.c_str(), code);
    }
};

// Returns a reference to the pointer itself, so that VromIAP_Init and Reset can assign through it.
IAPObserver*& CurrentObserver() {
    static IAPObserver* observer = nullptr;
    return observer;
}

}  // namespace

namespace vrom_iap {

std::string EncodeReceipt(const std::string& bytes) {
    if (bytes.empty()) return {};
    return engine::Base64::Encode(std::string_view(bytes));
}

// The payment queue was given the raw pointer, so it has to be taken out there before the delete.
// Setting the pointer to null afterwards makes answers still under way find no observer and end
// quietly. A second reset does nothing.
void Reset() {
    if (CurrentObserver() != nullptr) {
        PaymentQueue::Default().RemoveObserver(CurrentObserver());
        (void)platform::NotificationCenter::RemoveObserver(CurrentObserver()->foreground);
    }
    delete CurrentObserver();
    CurrentObserver() = nullptr;
}

}  // namespace vrom_iap

extern "C" {

void VromIAP_Init(VromIAPProductsCallback products, VromIAPTransactionCallback transaction,
                  VromIAPRestoreCallback restore) {
    // A repeated call keeps the observer with its ids and validated products and replaces only the
    // callbacks, so the foreground handler is registered once.
    if (CurrentObserver() == nullptr) {
        CurrentObserver() = new IAPObserver();
        // Back in the foreground, the last ids are asked for again.
        CurrentObserver()->foreground =
            platform::NotificationCenter::AddObserver(platform::NotificationCenter::kWillEnterForeground, [] { VromIAP_Resumed(); });
    }
    CurrentObserver()->products = products;
    CurrentObserver()->transaction = transaction;
    CurrentObserver()->restore = restore;
}

void VromIAP_RequestProducts(const char** productIds, std::int32_t count) {
    if (CurrentObserver() == nullptr) return;
    // Cleared first, so a null array, a null first entry or a count below 1 leaves no ids; the
    // request is still made, with an empty list.
    CurrentObserver()->productIds.clear();
    if (productIds != nullptr && productIds[0] != nullptr && count >= 1) {
        // A set of ids: one named twice is asked for once.
        std::vector<std::string>& held = CurrentObserver()->productIds;
        // A null entry ends the list early: {"a", "b", null, "c"} with count 4 keeps "a" and "b".
        for (std::int32_t i = 0; i < count && productIds[i] != nullptr; ++i)
            if (std::find(held.begin(), held.end(), productIds[i]) == held.end()) held.emplace_back(productIds[i]);
    }
    CurrentObserver()->RequestProducts();
}

void VromIAP_Purchase(const char* productId, std::int32_t quantity) {
    IAPObserver* observer = CurrentObserver();
    if (observer == nullptr) return;
    const std::string id = productId == nullptr ? std::string() : productId;
    // An id without a validated product never reaches the payment queue. Its failure is posted, so
    // the game hears of it through the same callback as a real one, but with a null transaction
    // id.
    if (observer->validated.count(id) == 0) {
        engine::Debug::Log("IAP: attempt to purchase non-validated item " + id + ", failing it");
        engine::NativeMessageQueue::PostCallback([id, quantity] {
            IAPObserver* current = CurrentObserver();
            if (current == nullptr || current->transaction == nullptr) return;
            current->transaction(id.c_str(), static_cast<std::int32_t>(PaymentQueue::State::Failed), nullptr, nullptr,
                                 quantity, VromIAP_kNotValidatedCode, "The product is not available");
        });
        return;
    }
    PaymentQueue::Default().AddPayment(id, quantity);
}

// The outcome comes back through the observer's RestoreFinished or RestoreFailed, so the game
// hears it only while the observer is registered.
void VromIAP_RestorePurchases() { PaymentQueue::Default().RestoreCompletedTransactions(); }

void VromIAP_FinishTransaction(const char* transactionId) {
    // The refusal posted by VromIAP_Purchase has no transaction id, so a game that finishes every
    // failure ends up here with null.
    if (transactionId == nullptr || *transactionId == '\0') return;
    PaymentQueue::Default().FinishTransaction(transactionId);
}

void VromIAP_StartObserving() {
    IAPObserver* observer = CurrentObserver();
    if (observer == nullptr) return;
    PaymentQueue::Default().AddObserver(observer);
    // Unfinished transactions, of this run or an earlier one, are handed over again.
    const std::vector<PaymentQueue::Transaction> pending = PaymentQueue::Default().get_Transactions();
    // The list is copied into the lambda and replayed on every call, so the game can meet the same
    // transaction id more than once.
    engine::NativeMessageQueue::PostCallback([pending] {
        if (CurrentObserver() != nullptr) CurrentObserver()->UpdatedTransactions(pending);
    });
}

// Only the registration ends: callbacks and validated products stay, and VromIAP_StartObserving
// can register the same observer again.
void VromIAP_StopObserving() {
    if (CurrentObserver() != nullptr) PaymentQueue::Default().RemoveObserver(CurrentObserver());
}

bool VromIAP_CanMakePayments() { return PaymentQueue::Default().CanMakePayments(); }

// Runs on each return to the foreground and can also be called directly. If no ids were ever
// given, the request goes out with an empty list.
void VromIAP_Resumed() {
    if (CurrentObserver() != nullptr) CurrentObserver()->RequestProducts();
}
}
