#include "Libraries/VromSys.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/MainBundle.h"
#include "platform/ProcessControl.h"
#include "platform/SystemLog.h"

namespace {

char* HeapCopy(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

extern "C" {

void VromSys_Log(const char* message) {
    platform::SystemLog::Write(message != nullptr ? message : "");
}

void VromSys_Abort() {
    platform::ProcessControl::Abort();
}

char* VromSys_GetLocalizedString(const char* key) {
    const std::string name = key != nullptr ? key : "";
    const std::string text = platform::MainBundle::LocalizedString(name, "");
    if (!text.empty() && text != name) return HeapCopy(text);
    const std::optional<std::string> english = platform::MainBundle::PathForLocalization("en");
    if (!english) return nullptr;
    return HeapCopy(platform::MainBundle::LocalizedStringIn(*english, name, ""));
}
}
