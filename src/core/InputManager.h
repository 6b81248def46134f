#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/InputEvent.h"
#include "core/InputResponse.h"
#include "core/InputTrackingState.h"
#include "core/MonoSingleton.h"
#include "core/MulticastEvent.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class InputCrawler;
class InputSource;

// A handler of events that no target took.
using InputEventDelegate = std::function<void(const InputEvent& event)>;
// A pre-filter: answers by adding a response to the list (Handled or Blocked
// drop the event before any target sees it); it may also replace the list.
using InputEventTargetsDelegate = std::function<void(const InputEvent& event, std::vector<InputResponse>& responses)>;

// The scene singleton that owns a frame's input ("InputManager"; field
// "inputBlocked"). Its game object carries an InputCrawler and an InputTrace
// (added with the manager when missing) and gets an InputRouter and an input
// source (touches on the iPhone and Android players, the mouse elsewhere) at
// initialisation. Each frame: the source polls and reports touch changes,
// which become down, up and moved events; the gesture recognisers on the
// object run; the crawler routes the events; the unhandled ones are raised.
class InputManager : public MonoSingleton<InputManager> {
public:
    static constexpr const char* kMenuPath = "Input/Input Manager";

    using HandlerId = MulticastEvent<>::HandlerId;

    // events
    HandlerId add_InputHandler(InputEventTargetsDelegate handler);
    bool remove_InputHandler(HandlerId id);
    [[nodiscard]] MulticastEvent<const InputEvent&, std::vector<InputResponse>&>::Connection ConnectInputHandler(
        InputEventTargetsDelegate handler);
    HandlerId add_UnhandledInput(InputEventDelegate handler);
    bool remove_UnhandledInput(HandlerId id);
    [[nodiscard]] MulticastEvent<const InputEvent&>::Connection ConnectUnhandledInput(InputEventDelegate handler);

    // collaborators
    [[nodiscard]] InputSource* get_Source() const;
    [[nodiscard]] InputCrawler* get_Crawler() const;
    [[nodiscard]] InputTrackingState& get_TrackingState() { return trackingState; }
    [[nodiscard]] TouchRecordSet& get_TouchRecords() { return trackingState.get_Records(); }

    // called by the input source while it polls; the index selects a touch
    // record (IndexOutOfRangeException outside 0 to 2)
    // Down and up reset the record's delta and previous position.
    void TouchBegan(int index);
    void TouchEnded(int index);
    // The record's delta becomes current minus previous position.
    void TouchMoved(int index);

    // called by the crawler
    // Empty when no pre-filter is subscribed, else the responses they gave.
    [[nodiscard]] std::optional<std::vector<InputResponse>> FilterEvent(const InputEvent& event);
    void RaiseUnhandled(const InputEvent& event);

    // focus and input roots, forwarded to the crawler
    // The object receives every event until its focus is cleared.
    void SetFocusObject(engine::GameObject* object);
    // Only when `object` holds the focus.
    void ClearFocusObject(engine::GameObject* object);
    // Mode 1 adds an exclusive root, 2 an additional root, 0 removes.
    void SetInputRoot(engine::GameObject* object, int priority, int mode);
    void RemoveInputRoot(engine::GameObject* object, int priority);

    // messages
    void Awake() override;
    void Update() override;

    // Stops all input processing while set: no polling, no recognisers, no events.
    bool inputBlocked = false;

private:
    static const bool registered;

    void Initialise();
    void Queue(int kind, int index);

    engine::Ref<InputSource> source;
    engine::Ref<InputCrawler> crawler;
    InputTrackingState trackingState;
    bool initialized = false;
    MulticastEvent<const InputEvent&, std::vector<InputResponse>&> inputHandler;
    MulticastEvent<const InputEvent&> unhandledInput;
};

}  // namespace game
