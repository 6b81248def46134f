/*
 * Moves data from the source file through the GZip reader into one buffer and from there to the
 * target file. Open sets up the streams and either loops to the end itself or leaves the reading
 * to later Step calls, which need a successful Open first. A read of zero bytes is the end of the
 * data in both modes. Once the source has been found, errors pass through Fail and are then thrown
 * on.
 */
#include "services/CompressedFileStream.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Exceptions.h"
#include "services/BufferedOutputFile.h"

namespace game {

CompressedFileStream::CompressedFileStream(std::string sourcePath, std::string targetPath)
    : CompressedFileStream(std::move(sourcePath), std::move(targetPath), kDefaultBufferSize, false) {}

CompressedFileStream::CompressedFileStream(std::string sourcePath, std::string targetPath, int bufferSize,
                                           bool synchronous)
    : bufferSize(bufferSize), synchronous(synchronous), sourcePath(std::move(sourcePath)),
      targetPath(std::move(targetPath)) {
    // With an empty buffer a read of nothing could not be told from the end of the data.
    if (bufferSize < 1)
        throw engine::ArgumentOutOfRangeException("CompressedFileStream: buffer size " + std::to_string(bufferSize));
}

// Close releases output while outputBuffer still exists. Left to member destruction, outputBuffer
// would go first, because it is declared after the stream that writes through it.
CompressedFileStream::~CompressedFileStream() {
    try {
        Close();
    } catch (...) {
        // Destruction cannot report.
    }
}

void CompressedFileStream::OpenStreams() {
    input = std::make_unique<std::ifstream>(sourcePath, std::ios::binary);
    if (!*input) throw engine::IOException("CompressedFileStream: cannot open " + sourcePath);
    gzip = std::make_unique<GZipStream>(*input, false);
    output = CreateBufferedOutputFile(targetPath, outputBuffer, "CompressedFileStream");
}

void CompressedFileStream::WriteOutput(std::size_t count) {
    output->write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(count));
    if (!*output) throw engine::IOException("CompressedFileStream: cannot write " + targetPath);
}

void CompressedFileStream::Fail() {
    failed = true;
    try {
        Close();
    } catch (...) {
        // The first failure is the one reported.
    }
    // The error code overload keeps a failed removal from replacing the exception that the caller
    // is about to rethrow.
    std::error_code ignored;
    std::filesystem::remove(targetPath, ignored);
    done = true;
}

void CompressedFileStream::Open() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(sourcePath, error)) {
        done = true;
        throw engine::FileNotFoundException("CompressedFileStream: no file at " + sourcePath);
    }
    try {
        totalBytes = static_cast<std::int64_t>(std::filesystem::file_size(sourcePath));
        buffer.assign(static_cast<std::size_t>(bufferSize), 0);
        OpenStreams();
        if (!synchronous) return;
        while (true) {
            const std::size_t count = gzip->Read(buffer.data(), buffer.size());
            lastReadCount = static_cast<int>(count);
            if (count == 0) {
                progress = 1.0f;
                done = true;
                // Closing writes out what is still buffered, so the check after it catches a full
                // disk that the earlier writes did not show.
                output->close();
                if (output->fail()) throw engine::IOException("CompressedFileStream: cannot write " + targetPath);
                break;
            }
            WriteOutput(count);
        }
        Close();
    } catch (...) {
        Fail();
        throw;
    }
}

void CompressedFileStream::Step() {
    if (done || synchronous || failed) return;
    try {
        if (!gzip) throw engine::InvalidOperationException("CompressedFileStream: Step before Open for " + sourcePath);
        const std::size_t count = gzip->Read(buffer.data(), buffer.size());
        lastReadCount = static_cast<int>(count);
        if (count > 0) {
            WriteOutput(count);
            processedBytes += static_cast<std::int64_t>(count);
            // A packed length of 100000 and 20480 unpacked bytes give 0.2048; 150000 unpacked
            // bytes are held at 1.
            progress = totalBytes < 1 ? 0.0f
                                      : std::min(1.0f, static_cast<float>(processedBytes) /
                                                           static_cast<float>(totalBytes));
            return;
        }
        progress = 1.0f;
        done = true;
        output->flush();
        // Checked before Close, which drops the stream without looking at its state.
        if (output->fail()) throw engine::IOException("CompressedFileStream: cannot write " + targetPath);
        Close();
    } catch (...) {
        Fail();
        throw;
    }
}

// Each pointer is reset after closing, so a second call does nothing. gzip goes before input,
// which it reads from.
void CompressedFileStream::Close() {
    if (output) {
        output->close();
        output.reset();
    }
    if (gzip) {
        gzip->Close();
        gzip.reset();
    }
    if (input) {
        input->close();
        input.reset();
    }
}

}  // namespace game
