#pragma once

#include <cstdio>
#include <string>

#include "core/AppenderBase.h"

namespace game {

// Writes each event as one UTF-8 line (no byte-order mark) to a file, flushed
// after every write unless AutoFlush is switched off. Files below the data and
// assets folders are named relative to them, as on the console
// (engine::Debug::RelativePaths).
class LogFileAppender : public AppenderBase {
public:
    enum class FileMode {
        Create,  // a new file; an existing one is truncated
        Append,  // written after what the file holds
        // A new file; when the name is taken (another run of the same second), the first free
        // of "<stem>_2<ext>", "<stem>_3<ext>" ... is used, so no earlier log is truncated.
        CreateNew,
    };
    static constexpr const char* kObjectName = "LogFileAppender";

    // Opens the file; engine::IOException naming the path when it cannot.
    LogFileAppender(const std::string& path, FileMode mode);
    ~LogFileAppender() override;
    LogFileAppender(const LogFileAppender&) = delete;
    LogFileAppender& operator=(const LogFileAppender&) = delete;

    // file (each raises ObjectDisposedException once disposed)
    void Flush();
    void set_AutoFlush(bool value);
    // The file written (for CreateNew, the free name it took).
    [[nodiscard]] const std::string& get_Path() const { return path; }

    // Closes the file; later calls do nothing.
    void Close() override { Dispose(); }
    void Dispose();
    [[nodiscard]] bool get_IsDisposed() const { return disposed; }

protected:
    void Append(const LogEvent& event) override;

private:
    void ThrowIfDisposed() const;
    void OpenNew();

    std::string path;
    std::FILE* writer = nullptr;
    bool autoFlush = true;
    bool disposed = false;
};

}  // namespace game
