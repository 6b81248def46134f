/*
 * Registers the recorder with the type registry during static initialisation and keeps the log
 * that its instances share. Messages go through Record, which appends the entry, runs the test's
 * callback and then throws if asked to.
 */
#include "common/MessageRecorder.h"

#include <sstream>

#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace {

const bool registered = [] {
    engine::TypeRegistry::Register<MessageRecorder, engine::MonoBehaviour>("Tests.MessageRecorder")
        .Field("recordFrameMessages", &MessageRecorder::recordFrameMessages)
        .Field("throwIn", &MessageRecorder::throwIn)
        .Method("Ping", &MessageRecorder::Ping)
        .Method("Hit", &MessageRecorder::Hit);
    return true;
}();

}  // namespace

std::vector<std::string>& MessageRecorder::Log() {
    static std::vector<std::string> log;
    return log;
}

void MessageRecorder::ClearLog() {
    Log().clear();
}

std::vector<std::string> MessageRecorder::Entries(std::string_view message) {
    std::vector<std::string> found;
    for (const std::string& entry : Log()) {
        // The first dot ends the object name, so "Deer.Hit(0.5)" yields "Hit(0.5)". An object name
        // containing a dot would break the match.
        const auto dot = entry.find('.');
        if (dot != std::string::npos && std::string_view(entry).substr(dot + 1) == message) found.push_back(entry);
    }
    return found;
}

void MessageRecorder::Ping() {
    ++pings;
    Record("Ping");
}

void MessageRecorder::Hit(float amount) {
    lastHit = amount;
    std::ostringstream text;
    text << "Hit(" << amount << ")";
    Record(text.str());
}

// The callback runs before the comparison, so it can still set or clear throwIn for this message.
// A hit is compared with its amount: throwIn must be "Hit(2)", not "Hit".
void MessageRecorder::Record(std::string_view message) {
    Log().push_back(get_name() + "." + std::string(message));
    if (onMessage) onMessage(*this, message);
    if (throwIn == message) throw engine::InvalidOperationException(get_name() + " fails in " + std::string(message));
}
