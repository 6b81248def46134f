#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Exceptions.h"

namespace game {

// A binary file created (or truncated) at `path` that writes through `buffer`,
// which is sized here and must outlive the stream; engine::IOException naming
// `owner` when the file cannot be created.
inline std::unique_ptr<std::ofstream> CreateBufferedOutputFile(const std::string& path, std::vector<char>& buffer,
                                                               const std::string& owner) {
    constexpr std::size_t kBufferSize = 8192;
    buffer.resize(kBufferSize);
    auto output = std::make_unique<std::ofstream>();
    output->rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    output->open(path, std::ios::binary | std::ios::trunc);
    if (!*output) throw engine::IOException(owner + ": cannot create " + path);
    return output;
}

}  // namespace game
