#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "services/GZipStream.h"

namespace game {

// Writes a GZip file (level 9) from a plain file, at once (synchronous) or one
// buffer per Step. Failures after Open's source check end the work (IsDone,
// streams closed); they are logged naming the file, and the incomplete target
// is deleted. A synchronous compressor never reports IsDone.
class FileCompressor {
public:
    static constexpr int kDefaultBufferSize = 20480;

    FileCompressor(std::string sourcePath, std::string targetPath);
    FileCompressor(std::string sourcePath, std::string targetPath, int bufferSize, bool synchronous);
    virtual ~FileCompressor();
    FileCompressor(const FileCompressor&) = delete;
    FileCompressor& operator=(const FileCompressor&) = delete;

    // work
    // engine::FileNotFoundException for a missing source (IsDone set).
    virtual void Open();
    virtual void Step();
    // Closes the GZip stream (its trailer reaches the output), the output and the input.
    void Close();

    // properties
    [[nodiscard]] bool get_IsDone() const { return done; }
    void set_IsDone(bool value) { done = value; }
    [[nodiscard]] std::int64_t get_TotalBytes() const { return totalBytes; }
    void set_TotalBytes(std::int64_t value) { totalBytes = value; }
    [[nodiscard]] std::int64_t get_ProcessedBytes() const { return processedBytes; }
    void set_ProcessedBytes(std::int64_t value) { processedBytes = value; }
    [[nodiscard]] float get_Progress() const { return progress; }
    void set_Progress(float value) { progress = value; }
    [[nodiscard]] int get_LastReadCount() const { return lastReadCount; }

private:
    void OpenStreams(bool leaveOutputOpen);
    std::size_t ReadInput();
    void Abandon(const std::exception& error);

    std::string sourcePath;
    std::string targetPath;
    int bufferSize = kDefaultBufferSize;
    int lastReadCount = 0;
    std::vector<std::uint8_t> buffer;
    std::unique_ptr<GZipStream> gzip;
    std::unique_ptr<std::ifstream> input;
    std::unique_ptr<std::ofstream> output;
    std::vector<char> outputBuffer;
    bool synchronous = false;
    bool done = false;
    std::int64_t totalBytes = 0;
    std::int64_t processedBytes = 0;
    float progress = 0.0f;
};

}  // namespace game
