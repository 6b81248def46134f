/*
 * Turns a log event into a line of text in two passes: the event's own format and arguments give
 * the message, then the pattern places it beside the level and logger names.
 */
#include "core/PatternLayout.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "core/HexDump.h"
#include "core/LogEvent.h"
#include "core/LogLevel.h"

namespace game {

std::string PatternLayout::Format(const LogEvent& event) {
    // The order here fixes the placeholder numbers, so moving an entry changes what existing
    // patterns print.
    const FormatArg parts[] = {
        FormatMessage(event.format, event.args),
        LevelName(event.level),
        event.loggerName.empty() ? std::string(kRootName) : event.loggerName,
    };
    return CompositeFormat::Format(pattern, parts);
}

std::string PatternLayout::FormatMessage(std::string_view format, std::span<const FormatArg> args) {
    const bool hasBytes = std::any_of(args.begin(), args.end(), [](const FormatArg& arg) { return arg.IsBytes(); });
    // Without arguments the text skips the formatter, so stray braces in a plain message cannot
    // throw.
    if (!hasBytes) return args.empty() ? std::string(format) : CompositeFormat::Format(format, args);
    // The caller's arguments are read-only, so byte arrays are replaced by their dumps in a copy,
    // made only when one is present.
    FormatArgs copy(args.begin(), args.end());
    for (FormatArg& arg : copy)
        if (const FormatArg::Bytes* bytes = arg.GetBytes()) arg = HexDump::Format(*bytes);
    return CompositeFormat::Format(format, copy);
}

std::string PatternLayout::LevelName(int level) {
    switch (level) {
        case LogLevel::NotSet:
            return "NOTSET";
        case LogLevel::Debug:
            return "DEBUG";
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warn:
            return "WARN";
        case LogLevel::Error:
            return "ERROR";
        case LogLevel::Critical:
            return "CRITICAL";
        default:
            return std::to_string(level);
    }
}

}  // namespace game
