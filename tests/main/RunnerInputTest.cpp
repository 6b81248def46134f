/*
 * Checks the path from a JSON input script to the game: parsing and its error messages, feeding
 * events by frame number, and the touch, mouse, key and on-screen keyboard state they produce. The
 * InputScript tests call the parser and the feeder directly, while the RunnerInput tests write a
 * script to a temporary folder and start a whole run with it. Those runs are judged by exit code,
 * output, captured log and the events a probe on a button recorded. The input state, the keyboard
 * and the probe log are reached through static calls, so tests clear them where leftovers would
 * matter.
 */
#include "common/ProjectPaths.h"
#include "main/GameRun.h"
#include "main/Runner.h"

#include <gtest/gtest.h>

#include "engine/Input.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/InputProbes.h"
#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "engine/Exceptions.h"
#include "engine/TouchScreenKeyboard.h"
#include "main/InputScript.h"

namespace fs = std::filesystem;

namespace {

// An assets folder whose one scene has the input pipeline, a camera and a
// button (a box with a handler probe) straight ahead in the middle of the screen.
std::string WriteTouchAssets(const fs::path& root) {
    // Lays out the least a run needs: build settings that name one scene, and that scene's file.
    // The crawler refers to the router by its id 5, and the button sits at z 5 with the camera
    // left at its defaults, so the two are in line. Returns the folder to pass as --assets.
    const fs::path assets = root / "assets";
    fs::create_directories(assets / "Scenes");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a run opens it.
    std::ofstream(assets / "BuildSettings.json") << R"({"productName": "P", "version": "1", "scenes": ["Touch"]})";
    std::ofstream(assets / "Scenes" / "Touch.json") << R"({"objects": [
      {"id": 1, "name": "Input", "components": [
        {"id": 2, "type": "InputManager"},
        {"id": 3, "type": "InputCrawler", "fields": {"walkers": [{"ref": 5}]}},
        {"id": 4, "type": "InputTrace"},
        {"id": 5, "type": "InputRouter"}]},
      {"id": 10, "name": "Camera", "components": [{"id": 11, "type": "engine.Camera"}]},
      {"id": 20, "name": "Button", "components": [
        {"id": 21, "type": "engine.Transform", "fields": {"localPosition": [0, 0, 5]}},
        {"id": 22, "type": "engine.BoxCollider"},
        {"id": 23, "type": "Tests.InputHandlerProbe"}]}]})";
    return assets.string();
}

// Writes the text as it is, valid or not, and returns the path for --input. A file of the same
// name is replaced, which lets a loop of cases reuse one name.
std::string WriteScript(const fs::path& folder, const std::string& name, const std::string& text) {
    const fs::path path = folder / name;
    std::ofstream(path) << text;
    return path.string();
}

// Code 291 is the number behind KeyCode::F10, as the checks on the input state below show. A press
// and a release are two events that differ in their held flag.
TEST(InputScript, KeyEventsPressAndReleaseAKey) {
    runner::InputScript script = runner::InputScript::Parse(R"({"events": [
      {"frame": 1, "keys": [{"code": 291, "held": true}]},
      {"frame": 2, "keys": [{"code": 291, "held": false}]}]})",
                                                            "keys.json");
    // Fatal, because the checks after it index into the lists.
    ASSERT_EQ(script.get_events().size(), 2u);
    ASSERT_EQ(script.get_events()[0].keys.size(), 1u);
    EXPECT_EQ(script.get_events()[0].keys[0].code, 291);
    EXPECT_TRUE(script.get_events()[0].keys[0].held);
    EXPECT_FALSE(script.get_events()[1].keys[0].held);
    // Fed frame by frame, the key goes down and comes up.
    engine::Input::Reset();
    // Feeding comes before BeginFrame, and the down and up queries are made after it. A new frame
    // step has to keep this order for the scripted key to show in its own frame.
    script.FeedFrame(1);
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::F10));
    script.FeedFrame(2);
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::F10));
    engine::Input::Reset();
}

}  // namespace

