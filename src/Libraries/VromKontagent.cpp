#include "Libraries/VromKontagent.h"

#include "platform/SystemLog.h"

extern "C" {

void VromKontagent_Log(const char* text) { platform::SystemLog::Write(text != nullptr ? text : ""); }
}
