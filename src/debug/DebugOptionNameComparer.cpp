#include "debug/DebugOptionNameComparer.h"

#include <locale>
#include <string>

#include "debug/DebugOption.h"
#include "engine/Exceptions.h"

namespace game {

int DebugOptionNameComparer::Compare(const DebugOption* x, const DebugOption* y) const {
    if (x == nullptr || y == nullptr) throw engine::NullReferenceException("DebugOptionNameComparer: a null option");
    const auto& collate = std::use_facet<std::collate<char>>(std::locale());
    const std::string& left = x->get_Name();
    const std::string& right = y->get_Name();
    return collate.compare(left.data(), left.data() + left.size(), right.data(), right.data() + right.size());
}

}  // namespace game