// Follows finger 0 through a whole run: the device file fixes the screen size, the touch lands on
// its middle, and the probe on the button reports what it received. The ten frames leave room for
// the second finger's touch in frame 7, which must miss.
TEST(RunnerInput, AScriptedTouchReachesTheHandlerOfTheObjectUnderIt) {
    TempDataFolder data;
    LogCapture log;
    InputProbeLog::Clear();
    const std::string assets = WriteTouchAssets(data.get_path());
    // The default device's screen is 1334 x 750: its middle is (667, 375).
    const std::string script = WriteScript(data.get_path(), "touches.json", R"({"events": [
      {"frame": 3, "touches": [{"fingerId": 0, "phase": "Began", "position": [667, 375]}]},
      {"frame": 5, "touches": [{"fingerId": 0, "phase": "Ended"}]},
      {"frame": 7, "touches": [{"fingerId": 1, "phase": "Began", "position": [20, 20]}]}]})");
    const RunResult result =
        RunGame({"--frames", "10", "--data-dir", data.get_path(), "--assets", assets, "--device",
                 std::string(ShippedAssetsDir()) + "/Devices/default.json", "--input", script});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "InputHandlerProbe 'Button' got kind 2 id 0 at (667, 375)"))
        << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "InputHandlerProbe 'Button' got kind 4 id 0")) << log.Dump();
    // A touch beside the button reaches nothing.
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "got kind 2 id 1")) << log.Dump();
    // One press in frame 3 and a lift in frame 5 make four events: kind 2 for the press, kind 8
    // for each of the two held frames, and kind 4 for the lift. The list is compared whole, so a
    // doubled or lost event fails.
    std::vector<int> kinds;
    for (const game::InputEvent& event : InputProbeLog::EventsOf("Button")) kinds.push_back(event.get_Kind());
    EXPECT_EQ(kinds, (std::vector<int>{2, 8, 8, 4}));  // frames 3 and 4 held, lifted in frame 5
}

// The same scene as in the touch test, but with the desktop device file, whose run takes its
// pointer from the mouse. The expected kinds equal those of a finger, so a handler sees no
// difference. The event in frame 4 gives buttons without a position, and the release still reaches
// the button.
TEST(RunnerInput, ADesktopProfileReadsTheMouse) {
    TempDataFolder data;
    LogCapture log;
    InputProbeLog::Clear();
    const std::string assets = WriteTouchAssets(data.get_path());
    const std::string script = WriteScript(data.get_path(), "mouse.json", R"({"events": [
      {"frame": 2, "mouse": {"position": [667, 375], "buttons": [true]}},
      {"frame": 4, "mouse": {"buttons": [false]}}]})");
    const RunResult result =
        RunGame({"--frames", "6", "--data-dir", data.get_path(), "--assets", assets, "--device",
                 std::string(ShippedAssetsDir()) + "/Devices/desktop.json", "--input", script});
    ASSERT_EQ(result.code, 0) << result.err;
    std::vector<int> kinds;
    for (const game::InputEvent& event : InputProbeLog::EventsOf("Button")) kinds.push_back(event.get_Kind());
    // Button 0 held in frames 2 and 3 and released in frame 4.
    EXPECT_EQ(kinds, (std::vector<int>{2, 8, 8, 4})) << log.Dump();
}

// Runs the shipped assets rather than the small test scene, and mixes touch and mouse events in
// one script. It makes no claim about who receives them; it checks that feeding them to the real
// boot scene logs no error or exception.
TEST(RunnerInput, TheBootSceneCarriesTheInputPipeline) {
    TempDataFolder data;
    LogCapture log;
    const std::string script = WriteScript(data.get_path(), "touches.json", R"({"events": [
      {"frame": 2, "touches": [{"fingerId": 0, "phase": "Began", "position": [100, 100]}]},
      {"frame": 4, "mouse": {"position": [5, 5], "buttons": [true, false]}}]})");
    const RunResult result = RunGame({"--frames", "6", "--data-dir", data.get_path(), "--assets",
                                      ShippedAssetsDir(), "--input", script});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// Each case is one broken script and a fragment of the message it must give. The run has to end
