#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Whether the interface is in a state where a message or placement may
// interrupt the player. The application root installs the source of the
// state it holds (mode, its three UI state instances, the popup stack, the
// panels, the profile's consent); without a source there is no application
// root, and nothing may interrupt.
class UiStateQuery {
public:
    static constexpr int kMenuMode = 4;

    struct UiState {
        bool appRootExists = false;
        int mode = 0;
        // The first two UI state instances: present, and still showing content
        // other than their own (HasNoMatchingContent answered false).
        bool firstStateBusy = false;
        bool secondStateBusy = false;
        // The name of the third UI state instance's live content object, if any.
        std::optional<std::string> thirdContentName;
        // The game screen's readiness for interruptions.
        bool screenReady = true;
        bool popupShowing = false;
        // A tutorial sequence shows (the root's source fills it from IsAnyPanelShown).
        bool anyPanelShown = false;
        // The player's consent to interruptions (profile condition or flag).
        bool profileAllowsInterruptions = true;
        // The scene singleton that is told of arriving push messages.
        bool messageListenerPresent = false;
    };
    using Source = std::function<UiState()>;

    [[nodiscard]] static UiState GetState() { return source ? source() : UiState{}; }
    static void set_Source(Source value) { source = std::move(value); }

    // True when an interruption is not allowed: not in the menu, a busy first
    // or second state, a screen not ready, the third state showing one of the
    // excluded screens, or a popup open.
    [[nodiscard]] static bool IsBlockingUiState(const std::vector<std::string>* excludedNames);
    // Whether a tutorial sequence shows a step (the live sequences are walked).
    [[nodiscard]] static bool IsAnyPanelShown();

    UiStateQuery() = delete;

private:
    static inline Source source;
};

}  // namespace game
