/*
 * Runs an immediate-mode GUI without drawing: each element works out its screen rectangle, checks
 * it against the current event if it is a button, and appends a GUICall that can be read back. A
 * pass goes from BeginPass, which takes one queued event, through the element calls to EndPass.
 * GUI elements are offset by the innermost window's origin, while GUILayout elements are stacked
 * downwards in the innermost area. Both stacks, the skin and the event live in one shared state.
 */
#include "engine/GUI.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>

#include "engine/Screen.h"

namespace engine {

namespace {

// A layout area: elements go below `cursor`; a scroll view's content moves up by `scroll`.
struct Area {
    Rect rect;
    float cursor = 0.0f;
    float scroll = 0.0f;
    // -1 marks a plain area; EndScrollView relies on it to tell whether a scroll view is
    // innermost.
    int scrollIndex = -1;
    float viewHeight = 0.0f;
};

struct State {
    GUISkin skin = GUISkin::Default();
    Color backgroundColor{1, 1, 1, 1};
    std::deque<Event> queue;
    Event current;
    std::vector<GUICall> calls;
    std::vector<Vector2> origins;  // of the enclosing windows, screen pixels
    std::vector<Area> areas;
    // Content heights of the scroll views of the last pass, by their order in it.
    std::map<int, float> scrollExtents;
    // Scroll views begun so far in this pass, which is also the index the next one gets.
    int scrollCount = 0;
};

State& TheState() {
    static State state;
    return state;
}

// Shifts window-relative positions to the screen: in a window at (100, 50), a GUI button at (10,
// 20) lands at (110, 70). Outside windows the shift is zero.
Vector2 Origin() {
    const State& s = TheState();
    return s.origins.empty() ? Vector2{} : s.origins.back();
}

// Creates a screen-sized area on first use, so layout calls work outside any window. The reference
// is good only until `areas` next grows or shrinks.
Area& CurrentArea() {
    State& s = TheState();
    if (s.areas.empty())
        s.areas.push_back({Rect(0.0f, 0.0f, static_cast<float>(Screen::get_width()),
                                static_cast<float>(Screen::get_height()))});
    return s.areas.back();
}

bool Clicked(const Rect& screenRect) {
    Event& event = TheState().current;
    if (event.type != EventType::MouseUp || !screenRect.Contains(event.mousePosition)) return false;
    // Uses up the event on a hit, before the button reports its press.
    event.Use();
    return true;
}

bool DrawButton(const Rect& screenRect, const std::string& text, const GUIStyle& style) {
    // The click is tested first so that the recorded call can carry its result.
    const bool pressed = Clicked(screenRect);
    GUICall call;
    call.kind = GUICall::Kind::Button;
    call.rect = screenRect;
    call.text = text;
    call.style = style.name;
    call.backgroundColor = TheState().backgroundColor;
    call.pressed = pressed;
    TheState().calls.push_back(std::move(call));
    return pressed;
}

void DrawLabel(const Rect& screenRect, const std::string& text, const GUIStyle& style) {
    GUICall call;
    call.kind = GUICall::Kind::Label;
    call.rect = screenRect;
    call.text = text;
    call.style = style.name;
    call.backgroundColor = TheState().backgroundColor;
    TheState().calls.push_back(std::move(call));
}

// The next element's place in the current area.
Rect Place(const GUIStyle& style, std::initializer_list<GUILayoutOption> options) {
    Area& area = CurrentArea();
    // A fixed size of 0 means none is set: the width then fills the area less the margins, and the
    // height is one line plus padding.
    float width = style.fixedWidth > 0.0f ? style.fixedWidth
                                          : area.rect.width - static_cast<float>(style.margin.left + style.margin.right);
    float height = style.fixedHeight > 0.0f
                       ? style.fixedHeight
                       : GUILayout::kLineHeight + static_cast<float>(style.padding.top + style.padding.bottom);
    // Options override the style's sizes, and for repeated options of one kind the last one wins.
    for (const GUILayoutOption& option : options) {
        if (option.kind == GUILayoutOption::Kind::Width) width = option.value;
        else height = option.value;
    }
    // Scroll shifts only the rectangle, not the cursor, so the cursor goes on measuring the full
    // content height. With the area at y 100, cursor 30, scroll 10, margins of 2 and height 20,
    // the element starts at 122 and the cursor moves to 54.
    const Rect rect(area.rect.x + static_cast<float>(style.margin.left),
                    area.rect.y + area.cursor + static_cast<float>(style.margin.top) - area.scroll, width, height);
    area.cursor += height + static_cast<float>(style.margin.top + style.margin.bottom);
    return rect;
}

}  // namespace

GUISkin GUISkin::Default() {
    GUISkin skin;
    skin.label = {"label", {}, {4, 4, 2, 2}, {2, 2, 1, 2}, 0.0f, 0.0f};
    skin.button = {"button", {6, 6, 4, 4}, {4, 4, 2, 2}, {6, 6, 3, 3}, 0.0f, 0.0f};
    skin.window = {"window", {8, 8, 18, 8}, {0, 0, 0, 0}, {8, 8, 20, 8}, 0.0f, 0.0f};
    skin.scrollView = {"scrollview", {}, {}, {}, 0.0f, 0.0f};
    return skin;
}

Event& Event::get_current() { return TheState().current; }

void GUI::Label(const Rect& position, const std::string& text) { Label(position, text, get_skin().label); }

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
    const Vector2 origin = Origin();
    DrawLabel(Rect(position.x + origin.x, position.y + origin.y, position.width, position.height), text, style);
}

