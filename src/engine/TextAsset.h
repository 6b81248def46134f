#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

// The contents of a text or binary file shipped under Resources (.txt, .xml,
// .json, .bytes, .csv); its name is the file name without the extension.
class TextAsset : public Object {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::string contents);

    // contents
    // The file as UTF-8 text, without a leading byte-order mark.
    [[nodiscard]] const std::string& get_text() const { return text; }
    // The file's bytes exactly.
    [[nodiscard]] const std::vector<std::uint8_t>& get_bytes() const { return bytes; }
    [[nodiscard]] std::string ToString() const override { return text; }
    [[nodiscard]] std::int64_t GetRuntimeMemorySize() const override {
        return static_cast<std::int64_t>(sizeof(TextAsset) + get_name().capacity() + bytes.capacity() +
                                         text.capacity());
    }

private:
    std::vector<std::uint8_t> bytes;
    std::string text;
};

}  // namespace engine
