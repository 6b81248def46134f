/*
 * Forwards each spinner call to the native plug-in when the platform is IPhonePlayer and answers
 * fixed fallbacks elsewhere, so callers need no platform check of their own.
 */
#include "services/LoadingSpinner.h"

#include "Libraries/VromSpinner.h"
#include "engine/Application.h"

namespace game {

namespace {
bool OnDevice() { return engine::Application::get_platform() == engine::RuntimePlatform::IPhonePlayer; }
}  // namespace

std::int32_t LoadingSpinner::Create(const std::string& fileName) {
    if (!OnDevice() || fileName.empty()) return -1;
    return VromSpinner_Create(fileName.c_str());
}

void LoadingSpinner::Show(std::int32_t id, std::int32_t x, std::int32_t y) {
    if (OnDevice()) VromSpinner_Show(id, x, y);
}

void LoadingSpinner::Hide(std::int32_t id) {
    if (OnDevice()) VromSpinner_Hide(id);
}

std::int32_t LoadingSpinner::GetWidth(std::int32_t id) { return OnDevice() ? VromSpinner_GetWidth(id) : -1; }

std::int32_t LoadingSpinner::GetHeight(std::int32_t id) { return OnDevice() ? VromSpinner_GetHeight(id) : -1; }

// The fallback of 1 leaves a size multiplied by the scale unchanged off the device.
float LoadingSpinner::GetScreenScale() { return OnDevice() ? VromSpinner_GetScreenScale() : 1.0f; }

}  // namespace game