// with code 2, name the script's file on the error output and start no frames.
TEST(RunnerInput, AMalformedScriptExitsWithCodeTwoNamingTheProblem) {
    TempDataFolder data;
    LogCapture log;
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // The large numbers sit on edges. 9223372036854775808 is 2^63, one more than a signed 64-bit
    // frame number holds, and is quoted back digit for digit. 18446744073709551616 is 2^64, too
    // big for any 64-bit integer, so it is quoted as the floating-point value
    // 1.8446744073709552e+19. 1e999 exceeds even a double, so it fails as a JSON error before any
    // frame is looked at.
    const Case cases[] = {
        {"not JSON", "{ events", "not JSON"},
        {"number out of range", R"({"events": [{"frame": 1e999}]})", "not JSON: number overflow"},
        {"no events", R"({"touches": []})", "unknown key"},
        {"events not a list", R"({"events": 3})", "\"events\" array"},
        {"frame zero", R"({"events": [{"frame": 0}]})", "event 0: \"frame\""},
        {"unknown phase", R"({"events": [{"frame": 1, "touches": [{"fingerId": 0, "phase": "Down"}]}]})",
         "unknown phase \"Down\""},
        {"began without position",
         R"({"events": [{"frame": 1, "touches": [{"fingerId": 0, "phase": "Began"}]}]})", "needs a \"position\""},
        {"bad position", R"({"events": [{"frame": 1, "touches": [{"fingerId": 0, "phase": "Moved", "position": [1]}]}]})",
         "[x, y]"},
        {"negative finger", R"({"events": [{"frame": 1, "touches": [{"fingerId": -1, "phase": "Ended"}]}]})",
         "fingerId"},
        {"untracked finger",
         R"({"events": [{"frame": 1, "touches": [{"fingerId": 3, "phase": "Began", "position": [1, 2]}]}]})",
         "event 0, touch 0: \"fingerId\" must be an integer from 0 to 2, the fingers the touch source tracks (got 3)"},
        {"frame past the largest", R"({"events": [{"frame": 9223372036854775808}]})",
         "event 0: \"frame\" 9223372036854775808 is too large: a frame number is at most 9223372036854775807"},
        {"frame past 64 bits", R"({"events": [{"frame": 1}, {"frame": 18446744073709551616}]})",
         "event 1: \"frame\" 1.8446744073709552e+19 is too large"},
        {"bad buttons", R"({"events": [{"frame": 1, "mouse": {"buttons": [1]}}]})", "buttons"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every pass overwrites the same bad.json, so the file name check below holds for all
        // cases.
        const std::string script = WriteScript(data.get_path(), "bad.json", c.text);
        // A frame budget, so that a script taken by mistake ends its run too.
        const RunResult result = RunGame(
            {"--frames", "1", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir(), "--input", script});
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find("bad.json"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out.find("frames"), std::string::npos) << result.out;  // nothing ran
    }
}

// The script lists frames 4, 2, 2 and is held as 2, 2, 4. Sorting must be stable, since the touch
// written before the mouse event of the same frame has to stay before it.
TEST(InputScript, EventsAreFedInFrameOrderEachOnce) {
    runner::InputScript script = runner::InputScript::Parse(R"({"events": [
      {"frame": 4, "touches": [{"fingerId": 0, "phase": "Ended"}]},
      {"frame": 2, "touches": [{"fingerId": 0, "phase": "Began", "position": [1, 2]}]},
      {"frame": 2, "mouse": {"position": [3, 4]}}]})",
                                                            "inline");
    ASSERT_EQ(script.get_events().size(), 3u);
    EXPECT_EQ(script.get_events()[0].frame, 2);
    EXPECT_FALSE(script.get_events()[0].touches.empty());  // same frame: written order kept
    EXPECT_TRUE(script.get_events()[1].mouse.has_value());
    // Nothing is due in frame 1. Frame 2 is then skipped: the next call is for frame 3, and the
    // script must still get past both events of frame 2, or it could not report itself finished
    // after frame 4.
    script.FeedFrame(1);
    EXPECT_FALSE(script.get_finished());
    script.FeedFrame(3);
    script.FeedFrame(4);
    EXPECT_TRUE(script.get_finished());
}

