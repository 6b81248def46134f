#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"

namespace game {

// The marker class under which the content store indexes the names of an
// enumeration folder; its records carry nothing else.
class ContentEnumEntry : public engine::Object {
private:
    static const bool registered;
};

// Enumerations kept in the content: a folder of ContentEnumEntry records whose
// names are the values, a value being the index of a name in its folder.
// Before the content store is ready every call gives its fallback.
class ContentEnum {
public:
    // The number of names in the folder; 0 before the store is ready.
    [[nodiscard]] static int Count(std::string_view folder);
    // "folder.name" of the index-th name; empty before the store is ready.
    // ArgumentOutOfRangeException for an index outside the folder.
    [[nodiscard]] static std::string GetPath(std::string_view folder, int index);
    // The position of the name in the folder of a two-part path, -1 when the
    // folder lacks it; 0 for a path of fewer or more parts and before the
    // store is ready.
    [[nodiscard]] static int GetIndex(std::string_view path);

    ContentEnum() = delete;
};

}  // namespace game
