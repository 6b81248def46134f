/*
 * Turns the ad client's single callback slots into shared events: Install registers three static
 * functions, and each invokes the matching event. The events are function-local statics, created
 * at first use and shared by the whole process.
 */
#include "Libraries/AdColonyEvents.h"

#include "Libraries/AdColonyUnity.h"

namespace {

void OnStarted() { AdColonyEvents::VideoStarted().Invoke(); }
void OnFinished(std::int32_t shown) { AdColonyEvents::VideoFinished().Invoke(shown != 0); }
// A null name becomes an empty string, since building a std::string from null is undefined.
void OnResult(std::int32_t success, const char* name, std::int32_t amount) {
    AdColonyEvents::V4VCResult().Invoke(success != 0, name != nullptr ? std::string(name) : std::string(), amount);
}

}  // namespace

game::MulticastEvent<>& AdColonyEvents::VideoStarted() {
    static game::MulticastEvent<> event;
    return event;
}

game::MulticastEvent<bool>& AdColonyEvents::VideoFinished() {
    static game::MulticastEvent<bool> event;
    return event;
}

game::MulticastEvent<bool, const std::string&, std::int32_t>& AdColonyEvents::V4VCResult() {
    static game::MulticastEvent<bool, const std::string&, std::int32_t> event;
    return event;
}

void AdColonyEvents::Install() { AdColonyUnity_SetCallbacks(&OnStarted, &OnFinished, &OnResult); }
