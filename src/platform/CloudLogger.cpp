/*
 * Compares each line's level with one atomic, process-wide threshold before building any text: at
 * the starting 2, a level-3 line returns early.
 */
#include "platform/CloudLogger.h"

#include <atomic>
#include <string>

#include "platform/SystemLog.h"

namespace platform {

namespace {

std::atomic<int> logLevel{CloudLogger::kWarning};

}  // namespace

void CloudLogger::SetLogLevel(int level) { logLevel = level; }

int CloudLogger::GetLogLevel() { return logLevel.load(); }

void CloudLogger::Log(int level, std::string_view line) {
    if (level > logLevel.load()) return;
    SystemLog::Write(std::string(kPrefix) + std::string(line));
}

}  // namespace platform
