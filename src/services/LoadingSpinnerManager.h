#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/Singleton.h"

namespace game {

// The spinner kinds; Main is the loading spinner proper, the other two share
// one native spinner.
enum class SpinnerKind { Main = 0, Secondary = 1, Tertiary = 2 };

// One kind's spinner: its native identifier, whether it is meant to show and
// whether showing is allowed, and its top-left point in screen pixels.
struct SpinnerRecord {
    std::int32_t id = -1;
    bool shown = true;
    bool enabled = true;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The loading spinners by kind. Init creates them (shown and enabled, but not
// yet on screen); the native spinner is put on screen only by ShowAt while
// enabled and by Enable while shown, and taken off only by Hide and Disable
// while shown. Kinds not registered are ignored by every operation.
class LoadingSpinnerManager : public Singleton<LoadingSpinnerManager> {
public:
    static constexpr int kKindCount = 3;
    // Base names of the description files in the application bundle.
    static constexpr const char* kMainSpinnerFile = "LoadingSpinner";
    static constexpr const char* kSmallSpinnerFile = "SmallSpinner";

    LoadingSpinnerManager();

    // Hides every spinner and registers the three kinds anew.
    void Init();
    // Kind 0, centred or in the bottom-right corner.
    void Show(bool centred);
    void ShowCentered(SpinnerKind kind);
    // The bottom-right corner, with a margin of 5 % of the spinner's size.
    void ShowCorner(SpinnerKind kind);
    void ShowAt(SpinnerKind kind, std::int32_t x, std::int32_t y);
    void Hide(SpinnerKind kind);
    void Hide(int kind);
    void Enable(SpinnerKind kind);
    void Disable(SpinnerKind kind);
    void HideAll();

    // state
    [[nodiscard]] const std::vector<SpinnerKind>& get_Kinds() const { return kinds; }
    [[nodiscard]] const SpinnerRecord* GetRecord(SpinnerKind kind) const;
    [[nodiscard]] bool IsRegistered(int kind) const;
    // On screen: shown by ShowAt or Enable and not hidden since.
    [[nodiscard]] bool IsShown(int kind) const;
    // On screen, placed by ShowCentered.
    [[nodiscard]] bool IsCentred(int kind) const;

private:
    SpinnerRecord* Find(SpinnerKind kind);
    void NativeHide(SpinnerKind kind, std::int32_t id);
    [[nodiscard]] static bool Known(int kind) { return kind >= 0 && kind < kKindCount; }

    std::map<SpinnerKind, SpinnerRecord> records;
    std::vector<SpinnerKind> kinds;
    // What this manager put on screen, per kind, and how.
    bool onScreen[kKindCount] = {};
    bool centred[kKindCount] = {};
};

}  // namespace game
