#include "core/LogConsole.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/EngineFixture.h"
#include "core/ILogger.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/GUI.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"

using engine::GUI;
using engine::GUICall;
using game::LogConsole;

namespace {

class LogConsoleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LogConsole::ResetWindowIds();
        GetEngine().set_guiEnabled(true);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
        engine::Input::Reset();
        LogConsole::ResetWindowIds();
    }
    LogConsole* MakeConsole(const std::string& name = "Console") {
        return engine::GameObject::Create(name)->AddComponent<LogConsole>();
    }
    static std::vector<GUICall> CallsOf(GUICall::Kind kind) {
        std::vector<GUICall> found;
        for (const GUICall& call : GUI::get_Calls())
            if (call.kind == kind) found.push_back(call);
        return found;
    }
    static const GUICall* ButtonOf(const std::string& text) {
        for (const GUICall& call : GUI::get_Calls())
            if (call.kind == GUICall::Kind::Button && call.text == text) return &call;
        return nullptr;
    }
    // Clicks the button drawn in the last pass and runs the pass that sees the click.
    void Click(const std::string& text) {
        const GUICall* button = ButtonOf(text);
        ASSERT_NE(button, nullptr) << text;
        engine::Event click;
        click.type = engine::EventType::MouseUp;
        click.mousePosition = {button->rect.x + 1.0f, button->rect.y + 1.0f};
        GUI::QueueEvent(click);
        Step();
    }
    void Drag(float dy) {
        engine::Event drag;
        drag.type = engine::EventType::MouseDrag;
        drag.delta = {0.0f, dy};
        GUI::QueueEvent(drag);
        Step();
    }
};

}  // namespace

TEST_F(LogConsoleTest, LineCapDropsTheOldest) {
    struct Case {
        int maxLines;
        int added;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {3, 4, {"1", "2", "3"}},
        {1, 3, {"2"}},
        {0, 3, {}},
        {-2, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLines);
        LogConsole* console = MakeConsole();
        console->set_MaxLines(c.maxLines);
        for (int i = 0; i < c.added; ++i) console->AddLine(std::to_string(i));
        EXPECT_EQ(console->GetLines(), c.kept);
    }
    LogConsole* hundred = MakeConsole();
    for (int i = 0; i < 101; ++i) hundred->AddLine(std::to_string(i));
    ASSERT_EQ(hundred->GetLines().size(), 100u);
    EXPECT_EQ(hundred->GetLines().front(), "1");
}

TEST_F(LogConsoleTest, ConsolesGetConsecutiveWindowIds) {
    EXPECT_EQ(MakeConsole("a")->get_WindowId(), 3000001);
    EXPECT_EQ(MakeConsole("b")->get_WindowId(), 3000002);
}

TEST_F(LogConsoleTest, TheLoggersEventsBecomeLines) {
    LogConsole* console = MakeConsole();
    console->set_LoggerName("Console.Test");
    game::LogManager::GetLogger("Console.Test")->Error("broken {0}", 7);
    game::LogManager::GetLogger("Other.Test")->Error("elsewhere");
    const std::vector<std::string> lines = console->GetLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken 7"), std::string::npos) << lines[0];
    // A name that resolves to the same logger changes nothing.
    const auto logger = console->get_Logger();
    const int appenders = logger->get_AppenderCount();
    console->set_LoggerName("Console.Test");
    EXPECT_EQ(console->get_Logger(), logger);
    EXPECT_EQ(logger->get_AppenderCount(), appenders);
    engine::Object::DestroyImmediate(console->get_gameObject());
    EXPECT_EQ(logger->get_AppenderCount(), appenders - 1);
}

TEST_F(LogConsoleTest, HiddenItShowsOnlyTheOpenButtonWhichOpensIt) {
    LogConsole* console = MakeConsole();
    std::vector<bool> changes;
    auto connection = console->VisibleChanged.Connect([&changes](LogConsole*, bool value) { changes.push_back(value); });
    Step();
    ASSERT_EQ(GUI::get_Calls().size(), 1u);
    const GUICall& open = GUI::get_Calls()[0];
    EXPECT_EQ(open.kind, GUICall::Kind::Button);
    EXPECT_EQ(open.text, LogConsole::kTitle);
    EXPECT_EQ(open.rect.width, 40.0f);
    EXPECT_EQ(open.rect.height, 40.0f);
    Click(LogConsole::kTitle);
    EXPECT_TRUE(console->get_Visible());
    console->set_Visible(true);
    EXPECT_EQ(changes, std::vector<bool>{true});
    Step();
    const std::vector<GUICall> windows = CallsOf(GUICall::Kind::Window);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].id, console->get_WindowId());
    const float w = static_cast<float>(engine::Screen::get_width());
    const float h = static_cast<float>(engine::Screen::get_height());
    EXPECT_FLOAT_EQ(windows[0].rect.y, 0.7f * h);
    EXPECT_FLOAT_EQ(windows[0].rect.width, w);
    EXPECT_FLOAT_EQ(windows[0].rect.height, 0.3f * h);
    Click(LogConsole::kCloseText);
    EXPECT_FALSE(console->get_Visible());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    console->set_ShowOpenButton(false);
    Step();
    EXPECT_TRUE(GUI::get_Calls().empty());
}

