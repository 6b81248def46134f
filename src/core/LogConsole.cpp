/*
 * Shows a logger's output in an in-game window. Awake gives the console its own appender and
 * attaches it to the logger named by loggerName; from then on an event is rendered in
 * ConsoleWindowAppender::Append, queued by AddLine and drawn from a copy of the queue when OnGUI
 * runs. Two locks allow logging from other threads: the appender's guards its console pointer,
 * linesLock guards the queue, and they are taken in that order. OnDestroy cuts the pointer before
 * leaving the logger, so late events are dropped.
 */
#include "core/LogConsole.h"

#include "core/ILogger.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/GUI.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

int consolesCreated = 0;

const std::function<engine::Vector2()>& MouseDrag() {
    static const std::function<engine::Vector2()> drag = [] { return engine::Event::get_current().delta; };
    return drag;
}

const std::function<engine::Vector2()>& TouchDrag() {
    static const std::function<engine::Vector2()> drag = [] {
        if (engine::Input::get_touchCount() == 0) return engine::Vector2{};
        const engine::Vector2 moved = engine::Input::GetTouch(0).deltaPosition;
        return engine::Vector2{moved.x, -moved.y};
    };
    return drag;
}

}  // namespace

// --- appender ---------------------------------------------------------------

ConsoleWindowAppender::ConsoleWindowAppender(LogConsole* console_) : console(console_) {}

// Takes the lock Append holds while it adds a line, so this waits for a line in progress; after it
// returns the appender no longer touches the console.
void ConsoleWindowAppender::Detach() {
    std::lock_guard<std::mutex> guard(lock);
    console = nullptr;
}

void ConsoleWindowAppender::Append(const LogEvent& event) {
    const std::string line = Render(event);
    std::lock_guard<std::mutex> guard(lock);
    if (console != nullptr) console->AddLine(line);
}

// --- console ----------------------------------------------------------------

const bool LogConsole::registered = [] {
    engine::TypeRegistry::Register<LogConsole, engine::MonoBehaviour>("LogConsole")
        .Field("visible", &LogConsole::visible)
        .Field("WindowArea", &LogConsole::windowArea)
        .Field("ShowOpenButton", &LogConsole::showOpenButton)
        .Field("ShowControls", &LogConsole::showControls)
        .Field("ButtonSize", &LogConsole::buttonSize)
        .Field("FollowNewest", &LogConsole::followNewest)
        .Field("MaxLines", &LogConsole::maxLines)
        .Field("LoggerName", &LogConsole::loggerName)
        .Field("Persistent", &LogConsole::persistent);
    return true;
}();

LogConsole::LogConsole() = default;

void LogConsole::ResetWindowIds() { consolesCreated = 0; }

void LogConsole::Awake() {
    // The first console gets 3000001, the next 3000002: each window needs an id of its own in the
    // immediate-mode GUI.
    windowId = kFirstWindowId + consolesCreated++;
    {
        std::lock_guard<std::mutex> guard(linesLock);
        lines.clear();
    }
    appender = std::make_shared<ConsoleWindowAppender>(this);
    // Applying the name attaches the appender, so force the first attach.
    const std::string name = loggerName;
    // With logger null, set_LoggerName cannot take its early return for an unchanged logger, which
    // would leave the new appender unattached.
    logger.reset();
    set_LoggerName(name);
    switch (engine::Application::get_platform()) {
        case engine::RuntimePlatform::OSXEditor:
        case engine::RuntimePlatform::WindowsPlayer:
        case engine::RuntimePlatform::WindowsEditor:
            dragDelta = MouseDrag();
            break;
        default:
            dragDelta = TouchDrag();
            break;
    }
}

void LogConsole::Start() {
    if (persistent) DontDestroyOnLoad(this);
}

void LogConsole::OnDestroy() {
    if (appender == nullptr) return;
    appender->Detach();
    if (logger != nullptr) logger->RemoveAppender(appender);
}

void LogConsole::set_Visible(bool value) {
    if (visible == value) return;
    visible = value;
    VisibleChanged.Invoke(this, value);
}

// Before Awake there is no appender, so just the logger and its name are recorded. Afterwards the
// appender joins the new logger before it leaves the old one, so there is no gap in which it
// belongs to neither.
void LogConsole::set_LoggerName(const std::string& name) {
    std::shared_ptr<ILogger> next = LogManager::GetLogger(name);
    if (next == logger) return;
    if (appender != nullptr) {
        next->AddAppender(appender);
        if (logger != nullptr) logger->RemoveAppender(appender);
    }
    logger = std::move(next);
    loggerName = name;
}

