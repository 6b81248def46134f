#pragma once

#include <string>

#include "core/LoggingBuild.h"
#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/Vector3.h"

namespace engine {
class Object;
}

namespace game {

// Thin wrappers of the engine's debug functions, compiled in per logging
// build symbol (LoggingBuild): line drawing and breaks with the debug level,
// console output with the info, warning and error levels. The build query,
// the platform test and the native log are always there.
class DebugLog {
public:
    // build and platform
    [[nodiscard]] static bool get_IsDebugBuild() { return engine::Debug::get_isDebugBuild(); }
    [[nodiscard]] static bool IsDebugBuild() { return get_IsDebugBuild(); }
    [[nodiscard]] static bool IsIPhone();

    // scene-view drawing
    static void DrawLine(const engine::Vector3& start, const engine::Vector3& end,
                         const engine::Color& color = engine::Color::white, float duration = 0.0f,
                         bool depthTest = true) {
        if constexpr (LoggingBuild::kDebug) engine::Debug::DrawLine(start, end, color, duration, depthTest);
    }
    static void DrawRay(const engine::Vector3& start, const engine::Vector3& direction,
                        const engine::Color& color = engine::Color::white, float duration = 0.0f) {
        if constexpr (LoggingBuild::kDebug) engine::Debug::DrawRay(start, direction, color, duration);
    }

    // pausing
    static void Break() {
        if constexpr (LoggingBuild::kDebug) engine::Debug::Break();
    }
    static void DebugBreak() {
        if constexpr (LoggingBuild::kDebug) engine::Debug::DebugBreak();
    }

    // console
    static void Log(const std::string& message, const engine::Object* context = nullptr) {
        if constexpr (LoggingBuild::kInfo) engine::Debug::Log(message, context);
    }
    static void LogWarning(const std::string& message, const engine::Object* context = nullptr) {
        if constexpr (LoggingBuild::kWarn) engine::Debug::LogWarning(message, context);
    }
    static void LogError(const std::string& message, const engine::Object* context = nullptr) {
        if constexpr (LoggingBuild::kError) engine::Debug::LogError(message, context);
    }

    // The message as one line of the device's system log. A null message
    // throws engine::NullReferenceException.
    static void NativeLog(const char* message);
    static void NativeLog(const std::string& message);

    DebugLog() = delete;
};

}  // namespace game
