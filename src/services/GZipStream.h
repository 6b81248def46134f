#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <span>

namespace game {

// GZip framing (RFC 1952) over another stream, through zlib: decompressing
// from an input stream or compressing into an output stream. Closing it also
// closes a wrapped file stream unless it was made to leave it open.
//
// Decompression is strict: data that ends before a member's trailer, a wrong
// CRC-32 or length in the trailer, or bytes after the last member that do not
// begin another member, throw engine::FormatException from Read. Concatenated
// members read as one content.
class GZipStream {
public:
    static constexpr int kDefaultLevel = 6;
    static constexpr int kBestLevel = 9;

    // Decompressing from `source`.
    GZipStream(std::istream& source, bool leaveOpen);
    // Compressing into `target` at `level` (0 to 9).
    GZipStream(std::ostream& target, int level, bool leaveOpen);
    // Closes; a failure to finish the data is swallowed here (call Close to see it).
    ~GZipStream();
    GZipStream(const GZipStream&) = delete;
    GZipStream& operator=(const GZipStream&) = delete;

    // decompressing
    // Up to `count` decompressed bytes; 0 only at the end of the data.
    [[nodiscard]] std::size_t Read(std::uint8_t* buffer, std::size_t count);

    // compressing (engine::IOException when the target fails)
    void Write(std::span<const std::uint8_t> bytes);
    // Pushes what is compressed so far to the target.
    void Flush();

    // Finishes the data (compressing: the trailer), then closes the wrapped
    // stream unless left open. Safe to call more than once.
    void Close();
    [[nodiscard]] bool get_IsClosed() const { return closed; }

private:
    struct Zlib;
    void Drain(int flush);
    void CloseTarget();

    std::unique_ptr<Zlib> zlib;
    std::istream* source = nullptr;
    std::ostream* target = nullptr;
    bool leaveOpen = false;
    bool closed = false;
    bool finished = false;    // decompressing: the end of the data was reached
    bool memberOpen = false;  // decompressing: inside a member, its trailer not yet read
};

}  // namespace game