// Tests the limit from both sides. A file of exactly kMaxBytes loads, and the same file with one
// byte more is refused, by Load with an exception and by a whole run with exit code 2.
TEST(InputScript, AScriptLargerThanTheLimitIsRefusedNamingTheFileAndTheLimit) {
    TempDataFolder data;
    LogCapture log;
    const std::string events = R"({"events": [{"frame": 1, "mouse": {"position": [1, 2]}}]})";
    // Spaces after the closing brace are legal JSON, so the padding changes the size and leaves
    // the one event as it was.
    const std::string padded = events + std::string(runner::InputScript::kMaxBytes - events.size(), ' ');
    const std::string atLimit = WriteScript(data.get_path(), "at-limit.json", padded);
    EXPECT_EQ(runner::InputScript::Load(atLimit).get_events().size(), 1u);

    const std::string overLimit = WriteScript(data.get_path(), "over-limit.json", padded + "\n");
    try {
        (void)runner::InputScript::Load(overLimit);
        ADD_FAILURE() << "loaded";
    } catch (const engine::IOException& error) {
        // Compared whole rather than by fragment, so the wording, the full path and the stated
        // limit are all fixed here.
        EXPECT_EQ(std::string(error.what()),
                  "input script '" + overLimit + "' is larger than 16 MiB, the most a script may hold");
    }
    const RunResult result =
        RunGame({"--frames", "1", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir(), "--input", overLimit});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("over-limit.json' is larger than 16 MiB"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("frames"), std::string::npos) << result.out;  // nothing ran
}

