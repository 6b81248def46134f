#pragma once

#include <any>
#include <memory>
#include <utility>
#include <vector>

#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionGroup.h"

namespace game {

// The pages and options of a set of debug pages that are built again on every
// opening. The pressed option may belong to the pages being replaced, so a
// build's pages live on until the build after next.
class DebugPageSet {
public:
    // Begins a build: the last build's pages are kept aside, older ones go.
    void Retire() {
        retiredOptions = std::move(options);
        retiredPages = std::move(pages);
        options.clear();
        pages.clear();
    }
    // A new page that keeps its options in insertion order.
    DebugOptionGroup& NewPage() {
        auto page = std::make_unique<DebugOptionGroup>();
        page->sortByName = false;
        DebugOptionGroup& made = *page;
        pages.push_back(std::move(page));
        return made;
    }
    // The page made last; null before the first.
    [[nodiscard]] DebugOptionGroup* get_LastPage() const { return pages.empty() ? nullptr : pages.back().get(); }
    // Whether the page is one of this build's or the last build's (not yet freed).
    [[nodiscard]] bool Holds(const DebugOptionGroup* page) const {
        const auto in = [page](const std::vector<std::unique_ptr<DebugOptionGroup>>& list) {
            for (const auto& held : list)
                if (held.get() == page) return true;
            return false;
        };
        return page != nullptr && (in(pages) || in(retiredPages));
    }
    // navigation shared by the rebuilt pages (skipped without a menu)
    static void Show(DebugOptionGroup* page);
    // Resets the pressed button and returns to the root page.
    static void OnBack(bool value, DebugOptionBool& option);
    // Resets the pressed button and shows the page its user data holds, if any.
    static void OnOpenHeldPage(bool value, DebugOptionBool& option);

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto option = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *option;
        options.push_back(std::move(option));
        return made;
    }

private:
    std::vector<std::unique_ptr<DebugOptionGroup>> pages;
    std::vector<std::unique_ptr<DebugOption>> options;
    std::vector<std::unique_ptr<DebugOptionGroup>> retiredPages;
    std::vector<std::unique_ptr<DebugOption>> retiredOptions;
};

inline void DebugPageSet::Show(DebugOptionGroup* page) {
    if (DebugMenu* menu = DebugMenu::get_Instance(); menu != nullptr && page != nullptr) menu->ShowGroup(page);
}

inline void DebugPageSet::OnBack(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (DebugMenu* menu = DebugMenu::get_Instance()) {
        menu->ResetView();
        menu->ShowRootGroup();
    }
}

inline void DebugPageSet::OnOpenHeldPage(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (DebugOptionGroup* const* page = std::any_cast<DebugOptionGroup*>(&option.get_UserData())) Show(*page);
}

}  // namespace game
