#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace game {

// A growable byte buffer read and written at a position, whose buffer the
// owner may reach (to wipe it after use).
class MemoryStream {
public:
    // reading and writing at the position
    void Write(std::span<const std::uint8_t> bytes);
    // Copies up to count bytes into destination; returns how many were read.
    [[nodiscard]] std::size_t Read(std::uint8_t* destination, std::size_t count);

    // position and length
    [[nodiscard]] std::size_t get_Position() const { return position; }
    void set_Position(std::size_t value) { position = value; }
    [[nodiscard]] std::size_t get_Length() const { return length; }
    // The bytes a read can still deliver: 0 at or past the end.
    [[nodiscard]] std::size_t get_Remaining() const { return position < length ? length - position : 0; }
    // Grows with zeros or cuts; the position is kept within the new length.
    void SetLength(std::size_t value);

    // The buffer: at least Length bytes; bytes past Length are stale.
    [[nodiscard]] std::uint8_t* GetBuffer() { return buffer.data(); }

private:
    std::vector<std::uint8_t> buffer;
    std::size_t length = 0;
    std::size_t position = 0;
};

}  // namespace game
