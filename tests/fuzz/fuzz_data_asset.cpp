// The data-asset reader: an XML document naming a registered record class,
// read into records. A document it cannot use reads as none (logged).
#include <cstdint>
#include <optional>

#include "common/FuzzInput.h"
#include "engine/Exceptions.h"
#include "gamedata/DataAssetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::TypeInfo* header = nullptr;
    const std::optional<game::RecordList> records =
        game::DataAssetReader::LoadText(fuzz::Text(data, size), "Fuzz.xml", {}, &header);
    // What was read writes back as a document of its class, unless a text
    // holds a character XML 1.0 cannot carry (read from a character reference).
    if (records && header != nullptr) {
        try {
            (void)game::DataAssetReader::WriteText(*header, *records);
        } catch (const engine::ArgumentException&) {
        }
    }
    return 0;
}
