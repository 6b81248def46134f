/*
 * Keeps a table from request number to live request and uses it to deliver the plug-in's replies.
 * CreateRequest numbers and enters a request, StartRequest passes its number to the plug-in, and
 * OnReply removes the entry, stores the outcome and runs the callback.
 */
#include "analytics/GeolocationClient.h"

#include <map>

#include "Libraries/VromGeo.h"
#include "analytics/GeolocationRequest.h"
#include "engine/Exceptions.h"

namespace game {

namespace {

// A null text becomes an empty string, since building a std::string from a null pointer is
// undefined.
void NativeReply(int32_t requestId, int32_t succeeded, const char* text) {
    GeolocationClient::OnReply(requestId, succeeded != 0, text != nullptr ? text : "");
}

struct ClientState {
    std::int32_t lastId = 0;
    std::map<std::int32_t, GeolocationRequest*> table;
    // Registers the reply function once, on the first use of State, so before any native request
    // is created.
    ClientState() { VromGeo_Init(&NativeReply); }
};

// Never destroyed: requests owned by other statics may still forget themselves at exit.
ClientState& State() {
    static ClientState* state = new ClientState();
    return *state;
}

}  // namespace

void GeolocationClient::CreateRequest(const std::string& serviceUrl, GeolocationRequest* request) {
    if (request == nullptr) throw engine::ArgumentNullException("request");
    ClientState& state = State();
    // The number and table entry are set before the native call, so a reply could be routed even
    // if it came during that call.
    request->id = ++state.lastId;
    state.table[request->id] = request;
    VromGeo_CreateRequest(serviceUrl.c_str(), request->id);
}

void GeolocationClient::StartRequest(GeolocationRequest* request) {
    if (request == nullptr) throw engine::ArgumentNullException("request");
    VromGeo_StartRequest(request->id);
}

void GeolocationClient::OnReply(std::int32_t requestId, bool succeeded, const std::string& text) {
    ClientState& state = State();
    const auto entry = state.table.find(requestId);
    // A number already answered or forgotten has no entry, so a repeated or late reply is dropped.
    if (entry == state.table.end()) return;
    GeolocationRequest* request = entry->second;
    state.table.erase(entry);
    if (succeeded) {
        request->set_Reply(text);
        request->set_Error(std::nullopt);
    } else {
        request->set_Error(text);
        request->set_Reply(std::nullopt);
    }
    // Runs last, so the callback can already read Reply or Error from the request.
    if (request->get_Callback()) request->get_Callback()(succeeded, text);
}

// Erasing an absent number does nothing, which is the usual case for a request destroyed after its
// outcome.
void GeolocationClient::Forget(std::int32_t requestId) { State().table.erase(requestId); }

int GeolocationClient::get_TableCount() { return static_cast<int>(State().table.size()); }

std::int32_t GeolocationClient::get_LastId() { return State().lastId; }

}  // namespace game
