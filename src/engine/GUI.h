#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/GUIEvent.h"
#include "engine/GUIStyle.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

// One element drawn in a GUI pass, as recorded for inspection: nothing is
// rendered. Rectangles are in screen pixels (GUI space, y down).
struct GUICall {
    enum class Kind { Label, Button, Window, BeginScrollView, EndScrollView };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;
    std::string style;
    int id = 0;                      // windows
    Vector2 scrollPosition;          // scroll views, as returned
    Color backgroundColor{1, 1, 1, 1};
    bool pressed = false;            // buttons
};

// The immediate-mode GUI: components call it from OnGUI; each call draws one
// element for this pass and answers the pass's event (a button reports the
// click that ends inside it). The engine runs one GUI pass a frame (while its
// GUI is enabled), handling at most one fed input event in it; the calls of the
// last pass stay readable until the next begins. Main thread only.
class GUI {
public:
    // drawing, in the coordinates of the enclosing window (screen otherwise)
    static void Label(const Rect& position, const std::string& text);
    static void Label(const Rect& position, const std::string& text, const GUIStyle& style);
    [[nodiscard]] static bool Button(const Rect& position, const std::string& text);
    [[nodiscard]] static bool Button(const Rect& position, const std::string& text, const GUIStyle& style);

    // state
    [[nodiscard]] static GUISkin& get_skin();
    [[nodiscard]] static Color get_backgroundColor();
    static void set_backgroundColor(const Color& value);

    // the pass (the engine's frame loop, or a test)
    // Clears the record, resets the layout and the colour, takes the next fed
    // event (a repaint when none waits).
    static void BeginPass();
    static void EndPass();
    // An input event for a later pass, one pass each, in order.
    static void QueueEvent(const Event& event);
    [[nodiscard]] static const std::vector<GUICall>& get_Calls();
    // Skin, colour, queue, record and remembered scroll extents back to their defaults.
    static void Reset();

    GUI() = delete;
};

// A size asked of a layout element.
struct GUILayoutOption {
    enum class Kind { Width, Height };
    Kind kind = Kind::Width;
    float value = 0.0f;
};

// Elements placed one below the other in the enclosing area (the screen, a
// window's client area or a scroll view's content).
class GUILayout {
public:
    [[nodiscard]] static GUILayoutOption Width(float width) { return {GUILayoutOption::Kind::Width, width}; }
    [[nodiscard]] static GUILayoutOption Height(float height) { return {GUILayoutOption::Kind::Height, height}; }

    static void Label(const std::string& text, const GUIStyle& style, std::initializer_list<GUILayoutOption> options = {});
    [[nodiscard]] static bool Button(const std::string& text, std::initializer_list<GUILayoutOption> options = {});

    // A window at `clientRect` (screen pixels): records it, then runs `function`
    // with the id, its GUI coordinates relative to the window. Returns the rect.
    static Rect Window(int id, const Rect& clientRect, const std::function<void(int)>& function,
                       const std::string& text);

    // A view over the rest of the enclosing area whose content scrolls; the
    // position returned is the one asked, kept within the content laid out in
    // the previous pass (so a huge value scrolls to the end).
    [[nodiscard]] static Vector2 BeginScrollView(const Vector2& scrollPosition);
    static void EndScrollView();

    // The height an element of the style takes without a height option.
    static constexpr float kLineHeight = 20.0f;

    GUILayout() = delete;
};

}  // namespace engine
