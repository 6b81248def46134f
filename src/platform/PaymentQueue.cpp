/*
 * Plays the store for the game: product requests, purchases and restores are answered from the
 * device profile, and the answers are posted to the engine's message queue. Purchases and restores
 * pass each state through Update, which stores the transaction, saves the queue once it is
 * purchased or restored, and posts a report. Default creates the queue and loads what an earlier
 * run kept; FinishTransaction takes an entry out and saves again. Posted observer reports look up
 * the instance and its observer when they run, without creating a queue.
 */
#include "platform/PaymentQueue.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/NativeMessageQueue.h"
#include "platform/CustomAppController.h"
#include "platform/DeviceProfile.h"

namespace platform {

namespace {

std::unique_ptr<PaymentQueue>& Instance() {
    static std::unique_ptr<PaymentQueue> instance;
    return instance;
}

const nlohmann::json& Section() { return DeviceProfile::Current().get_Section(PaymentQueue::kProfileSection); }

// A missing key, a value of another type and a parent that is not an object all read as an empty
// string.
std::string Text(const nlohmann::json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>()
                                                                               : std::string();
}

// The pointer leads into the profile's own JSON, so it is for use at once and not for keeping.
// When two products share an id, the first one wins.
const nlohmann::json* FindProduct(const std::string& id) {
    const nlohmann::json& section = Section();
    if (!section.is_object() || !section.contains("products") || !section["products"].is_array()) return nullptr;
    for (const nlohmann::json& product : section["products"])
        if (Text(product, "id") == id) return &product;
    return nullptr;
}

std::string FilePath() { return engine::Application::get_persistentDataPath() + "/" + PaymentQueue::kFileName; }

}  // namespace

PaymentQueue& PaymentQueue::Default() {
    if (Instance() == nullptr) {
        Instance().reset(new PaymentQueue());
        // Load runs on the finished instance and only fills the queue; it reports nothing to an
        // observer.
        Instance()->Load();
    }
    return *Instance();
}

void PaymentQueue::Reset() { Instance().reset(); }

PaymentQueue::PaymentQueue() = default;

void PaymentQueue::RequestProducts(const std::vector<std::string>& ids, ProductsAnswer answer,
                                   ProductsFailure failure) {
    const nlohmann::json& section = Section();
    // A configured error fails the whole request, whatever ids were asked for. The failure is
    // posted too, so the caller hears neither outcome before this method has returned.
    if (section.is_object() && section.contains("requestError") && section["requestError"].is_string()) {
        const std::string message = section["requestError"].get<std::string>();
        engine::NativeMessageQueue::PostCallback([failure, message] {
            if (failure) failure(message, 0);
        });
        return;
    }
    std::vector<Product> products;
    for (const std::string& id : ids) {
        const nlohmann::json* entry = FindProduct(id);
        // An id the profile does not know is left out, so the answer can be shorter than the
        // request. The rest keep the order asked for.
        if (entry == nullptr) continue;
        Product product;
        product.id = id;
        product.title = Text(*entry, "title");
        product.description = Text(*entry, "description");
        product.price = entry->contains("price") && (*entry)["price"].is_number() ? (*entry)["price"].get<float>() : 0.0f;
        product.currencyCode = Text(*entry, "currencyCode");
        product.currencySymbol = Text(*entry, "currencySymbol");
        product.localeIdentifier = Text(*entry, "locale");
        product.countryCode = Text(*entry, "country");
        products.push_back(std::move(product));
    }
    // The callbacks and the products are captured by value, because this method's locals are gone
    // when the queue drains.
    engine::NativeMessageQueue::PostCallback([answer, products] {
        if (answer) answer(products);
    });
}

bool PaymentQueue::CanMakePayments() const {
    const nlohmann::json& section = Section();
    // Payments are allowed unless the profile holds the boolean false; a missing or mistyped
    // setting counts as allowed.
    return !section.is_object() || !section.contains("canMakePayments") || section["canMakePayments"].is_boolean() == false ||
           section["canMakePayments"].get<bool>();
}

void PaymentQueue::AddPayment(const std::string& productId, std::int32_t quantity) {
    // The payment sheet covers the game while the purchase runs: an active game pauses, and is
    // active again once the outcome is known.
    struct Sheet {
        // Remembers the state before the sheet opened, so a game that was already suspended is
        // neither paused nor woken. The destructor covers the early return of a failed purchase as
        // well.
        bool covers = !CustomAppController::get_isSuspended();
        Sheet() {
            if (covers) CustomAppController::WillResignActive();
        }
        ~Sheet() {
            if (covers) CustomAppController::DidBecomeActive();
        }
    } sheet;
    Transaction transaction;
    // With nextTransaction at 5, product "gems" gets "5-gems" and the counter moves to 6. The
    // number tells repeated purchases of one product apart.
    transaction.transactionId = std::to_string(nextTransaction++) + "-" + productId;
    transaction.productId = productId;
    transaction.quantity = quantity;
    Update(transaction);  // purchasing
    const nlohmann::json* entry = FindProduct(productId);
    // An unknown product fails. A known one fails only for "fail" or "cancel"; another or a
    // missing outcome leads to a purchase. Past the failure branch entry is therefore never null,
    // and the download step relies on that.
    const std::string outcome = entry == nullptr ? "fail" : Text(*entry, "outcome");
    if (outcome == "fail" || outcome == "cancel") {
        transaction.state = State::Failed;
        // Only "cancel" gives the cancelled code. A plain failure takes the product's errorCode,
        // or 0 when there is none or the product is unknown.
        transaction.errorCode = outcome == "cancel" ? kCancelledCode
                                : entry != nullptr && entry->contains("errorCode") && (*entry)["errorCode"].is_number_integer()
                                    ? (*entry)["errorCode"].get<std::int32_t>()
                                    : 0;
        transaction.errorMessage = entry == nullptr ? "Cannot connect to the store" : Text(*entry, "errorMessage");
        Update(transaction);
        return;
    }
    // A deferred purchase does not stop here: it reports Deferred and goes on to Purchased in the
    // same call, under the same transaction id.
    if (outcome == "deferred") {
        transaction.state = State::Deferred;
        Update(transaction);
    }
    transaction.state = State::Purchased;
    transaction.receipt = "{\"transaction\":\"" + transaction.transactionId + "\",\"product\":\"" + productId +
                          "\",\"quantity\":" + std::to_string(quantity) + "}";
    Update(transaction);
    std::vector<Download> downloads;
    if (entry->contains("downloads") && (*entry)["downloads"].is_array())
        for (const nlohmann::json& content : (*entry)["downloads"])
            if (content.is_string()) downloads.push_back({content.get<std::string>(), transaction.transactionId});
    // Without downloads the observer gets no download report, not an empty one.
    if (downloads.empty()) return;
    engine::NativeMessageQueue::PostCallback([downloads] {
        if (Instance() != nullptr && Instance()->observer != nullptr) Instance()->observer->UpdatedDownloads(downloads);
    });
}

void PaymentQueue::RestoreCompletedTransactions() {
    const nlohmann::json& section = Section();
    if (section.is_object() && section.contains("products") && section["products"].is_array()) {
        for (const nlohmann::json& entry : section["products"]) {
            if (!entry.contains("restorable") || !entry["restorable"].is_boolean() || !entry["restorable"].get<bool>())
                continue;
            Transaction transaction;
            // Each restore makes new transactions: with the counter at 7, "gems" becomes
            // "7-restored-gems", and a second restore adds another entry beside an unfinished
            // first.
            transaction.transactionId = std::to_string(nextTransaction++) + "-restored-" + Text(entry, "id");
            transaction.productId = Text(entry, "id");
            transaction.state = State::Restored;
            transaction.receipt = "{\"restored\":\"" + transaction.productId + "\"}";
            Update(transaction);
        }
    }
    // Posted even when nothing was restorable, so the observer always learns that the restore has
    // ended. It comes after the posts of the restored transactions.
    engine::NativeMessageQueue::PostCallback([] {
        if (Instance() != nullptr && Instance()->observer != nullptr) Instance()->observer->RestoreFinished();
    });
}

void PaymentQueue::FinishTransaction(const std::string& transactionId) {
    const auto found = std::find_if(queue.begin(), queue.end(),
                                    [&](const Transaction& t) { return t.transactionId == transactionId; });
    if (found == queue.end()) return;
    // Copied before the erase, which invalidates the iterator; the report needs the entry
    // afterwards.
    const Transaction removed = *found;
    queue.erase(found);
    // Saving without the entry keeps a finished purchase from coming back in the next run.
    Persist();
    engine::NativeMessageQueue::PostCallback([removed] {
        if (Instance() != nullptr && Instance()->observer != nullptr) Instance()->observer->RemovedTransactions({removed});
    });
}

std::vector<PaymentQueue::Transaction> PaymentQueue::get_Transactions() const { return queue; }

// There is one observer at a time, and a new one replaces the old. The pointer is not owned, so an
// observer has to be removed before it is destroyed.
void PaymentQueue::AddObserver(Observer* value) { observer = value; }

void PaymentQueue::RemoveObserver(Observer* value) {
    // A late removal by a replaced observer leaves the current one in place.
    if (observer == value) observer = nullptr;
}

void PaymentQueue::Update(Transaction transaction) {
    // The queue holds a transaction until it is finished (failed ones too,
    // until the observer finishes them); purchased and restored ones survive runs.
    const auto found = std::find_if(queue.begin(), queue.end(),
                                    [&](const Transaction& t) { return t.transactionId == transaction.transactionId; });
    // The states of one purchase share an id, so they overwrite one entry: purchasing then
    // purchased leaves a single entry but posts two reports.
    if (found == queue.end()) {
        queue.push_back(transaction);
    } else {
        *found = transaction;
    }
    if (transaction.state == State::Purchased || transaction.state == State::Restored) Persist();
    // A queue reset meanwhile (a new run) drops the answer.
    engine::NativeMessageQueue::PostCallback([transaction] {
        // The report carries the state as it was when posted. By then the queue may already hold a
        // later one, so an observer still sees purchasing before purchased.
        if (Instance() != nullptr && Instance()->observer != nullptr) Instance()->observer->UpdatedTransactions({transaction});
    });
}

void PaymentQueue::Persist() const {
    nlohmann::json kept = nlohmann::json::array();
    for (const Transaction& t : queue) {
        // Purchasing, deferred and failed transactions are not written, so they end with the run.
        if (t.state != State::Purchased && t.state != State::Restored) continue;
        kept.push_back({{"transactionId", t.transactionId}, {"productId", t.productId}, {"quantity", t.quantity},
                        {"state", static_cast<int>(t.state)}, {"receipt", t.receipt}});
    }
    // The counter is saved with the entries so that the next run does not give a kept
    // transaction's number again.
    nlohmann::json document = {{"next", nextTransaction}, {"transactions", kept}};
    // TryWrite answers an error text, empty on success. A failed write is logged, and the queue in
    // memory stays as it is.
    const std::string failed = engine::AtomicFile::TryWrite(FilePath(), document.dump());
    if (!failed.empty()) engine::Debug::LogError("[Store] the payment queue could not be kept: " + failed);
}

void PaymentQueue::Load() {
    std::string text;
    try {
        text = engine::AtomicFile::ReadAll(FilePath());
    } catch (const std::exception&) {
        return;  // nothing kept yet
    }
    // Malformed text gives a discarded value instead of an exception, and the object test below
    // refuses it.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("transactions") || !document["transactions"].is_array()) {
        engine::Debug::LogError("[Store] the kept payment queue does not read; it is left in place");
        return;
    }
    if (document.contains("next") && document["next"].is_number_integer())
        nextTransaction = std::max<std::int64_t>(nextTransaction, document["next"].get<std::int64_t>());
    for (const nlohmann::json& entry : document["transactions"]) {
        if (!entry.is_object()) continue;
        Transaction t;
        t.transactionId = Text(entry, "transactionId");
        t.productId = Text(entry, "productId");
        t.quantity = entry.contains("quantity") && entry["quantity"].is_number_integer() ? entry["quantity"].get<std::int32_t>() : 1;
        // The state is read back by number: 3 becomes Restored, anything else Purchased. Files
        // already written depend on these numbers, so the enumerators cannot be renumbered freely.
        t.state = entry.contains("state") && entry["state"].is_number_integer() && entry["state"].get<int>() == 3
                      ? State::Restored
                      : State::Purchased;
        t.receipt = Text(entry, "receipt");
        // An entry without an id could not be finished by name, so it is dropped.
        if (!t.transactionId.empty()) queue.push_back(std::move(t));
    }
}

}  // namespace platform
