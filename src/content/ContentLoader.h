#pragma once

#include <functional>
#include <string_view>

#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace game {

// Finds shipped content by path. This build loads from the engine's built-in
// resources only (loading mode 1): every path is ready, and Load is a resource
// load filtered by type.
class ContentLoader {
public:
    static constexpr int kBuiltInResources = 1;
    static constexpr int kAssetBundles = 2;

    // lifecycle
    // Starts the loader once; the callback (may be empty) runs when it is ready,
    // which for built-in resources is at once. Later calls only run the callback.
    static void Initialize(const std::function<void()>& completed = {});
    [[nodiscard]] static bool get_IsInitialized();
    [[nodiscard]] static int get_LoadingMode();
    // Forgets the initialisation (tests).
    static void Reset();

    // loading
    // Whether the content at the path can be loaded now.
    [[nodiscard]] static bool IsEntryReady(std::string_view path);
    // The object at the path when it is of the type (or any type for none); null
    // when nothing is there. The mode selects the source (1: built-in resources).
    [[nodiscard]] static engine::Object* Load(std::string_view path, const engine::TypeInfo* type, int mode);
};

}  // namespace game
