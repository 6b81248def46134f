/*
 * Keeps "no key" and an empty key apart when storing, but reads both as empty text; hashing
 * expects a key to be set.
 */
#include "services/TextKey.h"

#include <functional>

#include "core/DebugAssert.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {
[[maybe_unused]] const bool registered = [] {
    engine::TypeRegistry::Register<TextKey>("TextKey");
    return true;
}();

// One object that outlives the call, so get_KeyOrEmpty can return a reference even without a key.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
}  // namespace

const std::string& TextKey::get_KeyOrEmpty() const { return key ? *key : Empty(); }

bool TextKey::SetKey(std::optional<std::string> value) {
    if (value == key) return false;
    key = std::move(value);
    return true;
}

std::size_t TextKey::GetHashCode() const {
    DebugAssert::Assert(key.has_value(), "a TextKey is hashed before its key is set");
    return std::hash<std::string>{}(get_KeyOrEmpty());
}

}  // namespace game
