#pragma once

#include <cstdint>

#include "storage/MemoryStream.h"
#include "storage/TypedValueFile.h"

namespace game {

// What masked values share: the process-wide seed generator (main thread; not
// locked) and, per thread, one encoder and one reusable stream.
class MaskedValueShared {
public:
    // (Next(65536) << 16) | Next(65536) of the process-wide generator.
    [[nodiscard]] static std::uint32_t NewSeed();
    [[nodiscard]] static TypedValueFile& GetFile();
    [[nodiscard]] static MemoryStream& GetStream();

    MaskedValueShared() = delete;
};

}  // namespace game
