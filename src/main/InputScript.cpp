/*
 * Turns a JSON document of timed touch, mouse, keyboard and key changes into a list of events, and
 * plays that list into the engine frame by frame. Load reads the file under a size limit and hands
 * its text to Parse, whose parser callback passes each finished event to Reader. Reader checks the
 * shape and builds the typed changes; a failed check is thrown as a FormatException naming the
 * source and the place. Parse then sorts the events by frame, the order FeedFrame depends on as it
 * moves its cursor forward.
 */
#include "main/InputScript.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/TouchRecord.h"
#include "engine/Exceptions.h"
#include "engine/Input.h"
#include "engine/TouchScreenKeyboard.h"
#include "engine/Vector3.h"

namespace runner {

namespace {

using nlohmann::json;

// The largest key code of a desktop keyboard's keys.
constexpr std::int64_t kMaxKeyCode = 509;
// Finger ids 0 to kFingers - 1 are tracked; the touch source drops any other.
constexpr std::int64_t kFingers = game::TouchRecordSet::capacity;
// Held as unsigned so that it compares directly with a frame read as uint64_t; the value is
// 9223372036854775807.
constexpr std::uint64_t kMaxFrame = std::numeric_limits<std::int64_t>::max();

// Checks and converts one kind of JSON value per method. The `where` text names the place, such as
// "event 3, touch 1" counted from 0, and grows as Event goes down into its lists. The source name
// is the only state, so one reader serves a whole parse.
class Reader {
public:
    explicit Reader(std::string source_) : source(std::move(source_)) {}

    // Does not return, and the other methods count on that: after a failed check they go straight
    // on to use the iterator or value just tested.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw engine::FormatException("input script '" + source + "', " + where + ": " + what);
    }

    // An unlisted key is an error, so a misspelt "positon" is reported instead of being silently
    // ignored. The callers test for an object first.
    void OnlyKeys(const json& object, const std::string& where, std::initializer_list<const char*> keys) const {
        for (const auto& item : object.items())
            if (std::none_of(keys.begin(), keys.end(), [&](const char* key) { return item.key() == key; }))
                Fail(where, "unknown key \"" + item.key() + "\"");
    }

    // Whole numbers and fractions both become floats, so [400, 300.5] passes; a null, or an array
    // with a third number, fails.
    engine::Vector2 Position(const json& value, const std::string& where) const {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            Fail(where, "\"position\" must be [x, y] in screen pixels");
        return {value[0].get<float>(), value[1].get<float>()};
    }

    InputScript::TouchChange Touch(const json& value, const std::string& where) const {
        if (!value.is_object()) Fail(where, "a touch must be an object");
        OnlyKeys(value, where, {"fingerId", "phase", "position"});
        InputScript::TouchChange change;
        const auto finger = value.find("fingerId");
        // The tests run left to right, so the number is read only once it is known to exist and to
        // be an integer. One from 2^63 up turns negative as int64_t and fails the lower bound.
        if (finger == value.end() || !finger->is_number_integer() || finger->get<std::int64_t>() < 0 ||
            finger->get<std::int64_t>() >= kFingers) {
            const std::string given = finger == value.end() ? std::string("none") : finger->dump();
            Fail(where, "\"fingerId\" must be an integer from 0 to " + std::to_string(kFingers - 1) +
                            ", the fingers the touch source tracks (got " + given + ")");
        }
        change.fingerId = finger->get<int>();
        const auto phase = value.find("phase");
        if (phase == value.end() || !phase->is_string())
            Fail(where, "\"phase\" must be one of Began, Moved, Stationary, Ended, Canceled");
        // A reference into `value`, not a copy; get_ref needs the string type that was just
        // checked.
        const std::string& name = phase->get_ref<const std::string&>();
        if (name == "Began")
            change.phase = engine::TouchPhase::Began;
        else if (name == "Moved")
            change.phase = engine::TouchPhase::Moved;
        else if (name == "Stationary")
            change.phase = engine::TouchPhase::Stationary;
        else if (name == "Ended")
            change.phase = engine::TouchPhase::Ended;
        else if (name == "Canceled")
            change.phase = engine::TouchPhase::Canceled;
        else
            Fail(where, "unknown phase \"" + name + "\" (Began, Moved, Stationary, Ended, Canceled)");
        // An absent position stays empty, while a null one reaches Position and fails.
        if (const auto position = value.find("position"); position != value.end())
            change.position = Position(*position, where);
        // FeedFrame dereferences the position of these two phases without a test, so a touch
        // lacking one must not get past here.
        if ((change.phase == engine::TouchPhase::Began || change.phase == engine::TouchPhase::Moved) &&
            !change.position)
            Fail(where, "a " + name + " touch needs a \"position\"");
        return change;
    }