// The number in a message is the element's place in the list, counted from 0 whatever the elements
// are: in the second case the list [4] follows two good events and is event 2. The last two cases
// hold a frame of 0, yet the message must be about the wrong outer shape, not about that frame.
TEST(InputScript, EachEventIsNamedByItsPlaceWhateverItHolds) {
    const struct {
        const char* name;
        const char* text;
        const char* message;  // none: parsed
    } cases[] = {
        {"a number among the events", R"({"events": [{"frame": 1}, 3]})", "event 1: an event must be an object"},
        {"a list among the events", R"({"events": [{"frame": 1}, {"frame": 2}, [4]]})",
         "event 2: an event must be an object"},
        {"events under another key", R"({"other": [{"frame": 0}]})", "unknown key \"other\""},
        {"events not at the top", R"([{"events": [{"frame": 0}]}])", "must be an object with an \"events\" array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)runner::InputScript::Parse(c.text, "touches.json");
            // Reached when no exception came. It records a failure without leaving the loop, so
            // the remaining cases are still tried.
            ADD_FAILURE() << "parsed";
        } catch (const engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // A repeated key keeps the last value, events included.
    const runner::InputScript last = runner::InputScript::Parse(
        R"({"events": [{"frame": 9}], "events": [{"frame": 2}, {"frame": 1}]})", "twice.json");
    // Two events, not three: the first list with frame 9 is dropped, not merged, and the second is
    // sorted to frames 1 and 2.
    ASSERT_EQ(last.get_events().size(), 2u);
    EXPECT_EQ(last.get_events()[0].frame, 1);
    EXPECT_EQ(last.get_events()[1].frame, 2);
}

// Lines and columns count from 1, and the column is that of the character the parser could not
// accept, or one past the end when the text stops early.
TEST(InputScript, ANotJsonErrorNamesItsLineAndColumn) {
    struct Case {
        const char* name;
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"first line", "{ events", "line 1, column 3"},
        {"later line", "{\n  \"events\": [\n    {\"frame\": 1,}\n  ]\n}", "line 3, column 17"},
        {"after a CR LF", "{\r\n  \"events\": x\r\n}", "line 2, column 13"},
        {"early end", "{\"events\": [", "line 1, column 13"},
        {"early end after a newline", "{\"events\": [\n", "line 2, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)runner::InputScript::Parse(c.text, "touches.json");
            ADD_FAILURE() << "parsed";
        } catch (const engine::FormatException& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the start, so this asks that
            // the message begins with the file, the place and the reason.
            EXPECT_EQ(message.rfind(std::string("input script 'touches.json', ") + c.where + ": not JSON: ", 0), 0u)
                << message;
            // The JSON library's own exception label must not show through in a message meant for
            // whoever wrote the script.
            EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
        }
    }
}

// Script events act on the keyboard that is open when their frame is fed. Text replaces what was
// there: "Ann" and then "Anna" gives "Anna", not both joined.
TEST(InputScript, KeyboardEventsTypeAndPressTheKeyboardOnScreen) {
    runner::InputScript script = runner::InputScript::Parse(R"({"events": [
      {"frame": 2, "keyboard": {"text": "Ann"}},
      {"frame": 3, "keyboard": {"text": "Anna", "action": "Done"}},
      {"frame": 5, "keyboard": {"action": "Cancel"}}]})",
                                                            "inline");
    const auto first = engine::TouchScreenKeyboard::Open("");
    script.FeedFrame(2);
    EXPECT_EQ(first->get_text(), "Ann");
    EXPECT_FALSE(first->get_done());
    script.FeedFrame(3);
    EXPECT_EQ(first->get_text(), "Anna");
    EXPECT_TRUE(first->get_done());
    EXPECT_FALSE(first->get_wasCanceled());
    // The first keyboard is done by now, so the Cancel of frame 5 must go to this one. That event
    // carries no text, and the text given at opening stays.
    const auto second = engine::TouchScreenKeyboard::Open("kept");
    script.FeedFrame(5);
    EXPECT_TRUE(second->get_wasCanceled());
    EXPECT_EQ(second->get_text(), "kept");
    engine::TouchScreenKeyboard::Reset();
}

// Covers keyboard and key events alike. Besides its own fragment, each message must say "event 0",
// so that a problem inside an event can be traced to its place in the script.
TEST(InputScript, AMalformedKeyboardEventNamesTheProblem) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"empty", R"({"events": [{"frame": 1, "keyboard": {}}]})", "needs a \"text\" or an \"action\""},
        {"text not a string", R"({"events": [{"frame": 1, "keyboard": {"text": 3}}]})", "\"text\" must be a string"},
        {"unknown action", R"({"events": [{"frame": 1, "keyboard": {"action": "Enter"}}]})", "\"Done\" or \"Cancel\""},
        {"unknown key", R"({"events": [{"frame": 1, "keyboard": {"keys": "a"}}]})", "unknown key \"keys\""},
        {"keys not an array", R"({"events": [{"frame": 1, "keys": {"code": 291}}]})", "\"keys\" must be an array"},
        {"key code out of range", R"({"events": [{"frame": 1, "keys": [{"code": 600, "held": true}]}]})", "\"code\""},
        {"key without held", R"({"events": [{"frame": 1, "keys": [{"code": 291}]}]})", "\"held\" must be a boolean"},
        {"unknown key field", R"({"events": [{"frame": 1, "keys": [{"code": 291, "held": true, "shift": 1}]}]})",
         "unknown key \"shift\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)runner::InputScript::Parse(c.text, "keys.json");
            ADD_FAILURE() << "parsed";
        } catch (const engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("event 0"), std::string::npos) << error.what();
        }
    }
}
