#include "services/FileCompressor.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "services/BufferedOutputFile.h"

namespace game {

FileCompressor::FileCompressor(std::string sourcePath, std::string targetPath)
    : FileCompressor(std::move(sourcePath), std::move(targetPath), kDefaultBufferSize, false) {}

FileCompressor::FileCompressor(std::string sourcePath, std::string targetPath, int bufferSize, bool synchronous)
    : sourcePath(std::move(sourcePath)), targetPath(std::move(targetPath)), bufferSize(bufferSize),
      synchronous(synchronous) {
    if (bufferSize < 1)
        throw engine::ArgumentOutOfRangeException("FileCompressor: buffer size " + std::to_string(bufferSize));
}

FileCompressor::~FileCompressor() {
    try {
        Close();
    } catch (...) {
        // Destruction cannot report.
    }
}

void FileCompressor::OpenStreams(bool leaveOutputOpen) {
    input = std::make_unique<std::ifstream>(sourcePath, std::ios::binary);
    if (!*input) throw engine::IOException("FileCompressor: cannot open " + sourcePath);
    output = CreateBufferedOutputFile(targetPath, outputBuffer, "FileCompressor");
    gzip = std::make_unique<GZipStream>(*output, GZipStream::kBestLevel, leaveOutputOpen);
}

std::size_t FileCompressor::ReadInput() {
    input->read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    if (input->bad()) throw engine::IOException("FileCompressor: cannot read " + sourcePath);
    return static_cast<std::size_t>(input->gcount());
}

// The caller learns of the failure only through the log: the work ends, and
// no half-written GZip file is left to be taken for a whole one.
void FileCompressor::Abandon(const std::exception& error) {
    try {
        Close();
    } catch (...) {
        // The first failure is the one reported.
    }
    done = true;
    std::error_code ignored;
    std::filesystem::remove(targetPath, ignored);
    engine::Debug::LogError("FileCompressor: compressing " + sourcePath + " into " + targetPath +
                            " failed; the target was removed: " + error.what());
}

void FileCompressor::Open() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(sourcePath, error)) {
        done = true;
        Close();
        throw engine::FileNotFoundException("FileCompressor: no file at " + sourcePath);
    }
    try {
        totalBytes = static_cast<std::int64_t>(std::filesystem::file_size(sourcePath));
        buffer.assign(static_cast<std::size_t>(bufferSize), 0);
        OpenStreams(!synchronous);
        if (!synchronous) return;
        while (true) {
            const std::size_t count = ReadInput();
            lastReadCount = static_cast<int>(count);
            if (count == 0) {
                gzip->Close();
                break;
            }
            gzip->Write(std::span<const std::uint8_t>(buffer.data(), count));
        }
        Close();
    } catch (const std::exception& failure) {
        Abandon(failure);
    }
}

void FileCompressor::Step() {
    if (done || synchronous) return;
    try {
        if (!gzip) throw engine::InvalidOperationException("FileCompressor: Step before Open for " + sourcePath);
        const std::size_t count = ReadInput();
        lastReadCount = static_cast<int>(count);
        if (count >= 1) {
            gzip->Write(std::span<const std::uint8_t>(buffer.data(), count));
            processedBytes += static_cast<std::int64_t>(count);
            progress = totalBytes < 1 ? 0.0f
                                      : static_cast<float>(static_cast<double>(processedBytes) /
                                                           static_cast<double>(totalBytes));
            return;
        }
        gzip->Flush();
        output->flush();
        // The GZip stream closes first, so its trailer reaches the still open output.
        gzip->Close();
        gzip.reset();
        output->close();
        if (output->fail()) throw engine::IOException("FileCompressor: cannot write " + targetPath);
        Close();
        done = true;
    } catch (const std::exception& failure) {
        Abandon(failure);
    }
}

void FileCompressor::Close() {
    if (gzip) {
        gzip->Close();
        gzip.reset();
    }
    if (output) {
        output->close();
        output.reset();
    }
    if (input) {
        input->close();
        input.reset();
    }
}

}  // namespace game
