/*
 * Sorts a push text into a structured action with a number or plain text.
 */
#include "analytics/PushMessageAction.h"

#include <charconv>

namespace game {

PushMessageAction::PushMessageAction(std::string text_) : text(std::move(text_)) {
    const std::string_view prefix = kStructuredPrefix;
    if (text.compare(0, prefix.size(), prefix) != 0) return;
    const char* first = text.data() + prefix.size();
    const char* last = text.data() + text.size();
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole rest must be a number: "action:12" gives kind 12, while "action:" and "action:12x"
    // stay plain text.
    if (error != std::errc() || end != last || first == last) return;
    structured = true;
    kind = value;
}

}  // namespace game
