#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "debug/DebugOption.h"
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

}  // namespace game
