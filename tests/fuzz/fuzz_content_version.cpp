// What the content server answers to the probe and in its version file. A
// version, when one is read, is a plain folder name that reads again as
// itself; the probe halts only on the exact marker.
#include <cstdint>
#include <string>

#include "common/FuzzInput.h"
#include "content/AssetCacheList.h"
#include "storage/FileLocations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    if (game::AssetCacheList::IsHaltAnswer(text) != (text == game::FileLocations::get_ServerHaltMarker()))
        __builtin_trap();
    const std::optional<std::string> version = game::AssetCacheList::ReadContentVersion(text);
    if (!version) return 0;
    if (version->empty() || version->size() > game::AssetCacheList::kMaxVersionLength) __builtin_trap();
    if (*version == "." || *version == "..") __builtin_trap();
    for (const char c : *version)
        if (c == '/' || c == '\\' || c == '%' || c == '?' || c == '#' || static_cast<unsigned char>(c) <= ' ')
            __builtin_trap();
    if (game::AssetCacheList::ReadContentVersion(*version) != version) __builtin_trap();
    return 0;
}
