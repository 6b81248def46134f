/*
 * Registers the TextAsset type and builds an asset from a file's raw contents.
 */
#include "engine/TextAsset.h"

#include "engine/TypeRegistry.h"

namespace engine {

namespace {

const bool registered = [] {
    TypeRegistry::Register<TextAsset, Object>("engine.TextAsset");
    return true;
}();

}  // namespace

TextAsset::TextAsset(std::string name, std::string contents) : bytes(contents.begin(), contents.end()) {
    set_name(std::move(name));
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    // bytes was copied in the initialiser list, so dropping the mark changes only text.
    if (contents.compare(0, bom.size(), bom) == 0) contents.erase(0, bom.size());
    text = std::move(contents);
}

}  // namespace engine
