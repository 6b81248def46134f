/*
 * Compares two debug options by passing their names to TextCase::CompareAsRead, once a null on
 * either side has been refused with an exception.
 */
#include "debug/DebugOptionNameComparer.h"

#include "core/TextCase.h"
#include "debug/DebugOption.h"
#include "engine/Exceptions.h"

namespace game {

int DebugOptionNameComparer::Compare(const DebugOption* x, const DebugOption* y) const {
    if (x == nullptr || y == nullptr) throw engine::NullReferenceException("DebugOptionNameComparer: a null option");
    return TextCase::CompareAsRead(x->get_Name(), y->get_Name());
}

}  // namespace game
