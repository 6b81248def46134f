#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/IInputFilter.h"
#include "core/IInputHandler.h"
#include "core/InputEvent.h"
#include "core/InputResponse.h"
#include "engine/MonoBehaviour.h"

// Test components for the input pipeline. Every call they get is appended to
// one shared log as "<game object name>:<what>", so a test can assert the
// order in which handlers and filters were asked.
struct InputProbeLog {
    struct Entry {
        std::string object;
        std::string what;  // "handle", "filter"
        game::InputEvent event;
        bool direct = false;
    };
    [[nodiscard]] static std::vector<Entry>& Entries();
    static void Clear();
    // "<object>:<what>:<kind>" per entry, for readable assertions.
    [[nodiscard]] static std::vector<std::string> Lines();
    // The events handed to the object's handler probes, in order.
    [[nodiscard]] static std::vector<game::InputEvent> EventsOf(const std::string& object);
};

// A handler ("Tests.InputHandlerProbe") that logs what reaches it and answers
// `answer`, or the answer set for the event's kind in `answers`. It also logs
// "InputHandlerProbe '<object>' got kind <k> id <i> at (<x>, <y>)" through
// Debug.Log, so a whole run can be checked through its log.
class InputHandlerProbe : public engine::MonoBehaviour, public game::IInputHandler {
public:
    void HandleInput(game::InputTrackingRecord& record, game::InputResponse& response) override;

    game::InputResponse answer = game::InputResponse::Handled;
    std::map<int, game::InputResponse> answers;  // by event kind
};

// A filter that logs each call and sets `answer` unless `leave` is set.
class InputFilterProbe : public engine::MonoBehaviour, public game::IInputFilter {
public:
    void FilterInput(game::InputTrackingRecord& record, engine::GameObject* target,
                     game::InputResponse& response) override;

    game::InputResponse answer = game::InputResponse::Unhandled;
    bool leave = false;
};
