/*
 * Turns C++ type information into readable text and cuts full names down to their last part,
 * keeping no state.
 */
#include "core/TypeNames.h"

#include <cstdlib>
#include <memory>

#include "engine/Demangle.h"

namespace game {

std::string TypeNames::Demangle(const std::type_info& type) {
    return engine::Demangle(type);
}

std::string_view TypeNames::ShortName(std::string_view fullName) {
    std::size_t start = 0;
    int depth = 0;
    // Separators count only outside brackets: "game::Box<a::B>" yields "Box<a::B>", because the
    // inner "::" sits at depth 1.
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<' || c == '(' || c == '[') {
            ++depth;
        } else if ((c == '>' || c == ')' || c == ']') && depth > 0) {
            --depth;
        } else if (depth == 0 && c == '.') {
            start = i + 1;
        } else if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    // This view points into the caller's characters and must not outlive them.
    return fullName.substr(start);
}

}  // namespace game
