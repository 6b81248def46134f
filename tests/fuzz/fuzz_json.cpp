// The game's lenient JSON reader, which never throws, and the writer over
// whatever tree it reads.
#include <cstdint>
#include <string>

#include "common/FuzzInput.h"
#include "core/Json.h"
#include "core/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const game::JsonValue value = game::Json::Decode(fuzz::Text(data, size));
    // Numbers may not read back exactly (single-precision exponents), so the
    // text is only read again, not compared.
    (void)game::Json::Decode("[" + game::Json::Encode(value) + "]");
    return 0;
}
