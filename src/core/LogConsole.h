#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/AppenderBase.h"
#include "core/MulticastEvent.h"
#include "engine/GUIStyle.h"
#include "engine/MonoBehaviour.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace game {

class ILogger;
class LogConsole;

// Hands the events of the logger it is attached to, rendered, to its console.
// Events may come from any thread; once detached it drops them.
class ConsoleWindowAppender : public AppenderBase {
public:
    explicit ConsoleWindowAppender(LogConsole* console);
    // The console is going: nothing reaches it any more.
    void Detach();

protected:
    void Append(const LogEvent& event) override;

private:
    std::mutex lock;
    LogConsole* console = nullptr;
};

// One logger's recent lines in a scrolling window over the lower part of the
// screen, drawn with the immediate-mode GUI; hidden, it shows a small button
// that opens it. The window follows the newest line until the user drags it,
// and again once the follow button is pressed. Lines may be added from any
// thread (the line queue has its own lock); drawing is on the main thread.
class LogConsole : public engine::MonoBehaviour {
public:
    // fixed texts
    static constexpr const char* kObjectName = "LogConsole";
    static constexpr const char* kTitle = "Log";
    static constexpr const char* kCloseText = "X";
    static constexpr const char* kFollowText = "v";
    static constexpr int kFirstWindowId = 3000001;
    // Beyond any content: scrolls to the end.
    static constexpr float kScrollToEnd = 2147483648.0f;

    LogConsole();

    // messages
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnGUI() override;

    // visibility; setting raises VisibleChanged when the value changes
    [[nodiscard]] bool get_Visible() const { return visible; }
    void set_Visible(bool value);
    MulticastEvent<LogConsole*, bool> VisibleChanged;

    // settings
    [[nodiscard]] const engine::Rect& get_WindowArea() const { return windowArea; }
    void set_WindowArea(const engine::Rect& value) { windowArea = value; }
    [[nodiscard]] bool get_ShowOpenButton() const { return showOpenButton; }
    void set_ShowOpenButton(bool value) { showOpenButton = value; }
    [[nodiscard]] bool get_ShowControls() const { return showControls; }
    void set_ShowControls(bool value) { showControls = value; }
    [[nodiscard]] const engine::Vector2& get_ButtonSize() const { return buttonSize; }
    void set_ButtonSize(const engine::Vector2& value) { buttonSize = value; }
    [[nodiscard]] bool get_FollowNewest() const { return followNewest; }
    void set_FollowNewest(bool value) { followNewest = value; }
    [[nodiscard]] int get_MaxLines() const { return maxLines; }
    void set_MaxLines(int value) { maxLines = value; }
    [[nodiscard]] bool get_Persistent() const { return persistent; }
    void set_Persistent(bool value) { persistent = value; }
    // The logger shown (empty: the root): the appender moves to it.
    [[nodiscard]] const std::string& get_LoggerName() const { return loggerName; }
    void set_LoggerName(const std::string& name);

    // lines
    // Drops from the front to keep under MaxLines (all of them when MaxLines is 1
    // or less), then appends when there is room.
    void AddLine(const std::string& text);
    [[nodiscard]] std::vector<std::string> GetLines() const;

    // state
    [[nodiscard]] int get_WindowId() const { return windowId; }
    [[nodiscard]] const engine::Vector2& get_Scroll() const { return scroll; }
    [[nodiscard]] const std::shared_ptr<ILogger>& get_Logger() const { return logger; }
    // The window area in screen pixels.
    [[nodiscard]] engine::Rect WindowPixels() const;
    // The x of the close button in the window.
    [[nodiscard]] int CloseButtonX() const;
    // How far the user dragged this frame: the GUI event's movement on desktop
    // hosts, the first touch's (y up, so negated) elsewhere.
    [[nodiscard]] engine::Vector2 DragDelta() const { return dragDelta(); }

    // Back to the first window id (tests).
    static void ResetWindowIds();

private:
    static const bool registered;

    void DrawWindow(int id);
    void DrawControls();

    bool visible = false;
    engine::Rect windowArea{0.0f, 0.7f, 1.0f, 0.3f};
    bool showOpenButton = true;
    bool showControls = true;
    engine::Vector2 buttonSize{40.0f, 40.0f};
    bool followNewest = true;
    int maxLines = 100;
    std::string loggerName;
    bool persistent = false;
    std::shared_ptr<ILogger> logger;
    std::shared_ptr<ConsoleWindowAppender> appender;
    std::unique_ptr<engine::GUIStyle> lineStyle;
    engine::Vector2 scroll;
    mutable std::mutex linesLock;
    std::deque<std::string> lines;
    int windowId = 0;
    std::function<engine::Vector2()> dragDelta;
};

}  // namespace game
