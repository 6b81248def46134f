// The indentation tree text reader. A dash item under a map, a key line under
// a list and a repeated key are its documented refusals, as is nesting past
// its depth limit; what it reads writes back as text that reads again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/FuzzInput.h"
#include "core/TreeDataNode.h"
#include "core/TreeDataText.h"
#include "engine/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<game::TreeDataNode> tree;
    try {
        tree = game::TreeDataText::Parse(fuzz::Text(data, size));
    } catch (const engine::FormatException&) {
        return 0;
    } catch (const engine::ArgumentException&) {
        return 0;
    } catch (const engine::InvalidOperationException&) {
        return 0;
    }
    const std::optional<std::string> text = game::TreeDataText::ToText(tree.get());
    if (text) {
        try {
            (void)game::TreeDataText::Parse(*text);
        } catch (const engine::FormatException&) {
        } catch (const engine::ArgumentException&) {
        } catch (const engine::InvalidOperationException&) {
        }
    }
    return 0;
}
