/*
 * Holds the DebugLog parts that do not depend on the logging level.
 */
#include "core/DebugLog.h"

#include "core/Diagnostics.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"

namespace game {

bool DebugLog::IsIPhone() {
    return engine::Application::get_platform() == engine::RuntimePlatform::IPhonePlayer;
}

void DebugLog::NativeLog(const char* message) {
    // Checked first because a null pointer must not be turned into a std::string.
    if (message == nullptr) throw engine::NullReferenceException("DebugLog::NativeLog was given no message");
    Diagnostics::WriteNativeLog(message);
}

void DebugLog::NativeLog(const std::string& message) {
    Diagnostics::WriteNativeLog(message);
}

}  // namespace game
