#include "engine/TypeRegistry.h"
#include "storage/DateTime.h"

namespace game {

namespace {

// Text forms of the value types that data assets hold beyond the registry's
// built-in kinds. Invariant whatever the process locale.
[[maybe_unused]] const bool registered = [] {
    engine::TypeRegistry::RegisterTextConverter<DateTime>(
        [](const DateTime& value) { return value.ToString(); },
        [](std::string_view text, DateTime& value) {
            const std::optional<DateTime> parsed = DateTime::TryParse(text);
            if (!parsed) return false;
            value = *parsed;
            return true;
        });
    return true;
}();

}  // namespace

}  // namespace game
