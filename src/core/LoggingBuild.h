#pragma once

#include "core/LogLevel.h"

// Which class-level logging operations the build compiles in. A build names
// them with the symbols LOGGING_LEVEL_DEBUG, _INFO, _WARN, _ERROR, _CRITICAL
// and _AT_LEAST_ONE (the forms that take the level as an argument); defining
// LOGGING_LEVELS_EXPLICIT alone compiles in none, as the shipped device build
// does. A build that defines none of these symbols keeps all of them, as the
// development build does.
#if defined(LOGGING_LEVEL_DEBUG) || defined(LOGGING_LEVEL_INFO) || defined(LOGGING_LEVEL_WARN) ||             \
    defined(LOGGING_LEVEL_ERROR) || defined(LOGGING_LEVEL_CRITICAL) || defined(LOGGING_LEVEL_AT_LEAST_ONE) || \
    defined(LOGGING_LEVELS_EXPLICIT)
#define MARKSMAN_LOGGING_EXPLICIT 1
#else
#define MARKSMAN_LOGGING_EXPLICIT 0
#endif

namespace game {

struct LoggingBuild {
#if MARKSMAN_LOGGING_EXPLICIT
#ifdef LOGGING_LEVEL_DEBUG
    static constexpr bool kDebug = true;
#else
    static constexpr bool kDebug = false;
#endif
#ifdef LOGGING_LEVEL_INFO
    static constexpr bool kInfo = true;
#else
    static constexpr bool kInfo = false;
#endif
#ifdef LOGGING_LEVEL_WARN
    static constexpr bool kWarn = true;
#else
    static constexpr bool kWarn = false;
#endif
#ifdef LOGGING_LEVEL_ERROR
    static constexpr bool kError = true;
#else
    static constexpr bool kError = false;
#endif
#ifdef LOGGING_LEVEL_CRITICAL
    static constexpr bool kCritical = true;
#else
    static constexpr bool kCritical = false;
#endif
#ifdef LOGGING_LEVEL_AT_LEAST_ONE
    static constexpr bool kAtLeastOne = true;
#else
    static constexpr bool kAtLeastOne = false;
#endif
#else
    static constexpr bool kDebug = true;
    static constexpr bool kInfo = true;
    static constexpr bool kWarn = true;
    static constexpr bool kError = true;
    static constexpr bool kCritical = true;
    static constexpr bool kAtLeastOne = true;
#endif

    // Whether a class-level logging form that writes `level` exists in this build.
    [[nodiscard]] static constexpr bool Compiled(int level) {
        if (kAtLeastOne) return true;
        switch (level) {
            case LogLevel::Debug:
                return kDebug;
            case LogLevel::Info:
                return kInfo;
            case LogLevel::Warn:
                return kWarn;
            case LogLevel::Error:
                return kError;
            case LogLevel::Critical:
                return kCritical;
            default:
                return false;
        }
    }
};

}  // namespace game
