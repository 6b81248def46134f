/*
 * Collects analytics calls in one process-wide list in memory. The public senders turn their
 * arguments into a Call and hand it to Record, which appends it under the lock; the query methods
 * take the same lock and return copies. Entries stay until Reset clears them.
 */
#include "platform/KontagentClient.h"

namespace platform {

namespace {

std::mutex lock;
std::vector<KontagentClient::Call> calls;

}  // namespace

void KontagentClient::Record(Call call) {
    std::lock_guard guard(lock);
    calls.push_back(std::move(call));
}

void KontagentClient::StartSession(const std::string&, const std::string& senderId, bool testMode,
                                   bool sendApplicationAdded) {
    // The API key is kept out of the record: it is a secret of the content.
    Record({"startSession", senderId,
            {{"mode", testMode ? "test" : "production"}, {"applicationAdded", sendApplicationAdded ? "1" : "0"}}});
}

void KontagentClient::EnableDebug() { Record({"enableDebug", {}, {}}); }

void KontagentClient::SendDeviceInformation(const ParamMap& params) { Record({"sendDeviceInformation", {}, params}); }

void KontagentClient::CustomEvent(const std::string& name, const ParamMap& params) {
    Record({"customEvent", name, params});
}

void KontagentClient::RevenueTracking(int amount, const ParamMap& params) {
    Record({"revenueTracking", std::to_string(amount), params});
}

void KontagentClient::StopSession() { Record({"stopSession", {}, {}}); }

// Returned by value, so the caller can walk the list while other threads go on recording.
std::vector<KontagentClient::Call> KontagentClient::Calls() {
    std::lock_guard guard(lock);
    return calls;
}

std::vector<KontagentClient::Call> KontagentClient::CustomEvents(const std::string& name) {
    std::lock_guard guard(lock);
    std::vector<Call> found;
    for (const Call& call : calls)
        if (call.kind == "customEvent" && call.name == name) found.push_back(call);
    return found;
}

void KontagentClient::Reset() {
    std::lock_guard guard(lock);
    calls.clear();
}

// The first match wins when a key occurs twice. An absent key and an empty value look the same
// here; HasKontagentParam tells them apart.
std::string KontagentParam(const KontagentClient::ParamMap& params, const std::string& key) {
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return {};
}

bool HasKontagentParam(const KontagentClient::ParamMap& params, const std::string& key) {
    for (const auto& entry : params)
        if (entry.first == key) return true;
    return false;
}

}  // namespace platform