    // Both members are optional, and an empty object passes and changes nothing.
    InputScript::MouseChange Mouse(const json& value, const std::string& where) const {
        if (!value.is_object()) Fail(where, "\"mouse\" must be an object");
        OnlyKeys(value, where, {"position", "buttons"});
        InputScript::MouseChange change;
        if (const auto position = value.find("position"); position != value.end())
            change.position = Position(*position, where);
        if (const auto buttons = value.find("buttons"); buttons != value.end()) {
            // An empty array is accepted. [false, true] releases button 0, presses button 1 and
            // leaves button 2 as it was.
            if (!buttons->is_array() || buttons->size() > 3 ||
                std::any_of(buttons->begin(), buttons->end(), [](const json& b) { return !b.is_boolean(); }))
                Fail(where, "\"buttons\" must be up to three booleans: the held state of buttons 0, 1 and 2");
            for (const json& held : *buttons) change.buttons.push_back(held.get<bool>());
        }
        return change;
    }

    InputScript::KeyboardChange Keyboard(const json& value, const std::string& where) const {
        if (!value.is_object()) Fail(where, "\"keyboard\" must be an object");
        OnlyKeys(value, where, {"text", "action"});
        InputScript::KeyboardChange change;
        if (const auto text = value.find("text"); text != value.end()) {
            if (!text->is_string()) Fail(where, "the keyboard's \"text\" must be a string");
            change.text = text->get<std::string>();
        }
        if (const auto action = value.find("action"); action != value.end()) {
            // A value that is not a string becomes an empty name, which matches neither action and
            // so ends in the same error.
            const std::string name = action->is_string() ? action->get<std::string>() : std::string();
            if (name == "Done")
                change.action = InputScript::KeyboardChange::Action::Done;
            else if (name == "Cancel")
                change.action = InputScript::KeyboardChange::Action::Cancel;
            else
                Fail(where, "the keyboard's \"action\" must be \"Done\" or \"Cancel\"");
        }
        // Unlike an empty "mouse", an empty "keyboard" object is refused.
        if (!change.text && change.action == InputScript::KeyboardChange::Action::None)
            Fail(where, "\"keyboard\" needs a \"text\" or an \"action\"");
        return change;
    }

    InputScript::KeyChange Key(const json& value, const std::string& where) const {
        if (!value.is_object()) Fail(where, "a key must be an object");
        OnlyKeys(value, where, {"code", "held"});
        const auto code = value.find("code");
        // 0 and 509 pass and 510 fails; so does 291.0, which the parser reads as a floating-point
        // number.
        if (code == value.end() || !code->is_number_integer() || code->get<std::int64_t>() < 0 ||
            code->get<std::int64_t>() > kMaxKeyCode)
            Fail(where, "a key's \"code\" must be an integer from 0 to " + std::to_string(kMaxKeyCode));
        const auto held = value.find("held");
        if (held == value.end() || !held->is_boolean()) Fail(where, "a key's \"held\" must be a boolean");
        return {code->get<int>(), held->get<bool>()};
    }

