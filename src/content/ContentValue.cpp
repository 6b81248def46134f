#include "content/ContentValue.h"

#include "engine/Exceptions.h"

namespace game {

std::string_view ContentValue::KindName() const {
    static constexpr std::string_view names[] = {
        "none", "int32", "int64", "float", "bool", "string", "enumeration value", "key list"};
    return names[storage.index()];
}

void ContentValue::ThrowCast(std::string_view wanted) const {
    throw engine::InvalidCastException("a content value of kind " + std::string(KindName()) + " is not a " +
                                       std::string(wanted));
}

}  // namespace game
