#pragma once

#include <array>

#include "core/Singleton.h"

namespace game {

// The loading spinners by kind (0 the main spinner, 1 and 2 the secondary
// ones). Kinds are known once Init has run; every operation ignores kinds it
// does not know. The native spinners and their description files come with
// the loading-spinner plug-in; until then a spinner is its shown state.
class LoadingSpinnerManager : public Singleton<LoadingSpinnerManager> {
public:
    static constexpr int kKindCount = 3;

    LoadingSpinnerManager() = default;

    // Hides every spinner, then registers kinds 0, 1 and 2.
    void Init();
    // Shows kind 0, centred or in the corner.
    void Show(bool centred);
    void Hide(int kind);
    void HideAll();

    // state
    [[nodiscard]] bool IsRegistered(int kind) const { return Known(kind) && spinners[kind].registered; }
    [[nodiscard]] bool IsShown(int kind) const { return IsRegistered(kind) && spinners[kind].shown; }
    [[nodiscard]] bool IsCentred(int kind) const { return IsShown(kind) && spinners[kind].centred; }

private:
    struct Spinner {
        bool registered = false;
        bool shown = false;
        bool centred = false;
    };
    [[nodiscard]] static bool Known(int kind) { return kind >= 0 && kind < kKindCount; }

    std::array<Spinner, kKindCount> spinners{};
};

}  // namespace game