    // Only "frame" is required: an event with nothing else is valid and feeds nothing.
    InputScript::Event Event(const json& value, const std::string& where) const {
        if (!value.is_object()) Fail(where, "an event must be an object");
        OnlyKeys(value, where, {"frame", "touches", "mouse", "keyboard", "keys"});
        InputScript::Event event;
        const auto frame = value.find("frame");
        // A whole number past the largest frame reads as unsigned, or as a double once past 64 bits.
        if (frame != value.end() && ((frame->is_number_unsigned() && frame->get<std::uint64_t>() > kMaxFrame) ||
                                     (frame->is_number_float() && frame->get<double>() >= 0x1p63)))
            Fail(where, "\"frame\" " + frame->dump() + " is too large: a frame number is at most " +
                            std::to_string(kMaxFrame));
        // The size check has to come first: 9223372036854775808 would turn negative in this
        // conversion and be reported as less than 1. Fractions, and 10.0 too, are refused here as
        // not being integers.
        if (frame == value.end() || !frame->is_number_integer() || frame->get<std::int64_t>() < 1)
            Fail(where, "\"frame\" must be an integer of 1 or more");
        event.frame = frame->get<std::int64_t>();
        if (const auto touches = value.find("touches"); touches != value.end()) {
            if (!touches->is_array()) Fail(where, "\"touches\" must be an array");
            for (std::size_t i = 0; i < touches->size(); ++i)
                event.touches.push_back(Touch((*touches)[i], where + ", touch " + std::to_string(i)));
        }
        if (const auto mouse = value.find("mouse"); mouse != value.end()) event.mouse = Mouse(*mouse, where);
        if (const auto keyboard = value.find("keyboard"); keyboard != value.end())
            event.keyboard = Keyboard(*keyboard, where);
        if (const auto keys = value.find("keys"); keys != value.end()) {
            if (!keys->is_array()) Fail(where, "\"keys\" must be an array");
            for (std::size_t i = 0; i < keys->size(); ++i)
                event.keys.push_back(Key((*keys)[i], where + ", key " + std::to_string(i)));
        }
        return event;
    }

    // The script's name for error messages; its path when the text comes from Load.
    std::string source;
};

// "line L, column C" of the character at the 1-based byte offset a JSON parse
// error reports (one past the end for an early end of text).
std::string TextPosition(const std::string& text, std::size_t byte) {
    // Bytes 0 and 1 both mean the first character, and an offset past the end is held to the
    // text's size.
    const std::size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
    const std::size_t lineStart = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;  // npos + 1 == 0
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// The parser's own description, without its exception tag and position.
std::string ParseErrorDetail(const std::string& what) {
    std::size_t from = what.find(", column ");
    if (from != std::string::npos) from = what.find(": ", from);
    return from == std::string::npos ? what : what.substr(from + 2);
}

}  // namespace

InputScript InputScript::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw engine::IOException("cannot read the input script '" + path + "'");
    const auto tooLarge = [&path] {
        return engine::IOException("input script '" + path + "' is larger than " + std::to_string(kMaxBytes >> 20) +
                                   " MiB, the most a script may hold");
    };
    std::string text;
    std::error_code error;
    // The size is only a shortcut: it refuses a large file before reading and reserves the text
    // once. When it cannot be had, the loop below still keeps the limit.
    if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error) {
        if (size > kMaxBytes) throw tooLarge();
        text.reserve(static_cast<std::size_t>(size));
    }
    // Read in chunks up to the limit: a file that grows, or has no size, is cut off there too.
    std::array<char, 1 << 16> chunk;
    // The last, short read sets the fail state yet still delivers bytes, so gcount is tested too;
    // the read after it delivers none and ends the loop.
    while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
        if (text.size() > kMaxBytes) throw tooLarge();
    }
    // Reaching the end of the file also leaves the fail bit set, so bad() is what tells a read
    // error from a normal end.
    if (file.bad()) throw engine::IOException("cannot read the input script '" + path + "'");
    return Parse(text, path);
}