void LogConsole::AddLine(const std::string& text) {
    std::lock_guard<std::mutex> guard(linesLock);
    // A negative maxLines counts as 0. With 100 and a full queue, one line is dropped and the new
    // one makes 100 again; with 1 the queue is cleared and holds just the new line; with 0 nothing
    // is stored.
    const auto cap = static_cast<std::size_t>(maxLines > 0 ? maxLines : 0);
    if (lines.size() >= cap) {
        if (maxLines > 1) {
            while (lines.size() >= cap) lines.pop_front();
        } else {
            lines.clear();
        }
    }
    if (lines.size() < cap) lines.push_back(text);
}

std::vector<std::string> LogConsole::GetLines() const {
    std::lock_guard<std::mutex> guard(linesLock);
    return {lines.begin(), lines.end()};
}

// Scales fractions of the screen: the default area on a 1000 by 500 screen gives x 0, y 350, width
// 1000 and height 150.
engine::Rect LogConsole::WindowPixels() const {
    const auto w = static_cast<float>(engine::Screen::get_width());
    const auto h = static_cast<float>(engine::Screen::get_height());
    return {windowArea.x * w, windowArea.y * h, windowArea.width * w, windowArea.height * h};
}

void LogConsole::OnGUI() {
    if (lineStyle == nullptr) {
        lineStyle = std::make_unique<engine::GUIStyle>(engine::GUI::get_skin().label);
        lineStyle->border.top = lineStyle->border.bottom = 0;
        lineStyle->margin.top = lineStyle->margin.bottom = 0;
        lineStyle->padding.top = lineStyle->padding.bottom = 0;
    }
    if (!visible) {
        if (showOpenButton &&
            engine::GUILayout::Button(kTitle, {engine::GUILayout::Width(buttonSize.x),
                                               engine::GUILayout::Height(buttonSize.y)}))
            set_Visible(true);
        return;
    }
    engine::GUILayout::Window(windowId, WindowPixels(), [this](int id) { DrawWindow(id); }, kTitle);
}

void LogConsole::DrawWindow(int) {
    engine::Event& event = engine::Event::get_current();
    if (event.type == engine::EventType::MouseDrag) {
        // Dragging moves the content with the pointer, five times as fast: 4 pixels down change
        // scroll.y by -20, towards older lines. Following is switched off, or the next pass would
        // jump back to the end.
        scroll.y += dragDelta().y * -5.0f;
        event.Use();
        followNewest = false;
    } else if (followNewest) {
        scroll.y = kScrollToEnd;
    }
    scroll = engine::GUILayout::BeginScrollView(scroll);
    // GetLines returns a copy, so other threads can keep adding lines while the labels are drawn.
    for (const std::string& line : GetLines()) engine::GUILayout::Label(line, *lineStyle);
    engine::GUILayout::EndScrollView();
    if (showControls) DrawControls();
}

int LogConsole::CloseButtonX() const {
    const engine::GUISkin& skin = engine::GUI::get_skin();
    const engine::GUIStyle& window = skin.window;
    const engine::GUIStyle& button = skin.button;
    const float x = WindowPixels().width - static_cast<float>(window.border.right) -
                    static_cast<float>(window.margin.right) - button.fixedWidth -
                    static_cast<float>(button.margin.left) - static_cast<float>(button.margin.right) -
                    static_cast<float>(button.border.left) - static_cast<float>(button.border.right) - buttonSize.x;
    return static_cast<int>(x);
}

void LogConsole::DrawControls() {
    const auto x = static_cast<float>(CloseButtonX());
    // The background colour is shared GUI state, so it is put back at the end; the follow button
    // is yellow while following and otherwise keeps the remembered colour.
    const engine::Color remembered = engine::GUI::get_backgroundColor();
    engine::GUI::set_backgroundColor(engine::Color(1, 0, 0, 1));
    if (engine::GUI::Button(engine::Rect(x, 2.0f, buttonSize.x, buttonSize.y), kCloseText)) set_Visible(false);
    engine::GUI::set_backgroundColor(followNewest ? engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f) : remembered);
    if (engine::GUI::Button(engine::Rect(x - 8.0f - buttonSize.x, 2.0f, buttonSize.x, buttonSize.y), kFollowText))
        followNewest = !followNewest;
    engine::GUI::set_backgroundColor(remembered);
}

}  // namespace game
