#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

class DebugOptionGroup;

// The debug menu that option handlers address to change page or to close. No
// menu registers itself in this game, so Instance and Current stay null and the
// handlers' navigation (which they skip on null) does nothing. A menu that draws
// pages derives from this, calls RegisterInstance when it comes up, shows
// get_CurrentGroup() and honours get_CloseRequested(); destruction clears the
// registration at once (not when the engine frees the memory). Main thread only.
class DebugMenu : public engine::MonoBehaviour {
public:
    DebugMenu();
    ~DebugMenu() override;
    // Clears the registration when it is this menu (derived menus call it too).
    void OnDestroy() override;

    // registration
    // The menu option handlers address; null when none is registered.
    [[nodiscard]] static DebugMenu* get_Instance() { return instance; }
    // The same menu, as the mission flow reaches it to close it.
    [[nodiscard]] static DebugMenu* get_Current() { return instance; }
    [[nodiscard]] static bool get_Exists() { return instance != nullptr; }
    // A registered menu that is shown; screens skip their work while true.
    [[nodiscard]] static bool get_IsOpen() { return instance != nullptr && instance->open; }

    // state
    [[nodiscard]] bool get_Open() const { return open; }
    void set_Open(bool value) { open = value; }
    [[nodiscard]] bool get_CloseRequested() const { return closeRequested; }
    void set_CloseRequested(bool value) { closeRequested = value; }
    // The page shown: the root page until another is chosen.
    [[nodiscard]] DebugOptionGroup* get_CurrentGroup() const { return currentGroup; }

    // navigation, called by option handlers after they act
    void RequestClose() { closeRequested = true; }
    void ShowGroup(DebugOptionGroup* page) { currentGroup = page; }
    void ShowRootGroup();
    // Nothing to reset in a menu that draws nothing; back handlers call it first.
    void ResetView() {}

protected:
    // Makes this the menu that Instance, Current, Exists and IsOpen report.
    void RegisterInstance() { instance = this; }

private:
    static const bool registered;
    static DebugMenu* instance;

    bool open = false;
    bool closeRequested = false;
    DebugOptionGroup* currentGroup = nullptr;
};

}  // namespace game
