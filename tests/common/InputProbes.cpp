/*
 * Registers the two probe components with the engine's type registry and records the calls they
 * get in one process-wide list. A probe appends its entry before it settles its response, and the
 * log's readers format or filter that list. The list outlives a single test, so it has to be
 * cleared between tests.
 */
#include "common/InputProbes.h"

#include <sstream>

#include "core/InputTrackingRecord.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace {

const bool registered = [] {
    engine::TypeRegistry::Register<InputHandlerProbe, engine::MonoBehaviour>("Tests.InputHandlerProbe")
        .Field("answer", &InputHandlerProbe::answer);
    engine::TypeRegistry::Register<InputFilterProbe, engine::MonoBehaviour>("Tests.InputFilterProbe")
        .Field("answer", &InputFilterProbe::answer)
        .Field("leave", &InputFilterProbe::leave);
    return true;
}();

}  // namespace

std::vector<InputProbeLog::Entry>& InputProbeLog::Entries() {
    // Built on first use and handed out by reference, so the probes append to the same list the
    // readers walk.
    static std::vector<Entry> entries;
    return entries;
}

void InputProbeLog::Clear() {
    Entries().clear();
}

std::vector<std::string> InputProbeLog::Lines() {
    std::vector<std::string> lines;
    // An event of kind 3 handled by object "A" becomes "A:handle:3".
    for (const Entry& entry : Entries())
        lines.push_back(entry.object + ":" + entry.what + ":" + std::to_string(entry.event.get_Kind()));
    return lines;
}

std::vector<game::InputEvent> InputProbeLog::EventsOf(const std::string& object) {
    std::vector<game::InputEvent> events;
    for (const Entry& entry : Entries())
        if (entry.object == object && entry.what == "handle") events.push_back(entry.event);
    return events;
}

void InputHandlerProbe::HandleInput(game::InputTrackingRecord& record, game::InputResponse& response) {
    const game::InputEvent& event = record.get_Event();
    InputProbeLog::Entries().push_back({get_gameObject()->get_name(), "handle", event, record.get_Direct()});
    std::ostringstream line;
    line << "InputHandlerProbe '" << get_gameObject()->get_name() << "' got kind " << event.get_Kind() << " id "
         << event.get_Id() << " at (" << event.get_Position().x << ", " << event.get_Position().y << ")";
    engine::Debug::Log(line.str());
    // An answer set for the kind wins over the general one; find leaves the map unchanged when
    // there is none.
    auto it = answers.find(event.get_Kind());
    response = it != answers.end() ? it->second : answer;
}

void InputFilterProbe::FilterInput(game::InputTrackingRecord& record, engine::GameObject* target,
                                   game::InputResponse& response) {
    (void)target;
    InputProbeLog::Entries().push_back({get_gameObject()->get_name(), "filter", record.get_Event(), record.get_Direct()});
    // With `leave` set, the response keeps the value the caller passed in.
    if (!leave) response = answer;
}
