#pragma once

#include <memory>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Color.h"

namespace game {

class DebugOption;
class DebugOptionBool;
class DebugOptionGroup;

// The debug page that shows each experiment's stored variant and lets a tester
// force one: a number option per experiment (-1 to 5); a new value is stored
// rounded down, the experiments are refreshed and the page is built afresh.
// Opened by its page button on the root page, which creates the page object
// on first use. Main thread only.
class ExperimentDebugPage : public MonoSingleton<ExperimentDebugPage> {
public:
    static constexpr const char* kPageButtonName = "Experiments";
    static constexpr const char* kBackButtonName = "Back";
    static constexpr const char* kObjectName = "ExperimentDebugPage";
    // The page's mode buttons (reset, redraw, force every experiment's variant)
    // and the number the force button stores (-1 to 5, truncated).
    static constexpr const char* kResetButtonName = "Reset all variants";
    static constexpr const char* kRedrawButtonName = "Draw all variants again";
    static constexpr const char* kForceButtonName = "Force all to the variant";
    static constexpr const char* kForcedVariantName = "Forced variant";
    static const engine::Color kVariantColour;

    ExperimentDebugPage();
    ~ExperimentDebugPage() override;

    // page
    // Fills a new group: the back button, the three mode buttons and the
    // forced variant, then one option per experiment in table order. The previous group stays alive until the next build, so the
    // option whose handler rebuilt the page outlives its own call.
    void BuildPage();
    [[nodiscard]] DebugOptionGroup* get_Group() const { return group.get(); }
    void set_Group(std::unique_ptr<DebugOptionGroup> value);
    // The options of the current group, in the order they were added.
    [[nodiscard]] const std::vector<std::unique_ptr<DebugOption>>& get_Options() const { return options; }

    // The button on the root page that opens this page.
    [[nodiscard]] static DebugOptionBool& get_PageButton();

private:
    static const bool registered;
    static void OnVariantChosen(float value, DebugOption& option);
    // A mode button: it turns itself off, applies its mode on the current
    // manager and builds the page afresh.
    static void OnModeButton(bool value, DebugOptionBool& option);
    // Retires the current group and its options, freeing the ones retired before.
    void RetireGroup();

    // Declared before the options: an option leaves its group when destroyed.
    std::unique_ptr<DebugOptionGroup> group;
    std::vector<std::unique_ptr<DebugOption>> options;
    DebugOption* forcedVariant = nullptr;
    std::unique_ptr<DebugOptionGroup> retiredGroup;
    std::vector<std::unique_ptr<DebugOption>> retiredOptions;
};

}  // namespace game