// Opens no file: `source` serves for error messages only.
InputScript InputScript::Parse(const std::string& text, const std::string& source) {
    const Reader reader(source);
    InputScript script;
    // Each event is read as soon as the parser closes it and dropped from the document, which
    // so never holds more than the event being read. A second "events" array replaces the first,
    // as a repeated key does.
    std::string key;
    // True only inside the root's "events" array; it keeps the contents of other members at the
    // same depth from being read as events.
    bool inEvents = false;
    std::size_t index = 0;
    const json::parser_callback_t readEvent = [&](int depth, json::parse_event_t event, json& parsed) {
        using Parsed = json::parse_event_t;
        // Depth 1 is the root's own members and depth 2 what lies directly in them. For {"events":
        // [{"frame": 1}]} the key and the array report at 1, the event object at 2 and its "frame"
        // at 3.
        if (depth == 1) {
            if (event == Parsed::key) {
                key = parsed.get<std::string>();
            } else if (event == Parsed::array_start && key == "events") {
                inEvents = true;
                script.events.clear();
                index = 0;
            } else if (event == Parsed::array_end) {
                inEvents = false;
            }
        } else if (depth == 2 && inEvents &&
                   (event == Parsed::object_end || event == Parsed::array_end || event == Parsed::value)) {
            // Numbers and arrays are passed on as well as objects, so that a stray 5 in the list
            // is refused by Reader with its index.
            script.events.push_back(reader.Event(parsed, "event " + std::to_string(index++)));
            return false;
        }
        return true;
    };
    json document;
    try {
        document = json::parse(text, readEvent);
    } catch (const json::parse_error& error) {
        reader.Fail(TextPosition(text, error.byte), "not JSON: " + ParseErrorDetail(error.what()));
    } catch (const json::exception& error) {  // a number out of range
        // The library's message opens with a bracketed tag such as
        // "[json.exception.out_of_range.406] ", which is cut off after the "] ".
        const std::string what = error.what();
        const std::size_t tag = what.find("] ");
        reader.Fail("the document", "not JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2)));
    }
    // Text such as [] or 3 is valid JSON and gets as far as this check.
    if (!document.is_object()) reader.Fail("the document", "must be an object with an \"events\" array");
    reader.OnlyKeys(document, "the document", {"events"});
    const auto list = document.find("events");
    // The array's elements were dropped during the parse, so only its presence and type are tested
    // here. An empty one is a valid script without events.
    if (list == document.end() || !list->is_array()) reader.Fail("the document", "needs an \"events\" array");

    // Events of one frame keep their written order.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

// The cursor `next` only moves forward, so an event is not fed again by a later call. With events
// at frames 10 and 12, a call for 11 feeds the first and a call for 12 the second; a jump from 9
// to 13 feeds both, in order.
void InputScript::FeedFrame(std::int64_t frame) {
    for (; next < events.size() && events[next].frame <= frame; ++next) {
        const Event& event = events[next];
        for (const TouchChange& touch : event.touches) {
            switch (touch.phase) {
                case engine::TouchPhase::Began:
                    engine::Input::BeginTouch(touch.fingerId, *touch.position);
                    break;
                case engine::TouchPhase::Moved:
                    engine::Input::MoveTouch(touch.fingerId, *touch.position);
                    break;
                // A position given with this phase was checked when read but is not used.
                case engine::TouchPhase::Stationary:
                    break;
                case engine::TouchPhase::Ended:
                case engine::TouchPhase::Canceled:
                    // The move comes first so that the finger lifts at the given point.
                    if (touch.position) engine::Input::MoveTouch(touch.fingerId, *touch.position);
                    if (touch.phase == engine::TouchPhase::Ended)
                        engine::Input::EndTouch(touch.fingerId);
                    else
                        engine::Input::CancelTouch(touch.fingerId);
                    break;
            }
        }
        if (event.mouse) {
            if (event.mouse->position)
                engine::Input::SetMousePosition(engine::Vector3(event.mouse->position->x, event.mouse->position->y, 0));
            for (std::size_t b = 0; b < event.mouse->buttons.size(); ++b)
                engine::Input::SetMouseButton(static_cast<int>(b), event.mouse->buttons[b]);
        }
        for (const KeyChange& key : event.keys) engine::Input::SetKey(key.code, key.held);
        if (event.keyboard) {
            const KeyboardChange& keys = *event.keyboard;
            if (keys.text) engine::TouchScreenKeyboard::Type(*keys.text);
            // After a text, the action needs the keyboard still up (a line break may
            // have closed it, a missing keyboard was reported once already).
            const bool press = !keys.text || engine::TouchScreenKeyboard::get_visible();
            if (press && keys.action == KeyboardChange::Action::Done) engine::TouchScreenKeyboard::Submit();
            if (press && keys.action == KeyboardChange::Action::Cancel) engine::TouchScreenKeyboard::Cancel();
        }
    }
}

}  // namespace runner
