/*
 * Owns one C file stream from construction to Dispose. The constructor either gets a stream or
 * throws, so Append can write without checking for null. Append, Flush and set_AutoFlush first
 * check the disposed flag, and Dispose, which the destructor also calls, closes the stream once.
 */
#include "core/LogFileAppender.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/ObjectDisposedException.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"

namespace game {

LogFileAppender::LogFileAppender(const std::string& path_, FileMode mode) : path(path_) {
    if (mode == FileMode::CreateNew) {
        OpenNew();
        return;
    }
    writer = std::fopen(path.c_str(), mode == FileMode::Create ? "wb" : "ab");
    if (writer == nullptr)
        throw engine::IOException("cannot open the log file '" + path + "': " + std::strerror(errno));
}

LogFileAppender::~LogFileAppender() {
    Dispose();
}

void LogFileAppender::OpenNew() {
    const std::filesystem::path first(path);
    // Tries the name itself, then numbered ones beside it: with app.log taken, app_2.log is next.
    // A taken name leads to another try, up to 1000 in all; a different error ends the loop at
    // once.
    for (int attempt = 1;; ++attempt) {
        const std::filesystem::path candidate =
            attempt == 1 ? first
                         : first.parent_path() /
                               (first.stem().string() + "_" + std::to_string(attempt) + first.extension().string());
        // O_EXCL makes the check and the creation one step, so two processes cannot both take the
        // same name.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            writer = ::fdopen(fd, "wb");
            if (writer == nullptr) ::close(fd);
            path = candidate.string();
            break;
        }
        if (errno != EEXIST || attempt == 1000) break;
    }
    if (writer == nullptr)
        throw engine::IOException("cannot open the log file '" + path + "': " + std::strerror(errno));
}

void LogFileAppender::Append(const LogEvent& event) {
    ThrowIfDisposed();
    // Files below the data and assets folders are named as the console names them.
    std::string line = engine::Debug::RelativePaths(Render(event));
    line += '\n';
    // A short write or a failed flush throws; with autoFlush off, a write error may surface only
    // in a later Flush.
    if (std::fwrite(line.data(), 1, line.size(), writer) != line.size() || (autoFlush && std::fflush(writer) != 0))
        throw engine::IOException("cannot write the log file '" + path + "': " + std::strerror(errno));
}

void LogFileAppender::Flush() {
    ThrowIfDisposed();
    if (writer == nullptr) return;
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
    if (disposed) throw ObjectDisposedException(kObjectName);
}

}  // namespace game
