/*
 * Splits a comma-separated text into names, tests membership and joins the names again. The
 * optional list separates a set that was never parsed from one parsed from an empty text.
 */
#include "vromi/VromiStringSet.h"

#include <algorithm>

namespace game {

void VromiStringSet::Parse(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(Separator, start);
        if (comma == std::string::npos) {
            // The rest after the last comma is always added, so "a,,b" gives "a", "", "b" and an
            // empty text gives one empty part.
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + Separator.size();
    }
    values = std::move(parts);
}

bool VromiStringSet::Contains(const std::string& value) const {
    if (value.empty()) return true;
    if (!values) return false;
    return std::find(values->begin(), values->end(), value) != values->end();
}

std::optional<std::string> VromiStringSet::ToString() const {
    if (!values) return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < values->size(); ++i) {
        if (i > 0) text += Separator;
        text += (*values)[i];
    }
    return text;
}

}  // namespace game
