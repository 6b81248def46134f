/*
 * Builds the debug page of the popup presenter as a list of options and puts it on the debug menu.
 * The entry option leads to Open, which has Build assemble a new page and then hands it to the
 * menu. Rows are made from the presenter's state at that moment, so a later change shows only
 * after another build. Two builds are kept in function-local statics, and each Build moves the
 * current one into the retired slot.
 */
#include "core/PopupPresenterPage.h"

#include <string>

#include "core/PopupPresenter.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Color.h"

namespace game {

namespace {

const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// One build: the page and its options (declared after it, destroyed first).
struct PageBuild {
    std::unique_ptr<DebugOptionGroup> page;
    std::vector<std::unique_ptr<DebugOptionBool>> options;

    // Adds a row that starts at false, owned by this build. The page must be set first, since it
    // is dereferenced here. Rows that only show text get an empty callback.
    void Line(std::string text, DebugOptionBoolCallback callback, const engine::Color& colour) {
        options.push_back(std::make_unique<DebugOptionBool>(*page, std::move(text), false, std::move(callback),
                                                            std::any(), colour));
    }
};

// The last build and the one before, whose option may be running its callback.
PageBuild& Current() {
    static PageBuild current;
    return current;
}
PageBuild& Retired() {
    static PageBuild retired;
    return retired;
}

// Resetting the option to false makes the row act as a button instead of keeping a state. Without
// a menu only the reset happens.
void Back(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
}

// Creates the entry option during static initialisation; otherwise it would not exist until
// something first called get_EntryOption.
const bool entryRegistered = [] {
    (void)PopupPresenterPage::get_EntryOption();
    return true;
}();

}  // namespace

DebugOptionBool& PopupPresenterPage::get_EntryOption() {
    static DebugOptionBool option(DebugOptionGroup::get_Default(), kEntryName, false, &Open, {}, kGreen);
    return option;
}

DebugOptionGroup* PopupPresenterPage::Build() {
    // After builds A, B and C, Current holds C, Retired holds B and A is gone, so a page pointer
    // outlives one further build but not two.
    Retired() = std::move(Current());
    // A moved-from vector is only promised to be valid, so this makes sure the new build starts
    // without rows.
    Current() = {};
    auto& build = Current();
    build.page = std::make_unique<DebugOptionGroup>();
    // Keeps the rows in the order they are added: back, switch, popup on screen, queue.
    build.page->sortByName = false;
    build.Line(kBackName, &Back, kWhite);
    if (PopupPresenter::get_Exists()) {
        auto toggle = std::make_unique<DebugOptionBool>(
            kSwitchName, PopupPresenter::get_Enabled(),
            [](bool value, DebugOptionBool&) { PopupPresenter::set_Enabled(value); }, false, std::any(),
            std::nullopt, kWhite);
        // This option was constructed without a group, so it is added by hand, and before the move
        // below leaves toggle null.
        build.page->Add(*toggle);
        build.options.push_back(std::move(toggle));
        const PopupPresenter* presenter = PopupPresenter::get_Instance();
        if (presenter->get_Current() != nullptr)
            build.Line(presenter->get_Current()->ToString(), {}, kGreen);
        else
            build.Line(kNothingShown, {}, kGrey);
    } else {
        build.Line(kNoPresenter, {}, kYellow);
    }
    // The queue is static, so its rows appear even when no presenter exists.
    for (const auto& request : PopupPresenter::get_Queue()) build.Line(request->ToString(), {}, kWhite);
    return build.page.get();
}

void PopupPresenterPage::Open(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    DebugOptionGroup* page = Build();
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowGroup(page);
}

}  // namespace game
