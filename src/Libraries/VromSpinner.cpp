#include "Libraries/VromSpinner.h"

#include <string>

#include "platform/CustomSpinner.h"

extern "C" {

int32_t VromSpinner_Create(const char* fileName) {
    return platform::CustomSpinner::Create(fileName == nullptr ? std::string() : std::string(fileName));
}

void VromSpinner_Show(int32_t id, int32_t x, int32_t y) { platform::CustomSpinner::Show(id, x, y); }

void VromSpinner_Hide(int32_t id) { platform::CustomSpinner::Hide(id); }

int32_t VromSpinner_GetWidth(int32_t id) { return platform::CustomSpinner::GetWidth(id); }

int32_t VromSpinner_GetHeight(int32_t id) { return platform::CustomSpinner::GetHeight(id); }

float VromSpinner_GetScreenScale() { return platform::CustomSpinner::ScreenScale(); }

}  // extern "C"