bool GUI::Button(const Rect& position, const std::string& text) { return Button(position, text, get_skin().button); }

bool GUI::Button(const Rect& position, const std::string& text, const GUIStyle& style) {
    const Vector2 origin = Origin();
    return DrawButton(Rect(position.x + origin.x, position.y + origin.y, position.width, position.height), text,
                      style);
}

GUISkin& GUI::get_skin() { return TheState().skin; }
Color GUI::get_backgroundColor() { return TheState().backgroundColor; }
void GUI::set_backgroundColor(const Color& value) { TheState().backgroundColor = value; }

void GUI::BeginPass() {
    State& s = TheState();
    // The calls are cleared here and not in EndPass, so a finished pass can still be inspected
    // until the next one begins.
    s.calls.clear();
    s.origins.clear();
    s.areas.clear();
    // Numbering restarts with each pass while `scrollExtents` survives, so a scroll view finds its
    // earlier height only if the views are begun in the same order.
    s.scrollCount = 0;
    s.backgroundColor = Color(1, 1, 1, 1);
    // One event is taken per pass: three queued events need three passes.
    if (s.queue.empty()) {
        s.current = Event{};
    } else {
        s.current = s.queue.front();
        s.queue.pop_front();
    }
}

void GUI::EndPass() {
    State& s = TheState();
    s.origins.clear();
    s.areas.clear();
    s.current = Event{};
}

void GUI::QueueEvent(const Event& event) { TheState().queue.push_back(event); }

const std::vector<GUICall>& GUI::get_Calls() { return TheState().calls; }

// Also drops queued events and remembered scroll heights, and puts back the default skin, none of
// which BeginPass does.
void GUI::Reset() { TheState() = State{}; }

void GUILayout::Label(const std::string& text, const GUIStyle& style, std::initializer_list<GUILayoutOption> options) {
    DrawLabel(Place(style, options), text, style);
}

bool GUILayout::Button(const std::string& text, std::initializer_list<GUILayoutOption> options) {
    const GUIStyle& style = GUI::get_skin().button;
    return DrawButton(Place(style, options), text, style);
}

Rect GUILayout::Window(int id, const Rect& clientRect, const std::function<void(int)>& function,
                       const std::string& text) {
    State& s = TheState();
    GUICall call;
    call.kind = GUICall::Kind::Window;
    call.rect = clientRect;
    call.text = text;
    call.style = s.skin.window.name;
    call.id = id;
    call.backgroundColor = s.backgroundColor;
    s.calls.push_back(std::move(call));
    const RectOffset& padding = s.skin.window.padding;
    // The origin is the window's outer corner, so GUI positions ignore the padding; the layout
    // area pushed next starts inside it.
    s.origins.push_back({clientRect.x, clientRect.y});
    s.areas.push_back({Rect(clientRect.x + static_cast<float>(padding.left), clientRect.y + static_cast<float>(padding.top),
                            clientRect.width - static_cast<float>(padding.left + padding.right),
                            clientRect.height - static_cast<float>(padding.top + padding.bottom))});
    if (function) function(id);
    s.areas.pop_back();
    s.origins.pop_back();
    return clientRect;
}

Vector2 GUILayout::BeginScrollView(const Vector2& scrollPosition) {
    State& s = TheState();
    Area& parent = CurrentArea();
    // `parent` is read before the new area is pushed, since growing the vector may leave the
    // reference dangling.
    const float top = parent.rect.y + parent.cursor - parent.scroll;
    const float viewHeight = std::max(0.0f, parent.rect.height - parent.cursor);
    const Rect view(parent.rect.x, top, parent.rect.width, viewHeight);
    const int index = s.scrollCount++;
    const auto extent = s.scrollExtents.find(index);
    const float content = extent != s.scrollExtents.end() ? extent->second : 0.0f;
    // The limit is never negative, as std::clamp needs an ordered range. Content of 500 in a view
    // of 200 gives a limit of 300, so a position of 350 becomes 300. With no height remembered
    // yet, the limit is 0.
    const float limit = std::max(0.0f, content - viewHeight);
    const Vector2 clamped{0.0f, std::clamp(scrollPosition.y, 0.0f, limit)};
    GUICall call;
    call.kind = GUICall::Kind::BeginScrollView;
    call.rect = view;
    call.style = s.skin.scrollView.name;
    call.scrollPosition = clamped;
    call.backgroundColor = s.backgroundColor;
    s.calls.push_back(std::move(call));
    s.areas.push_back({Rect(view.x, view.y, view.width, viewHeight), 0.0f, clamped.y, index, viewHeight});
    return clamped;
}

void GUILayout::EndScrollView() {
    State& s = TheState();
    // Does nothing, and records nothing, when the innermost area is not a scroll view.
    if (s.areas.empty() || s.areas.back().scrollIndex < 0) return;
    const Area area = s.areas.back();
    s.areas.pop_back();
    // The cursor now holds the height of everything placed in the view; it sets the scroll limit
    // for the view with this index in the next pass.
    s.scrollExtents[area.scrollIndex] = area.cursor;
    GUICall call;
    call.kind = GUICall::Kind::EndScrollView;
    s.calls.push_back(std::move(call));
    // The parent advances by the visible height, not the content height, so long content does not
    // push later elements further down.
    CurrentArea().cursor += area.viewHeight;
}

}  // namespace engine