TEST_F(LogConsoleTest, ControlsSitTopRightWithTheirColours) {
    LogConsole* console = MakeConsole();
    console->set_Visible(true);
    Step();
    const GUICall* close = ButtonOf(LogConsole::kCloseText);
    const GUICall* follow = ButtonOf(LogConsole::kFollowText);
    ASSERT_NE(close, nullptr);
    ASSERT_NE(follow, nullptr);
    const engine::Rect window = console->WindowPixels();
    // The window's right border, the button's margins and borders and its width.
    EXPECT_EQ(console->CloseButtonX(), static_cast<int>(window.width) - 68);
    EXPECT_FLOAT_EQ(close->rect.x, window.x + static_cast<float>(console->CloseButtonX()));
    EXPECT_FLOAT_EQ(close->rect.y, window.y + 2.0f);
    EXPECT_FLOAT_EQ(follow->rect.x, close->rect.x - 48.0f);
    EXPECT_EQ(close->backgroundColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(follow->backgroundColor, engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    Click(LogConsole::kFollowText);
    EXPECT_FALSE(console->get_FollowNewest());
    Step();
    EXPECT_EQ(ButtonOf(LogConsole::kFollowText)->backgroundColor, engine::Color(1, 1, 1, 1));
}

TEST_F(LogConsoleTest, FollowsTheNewestLineUntilTheUserDrags) {
    engine::Application::set_platform(engine::RuntimePlatform::WindowsEditor);
    LogConsole* console = MakeConsole();
    console->set_Visible(true);
    for (int i = 0; i < 60; ++i) console->AddLine("line " + std::to_string(i));
    Step(2);  // the second pass knows the content's height
    const std::vector<GUICall> views = CallsOf(GUICall::Kind::BeginScrollView);
    ASSERT_EQ(views.size(), 1u);
    const float content = 60.0f * engine::GUILayout::kLineHeight;
    const float end = content - views[0].rect.height;
    ASSERT_GT(end, 100.0f);
    EXPECT_FLOAT_EQ(console->get_Scroll().y, end);
    EXPECT_EQ(CallsOf(GUICall::Kind::Label).size(), 60u);
    // A mouse drag down by 10 pixels scrolls up by 50 and stops following.
    Drag(10.0f);
    EXPECT_FALSE(console->get_FollowNewest());
    EXPECT_FLOAT_EQ(console->get_Scroll().y, end - 50.0f);
    for (int i = 0; i < 5; ++i) console->AddLine("more");
    Step();
    EXPECT_FLOAT_EQ(console->get_Scroll().y, end - 50.0f);
    Click(LogConsole::kFollowText);
    Step();
    EXPECT_TRUE(console->get_FollowNewest());
    EXPECT_FLOAT_EQ(console->get_Scroll().y, end + 5.0f * engine::GUILayout::kLineHeight);
}

TEST_F(LogConsoleTest, OnADeviceTheFirstTouchDrivesTheDrag) {
    LogConsole* console = MakeConsole();
    console->set_Visible(true);
    console->set_FollowNewest(false);
    for (int i = 0; i < 60; ++i) console->AddLine("line");
    Step(2);
    ASSERT_FLOAT_EQ(console->get_Scroll().y, 0.0f);
    engine::Touch touch;
    touch.deltaPosition = {0.0f, 4.0f};  // up by 4 pixels
    engine::Input::SetTouches({touch});
    Drag(-3.0f);  // the GUI event's own delta is not used on a device
    EXPECT_FLOAT_EQ(console->get_Scroll().y, 20.0f);
    engine::Input::SetTouches({});
}

TEST_F(LogConsoleTest, LinesLoggedFromAWorkerWhileDrawingStayWhole) {
    LogConsole* console = MakeConsole();
    console->set_MaxLines(50);
    console->set_LoggerName("Console.Worker");
    console->set_Visible(true);
    // Kept off the engine console.
    console->get_Logger()->set_Additivity(false);
    constexpr int kLines = 20000;
    std::atomic<bool> done{false};
    std::thread worker([&done] {
        const auto logger = game::LogManager::GetLogger("Console.Worker");
        for (int i = 0; i < kLines; ++i) logger->Error("worker line {0}", i);
        done = true;
    });
    int frames = 0;
    bool whole = true;
    while (!done || frames < 3) {
        Step();
        ++frames;
        for (const GUICall& label : CallsOf(GUICall::Kind::Label))
            if (label.text.find("worker line ") == std::string::npos) whole = false;
    }
    worker.join();
    console->get_Logger()->set_Additivity(true);
    EXPECT_TRUE(whole);
    const std::vector<std::string> lines = console->GetLines();
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_NE(lines.back().find("worker line 19999"), std::string::npos) << lines.back();
    EXPECT_NE(lines.front().find("worker line 19950"), std::string::npos) << lines.front();
}
