#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "services/GZipStream.h"

namespace game {

// Unpacks a GZip file into a plain file, at once (synchronous) or one buffer
// per Step so that the owner can spread the work over frames. Any read, write
// or format failure (a corrupt or truncated file included) sets HasFailed and
// IsDone, closes the streams, deletes the partial target and is raised to the
// caller. Progress compares unpacked bytes with the packed length, so it
// reaches 1 before the end for most files; IsDone says when it is finished.
class CompressedFileStream {
public:
    static constexpr int kDefaultBufferSize = 20480;

    CompressedFileStream(std::string sourcePath, std::string targetPath);
    CompressedFileStream(std::string sourcePath, std::string targetPath, int bufferSize, bool synchronous);
    virtual ~CompressedFileStream();
    CompressedFileStream(const CompressedFileStream&) = delete;
    CompressedFileStream& operator=(const CompressedFileStream&) = delete;

    // work
    // engine::FileNotFoundException for a missing source (IsDone set, HasFailed
    // not, the target untouched); synchronous: unpacks the whole file.
    virtual void Open();
    // Unpacks one buffer; nothing when done, failed or synchronous.
    virtual void Step();
    // Closes the output, the GZip stream and the input, each when open.
    void Close();

    // properties
    [[nodiscard]] bool get_IsDone() const { return done; }
    void set_IsDone(bool value) { done = value; }
    [[nodiscard]] bool get_HasFailed() const { return failed; }
    void set_HasFailed(bool value) { failed = value; }
    [[nodiscard]] std::int64_t get_TotalBytes() const { return totalBytes; }
    void set_TotalBytes(std::int64_t value) { totalBytes = value; }
    [[nodiscard]] std::int64_t get_ProcessedBytes() const { return processedBytes; }
    void set_ProcessedBytes(std::int64_t value) { processedBytes = value; }
    [[nodiscard]] float get_Progress() const { return progress; }
    void set_Progress(float value) { progress = value; }
    [[nodiscard]] const std::string& get_SourcePath() const { return sourcePath; }
    void set_SourcePath(const std::string& value) { sourcePath = value; }
    [[nodiscard]] const std::string& get_TargetPath() const { return targetPath; }
    void set_TargetPath(const std::string& value) { targetPath = value; }
    [[nodiscard]] int get_LastReadCount() const { return lastReadCount; }

private:
    void OpenStreams();
    void WriteOutput(std::size_t count);
    // Failed, closed, target deleted, done; the caller raises the error again.
    void Fail();

    int bufferSize = kDefaultBufferSize;
    int lastReadCount = 0;
    std::vector<std::uint8_t> buffer;
    std::unique_ptr<GZipStream> gzip;
    std::unique_ptr<std::ifstream> input;
    std::unique_ptr<std::ofstream> output;
    std::vector<char> outputBuffer;
    bool synchronous = false;
    bool done = false;
    bool failed = false;
    std::int64_t totalBytes = 0;
    std::int64_t processedBytes = 0;
    float progress = 0.0f;
    std::string sourcePath;
    std::string targetPath;
};

}  // namespace game
