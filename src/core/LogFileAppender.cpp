#include "core/LogFileAppender.h"

#include <cerrno>
#include <cstring>

#include "engine/Exceptions.h"

namespace game {

LogFileAppender::LogFileAppender(const std::string& path_, FileMode mode) : path(path_) {
    writer = std::fopen(path.c_str(), mode == FileMode::Create ? "wb" : "ab");
    if (writer == nullptr)
        throw engine::IOException("cannot open the log file '" + path + "': " + std::strerror(errno));
}

LogFileAppender::~LogFileAppender() {
    Dispose();
}

void LogFileAppender::Append(const LogEvent& event) {
    ThrowIfDisposed();
    std::string line = Render(event);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), writer) != line.size() || (autoFlush && std::fflush(writer) != 0))
        throw engine::IOException("cannot write the log file '" + path + "': " + std::strerror(errno));
}

void LogFileAppender::Flush() {
    ThrowIfDisposed();
    if (std::fflush(writer) != 0)
        throw engine::IOException("cannot write the log file '" + path + "': " + std::strerror(errno));
}

void LogFileAppender::set_AutoFlush(bool value) {
    ThrowIfDisposed();
    autoFlush = value;
}

void LogFileAppender::Dispose() {
    if (disposed) return;
    disposed = true;
    if (writer != nullptr) std::fclose(writer);
    writer = nullptr;
}

void LogFileAppender::ThrowIfDisposed() const {
    if (disposed)
        throw engine::InvalidOperationException(std::string("Cannot access a disposed object. Object name: '") +
                                                kObjectName + "'.");
}

}  // namespace game
