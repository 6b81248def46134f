#pragma once

#include <string>

namespace engine {

// Edge sizes of a GUI style, in pixels.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// How a GUI element is laid out: its border, the space kept around it
// (margin) and inside it (padding), and a fixed size (0: sized by layout).
struct GUIStyle {
    std::string name;
    RectOffset border;
    RectOffset margin;
    RectOffset padding;
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
};

// The styles GUI draws with unless a call names another.
struct GUISkin {
    GUIStyle label;
    GUIStyle button;
    GUIStyle window;
    GUIStyle scrollView;
    // The default skin's values.
    [[nodiscard]] static GUISkin Default();
};

}  // namespace engine
