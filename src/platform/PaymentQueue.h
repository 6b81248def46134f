#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The platform's in-app store as the headless device offers it: a product
// catalogue and a payment queue scripted by the device profile's "services"
// section "store":
//   {"canMakePayments": true,
//    "products": [{"id", "title", "description", "price", "currencyCode",
//                  "currencySymbol", "locale", "country",
//                  "outcome": "succeed" | "fail" | "cancel" | "deferred",
//                  "errorCode": 0, "errorMessage": "...", "restorable": false,
//                  "downloads": ["content id", ...]}]}
// A product's "downloads" name its hosted content: once its purchase is
// completed the queue reports those downloads of the transaction as updated.
// A payment's sheet covers an active game: it pauses the application
// (CustomAppController) until the payment's outcome is posted.
// Every answer is posted to the main queue (engine::NativeMessageQueue) in
// the order it arose; a finished transaction is reported as removed. Purchased and restored transactions are kept in the
// data folder (written atomically) until finished, and a new observer is
// handed them again, across runs too.
class PaymentQueue {
public:
    static constexpr const char* kProfileSection = "store";
    static constexpr const char* kFileName = "PaymentQueue.json";
    // The platform's code for a payment the user cancelled.
    static constexpr int kCancelledCode = 2;

    enum class State : std::int32_t { Purchasing = 0, Purchased = 1, Failed = 2, Restored = 3, Deferred = 4 };

    struct Product {
        std::string id;
        std::string title;
        std::string description;
        float price = 0.0f;
        std::string currencyCode;
        std::string currencySymbol;
        std::string localeIdentifier;
        std::string countryCode;
    };
    struct Transaction {
        std::string transactionId;
        std::string productId;
        std::int32_t quantity = 1;
        State state = State::Purchasing;
        std::string receipt;  // the receipt bytes; empty for none
        std::int32_t errorCode = 0;
        std::string errorMessage;
    };
    // Hosted content that came with a transaction.
    struct Download {
        std::string contentId;
        std::string transactionId;
    };
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void UpdatedTransactions(const std::vector<Transaction>& transactions) = 0;
        virtual void RemovedTransactions(const std::vector<Transaction>& transactions) = 0;
        virtual void UpdatedDownloads(const std::vector<Download>& downloads) = 0;
        virtual void RestoreFinished() = 0;
        virtual void RestoreFailed(const std::string& message, std::int32_t code) = 0;
    };
    using ProductsAnswer = std::function<void(const std::vector<Product>& products)>;
    using ProductsFailure = std::function<void(const std::string& message, std::int32_t code)>;

    [[nodiscard]] static PaymentQueue& Default();
    // Forgets the in-memory queue and observer; the next use reads the data
    // folder again (a new run of the game).
    static void Reset();

    // The answer for the known ids, on the main queue.
    void RequestProducts(const std::vector<std::string>& ids, ProductsAnswer answer, ProductsFailure failure);
    [[nodiscard]] bool CanMakePayments() const;
    void AddPayment(const std::string& productId, std::int32_t quantity);
    void RestoreCompletedTransactions();
    // Removes the transaction from the queue (and from the data folder) and
    // reports it removed.
    void FinishTransaction(const std::string& transactionId);
    // The transactions not yet finished, in order.
    [[nodiscard]] std::vector<Transaction> get_Transactions() const;
    void AddObserver(Observer* observer);
    void RemoveObserver(Observer* observer);

private:
    PaymentQueue();
    void Update(Transaction transaction);
    void Persist() const;
    void Load();

    std::vector<Transaction> queue;
    Observer* observer = nullptr;
    std::int64_t nextTransaction = 1;
};

}  // namespace platform
