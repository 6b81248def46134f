#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/AppenderBase.h"
#include "core/LogEvent.h"

// An appender that keeps each rendered line and the events' logger names and
// levels, for assertions; safe from any thread.
class RecordingAppender : public game::AppenderBase {
public:
    struct Record {
        std::string line;
        std::string loggerName;
        int level = 0;
    };

    [[nodiscard]] std::vector<Record> Records() const {
        std::lock_guard lock(mutex);
        return records;
    }
    [[nodiscard]] std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex);
        std::vector<std::string> lines;
        for (const Record& record : records) lines.push_back(record.line);
        return lines;
    }
    [[nodiscard]] int Count() const {
        std::lock_guard lock(mutex);
        return static_cast<int>(records.size());
    }
    [[nodiscard]] bool IsClosed() const { return closed; }
    void Close() override { closed = true; }

protected:
    void Append(const game::LogEvent& event) override {
        std::string line = Render(event);
        std::lock_guard lock(mutex);
        records.push_back({std::move(line), event.loggerName, event.level});
    }

private:
    mutable std::mutex mutex;
    std::vector<Record> records;
    bool closed = false;
};

// An appender whose every write fails, as a full disk or a closed stream would.
class FailingAppender : public game::AppenderBase {
public:
    [[nodiscard]] int Attempts() const { return attempts; }
    [[nodiscard]] bool IsClosed() const { return closed; }
    void Close() override { closed = true; }

protected:
    void Append(const game::LogEvent&) override {
        ++attempts;
        throw std::runtime_error("the device is full");
    }

private:
    int attempts = 0;
    bool closed = false;
};
