#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Touch.h"
#include "engine/Vector2.h"

namespace runner {

// The touches and mouse changes of an input script (--input FILE), by frame.
// A JSON document:
//
//   {"events": [
//     {"frame": 10, "touches": [{"fingerId": 0, "phase": "Began", "position": [400, 300]}]},
//     {"frame": 12, "touches": [{"fingerId": 0, "phase": "Moved", "position": [420, 310]}]},
//     {"frame": 14, "touches": [{"fingerId": 0, "phase": "Ended"}]},
//     {"frame": 20, "mouse": {"position": [400, 300], "buttons": [true]}},
//     {"frame": 30, "keyboard": {"text": "Ann", "action": "Done"}},
//     {"frame": 40, "keys": [{"code": 291, "held": true}]},
//     {"frame": 41, "keys": [{"code": 291, "held": false}]}
//   ]}
//
// Frame 1 is the first frame the runner steps; an event's changes are fed just
// before that frame. Phases: Began and Moved need a position; Ended and
// Canceled lift the finger where it is (or first move it to a given position);
// Stationary changes nothing. Mouse: a position and/or the held state of
// buttons 0, 1 and 2 from that frame on. Keyboard: the on-screen keyboard's text
// becomes "text" and/or the player presses "Done" or "Cancel". Keys: a desktop
// keyboard key (its key code, 0 to 509) goes down or comes up.
class InputScript {
public:
    struct TouchChange {
        int fingerId = 0;
        engine::TouchPhase phase = engine::TouchPhase::Began;
        std::optional<engine::Vector2> position;
    };
    struct MouseChange {
        std::optional<engine::Vector2> position;
        std::vector<bool> buttons;  // buttons 0.. in order; absent ones keep their state
    };
    struct KeyboardChange {
        enum class Action { None, Done, Cancel };
        std::optional<std::string> text;
        Action action = Action::None;
    };
    struct KeyChange {
        int code = 0;
        bool held = false;
    };
    struct Event {
        std::int64_t frame = 1;
        std::vector<TouchChange> touches;
        std::optional<MouseChange> mouse;
        std::optional<KeyboardChange> keyboard;
        std::vector<KeyChange> keys;
    };

    // The largest script Load reads.
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

    // loading: engine::IOException when the file cannot be read or is larger than
    // kMaxBytes, engine::FormatException naming the file and the event for a malformed one
    [[nodiscard]] static InputScript Load(const std::string& path);
    [[nodiscard]] static InputScript Parse(const std::string& text, const std::string& source);

    // feeding
    // Feeds engine::Input (and the on-screen keyboard) with the changes of every
    // event due by `frame` (not fed before).
    void FeedFrame(std::int64_t frame);
    [[nodiscard]] bool get_finished() const { return next >= events.size(); }
    [[nodiscard]] const std::vector<Event>& get_events() const { return events; }

private:
    std::vector<Event> events;  // in frame order
    std::size_t next = 0;
};

}  // namespace runner
