#pragma once

#include <string>
#include <vector>

namespace game {

class DebugOption;

// A page of debug options. It refers to its options without owning them: an
// option leaves its page when destroyed, and a destroyed page detaches the
// options it still lists. Main thread only.
class DebugOptionGroup {
public:
    DebugOptionGroup() = default;
    ~DebugOptionGroup();
    DebugOptionGroup(const DebugOptionGroup&) = delete;
    DebugOptionGroup& operator=(const DebugOptionGroup&) = delete;

    // The shared root page, created on first access; options made without a page join it.
    [[nodiscard]] static DebugOptionGroup& get_Default();

    // options
    // Appends the option (its page becomes this one) and marks the page for
    // sorting when it sorts by name.
    void Add(DebugOption& option);
    void Remove(DebugOption& option);
    // Empties the page; the options stay alive, belonging to no list.
    void Clear();
    [[nodiscard]] int get_Count() const { return static_cast<int>(options.size()); }
    // The option at `index` in [0, Count), after sorting the page by name
    // (locale order, case-sensitive) when an option was added since the last sort.
    [[nodiscard]] DebugOption& GetOption(int index);

    // ordering
    // True when created: the page presents its options ordered by name.
    bool sortByName = true;
    [[nodiscard]] bool get_NeedsSort() const { return needsSort; }

private:
    bool needsSort = false;
    std::vector<DebugOption*> options;
};

}  // namespace game
