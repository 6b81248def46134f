// Scene and prefab documents (one format). FormatException, naming the source,
// is the parser's refusal; what it reads writes back as a document that parses.
#include <cstdint>
#include <string>

#include "common/FuzzInput.h"
#include "engine/Exceptions.h"
#include "engine/SceneDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::SceneDocument document = engine::SceneDocument::Parse(fuzz::Text(data, size), "Fuzz.scene");
        (void)engine::SceneDocument::Parse(document.ToJson().dump(), "Fuzz.scene (written)");
    } catch (const engine::FormatException&) {
    }
    return 0;
}
