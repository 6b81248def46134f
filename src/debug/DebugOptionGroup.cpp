#include "debug/DebugOptionGroup.h"

#include <algorithm>
#include <locale>

#include "debug/DebugOption.h"
#include "engine/Exceptions.h"

namespace game {

DebugOptionGroup::~DebugOptionGroup() {
    for (DebugOption* option : options)
        if (option->group == this) option->group = nullptr;
}

DebugOptionGroup& DebugOptionGroup::get_Default() {
    static DebugOptionGroup root;
    return root;
}

void DebugOptionGroup::Add(DebugOption& option) {
    option.group = this;
    options.push_back(&option);
    if (sortByName) needsSort = true;
}

void DebugOptionGroup::Remove(DebugOption& option) {
    auto it = std::find(options.begin(), options.end(), &option);
    if (it != options.end()) options.erase(it);
}

void DebugOptionGroup::Clear() {
    options.clear();
}

DebugOption& DebugOptionGroup::GetOption(int index) {
    if (index < 0 || index >= get_Count())
        throw engine::ArgumentOutOfRangeException("Debug page option index " + std::to_string(index) +
                                                  " is outside [0, " + std::to_string(get_Count()) + ")");
    if (needsSort) {
        const auto& collate = std::use_facet<std::collate<char>>(std::locale());
        std::stable_sort(options.begin(), options.end(), [&collate](const DebugOption* a, const DebugOption* b) {
            const std::string& left = a->get_Name();
            const std::string& right = b->get_Name();
            return collate.compare(left.data(), left.data() + left.size(), right.data(), right.data() + right.size()) <
                   0;
        });
        needsSort = false;
    }
    return *options[static_cast<std::size_t>(index)];
}

}  // namespace game
