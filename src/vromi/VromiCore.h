#pragma once

namespace game {

// The UI framework's shared settings that widgets read.
class VromiCore {
public:
    // The engine layer of widgets whose own layer is -1 (the engine's built-in UI layer unless set).
    [[nodiscard]] static int get_DefaultUiLayer() { return defaultUiLayer; }
    static void set_DefaultUiLayer(int value) { defaultUiLayer = value; }

    VromiCore() = delete;

private:
    static inline int defaultUiLayer = 5;
};

}  // namespace game
