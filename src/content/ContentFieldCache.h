#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ContentFieldInfo.h"

namespace engine {
class TypeInfo;
}

namespace game {

// One list of content field descriptions per content class, made on first
// request and kept for the process (main thread only).
class ContentFieldCache {
public:
    // Stores the field list of `type` under the name unless the name has one
    // already (the first list stays, also for another class). A null type
    // stores an empty list. Fields follow the registry's order (own fields,
    // then those of each base); unsupported fields are left out.
    static void Build(const std::string& className, const engine::TypeInfo* type);
    // The stored list, or null when the name was never built.
    [[nodiscard]] static const std::vector<ContentFieldInfo>* GetFields(std::string_view className);
    // Builds under the class's name, then returns that list.
    [[nodiscard]] static const std::vector<ContentFieldInfo>& GetFieldsOf(const engine::TypeInfo& type);

    ContentFieldCache() = delete;
};

}  // namespace game
