// The bundle list text; FormatException (naming the line) is its refusal.
// What it reads writes back as text that reads again.
#include <cstdint>

#include "common/FuzzInput.h"
#include "content/BundleList.h"
#include "engine/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)game::BundleList::Parse(fuzz::Text(data, size));
    } catch (const engine::FormatException&) {
    }
    return 0;
}
