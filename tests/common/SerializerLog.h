/*
 * Hooks a recording appender onto the serializer's logger at construction and unhooks it at
 * destruction, so its scope sets which messages are seen. The counts and the dump work on copies
 * taken from the appender.
 */
#pragma once

#include <memory>
#include <string>

#include "common/RecordingAppender.h"
#include "core/LogLevel.h"
#include "storage/SerializableObject.h"

// Records what the record serializer logs while it is alive.
class SerializerLog {
public:
    // The console stays quiet meanwhile.
    SerializerLog() : additivity(game::Ser::SerializableObject::GetAdditivity()) {
        game::Ser::SerializableObject::AddAppender(appender);
        game::Ser::SerializableObject::SetAdditivity(false);
    }
    ~SerializerLog() {
        // Puts back the saved value rather than a plain true, so an inner recorder that found
        // false leaves it false for the outer one.
        game::Ser::SerializableObject::SetAdditivity(additivity);
        game::Ser::SerializableObject::RemoveAppender(appender);
    }
    SerializerLog(const SerializerLog&) = delete;
    SerializerLog& operator=(const SerializerLog&) = delete;

    [[nodiscard]] int Count(int level) const {
        int count = 0;
        // Levels are matched exactly: a count of warnings leaves out errors.
        for (const RecordingAppender::Record& record : appender->Records()) count += record.level == level ? 1 : 0;
        return count;
    }
    [[nodiscard]] int Errors() const { return Count(game::LogLevel::Error); }
    [[nodiscard]] int Warnings() const { return Count(game::LogLevel::Warn); }
    [[nodiscard]] std::string Dump() const {
        std::string text;
        for (const std::string& line : appender->Lines()) text += line + "\n";
        return text;
    }

private:
    std::shared_ptr<RecordingAppender> appender = std::make_shared<RecordingAppender>();
    bool additivity;
};
