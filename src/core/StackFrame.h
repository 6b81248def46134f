#pragma once

#include <string>

namespace game {

// One frame of a captured call stack. Parts the binary carries no record of
// are empty (the file) or 0 (the line).
struct StackFrame {
    std::string declaringType;  // "game::InputManager"; empty for a free function
    std::string method;         // "Update"
    std::string fileName;
    int line = 0;
};

}  // namespace game
