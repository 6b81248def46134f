#pragma once

namespace game {

// The logging framework's levels: plain ints, higher is more severe. Any other
// int is a legal level too.
struct LogLevel {
    static constexpr int NotSet = 0;  // a logger's own level when none is set: it inherits
    static constexpr int Debug = 10;
    static constexpr int Info = 20;
    static constexpr int Warn = 30;  // the root logger's initial level
    static constexpr int Error = 40;
    static constexpr int Critical = 50;
};

}  // namespace game
