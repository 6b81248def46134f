#pragma once

#include <string>

namespace game {

// One named logger's settings in the logging configuration.
struct LoggerEntry {
    std::string Name;  // the logger's dotted name
    int Level = 0;     // 0 leaves the logger inheriting
    bool Additivity = false;

    friend bool operator==(const LoggerEntry&, const LoggerEntry&) = default;
};

}  // namespace game
