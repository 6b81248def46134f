#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "debug/RunReporter.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"
#include "services/MemoryUtils.h"

namespace game {

// The asset rows of a run report: one event per loaded asset of a type.
class RunReportAssetRows {
public:
    static constexpr const char* kEventName = "asset";
    static constexpr const char* kUnnamed = "(unnamed)";
    // An asset smaller than this gets no row.
    static constexpr std::int64_t kMinimumBytes = 512;
    static constexpr const char* kNotReadable = "not readable";
    static constexpr const char* kNotPowerOfTwo = " (not a power of two)";

    // One event per loaded T of at least kMinimumBytes, in the engine's order:
    // kEventName; contexts the time text, the type's name, the asset's name
    // (kUnnamed for an empty one) and the kind's detail (audio clips, animation
    // clips, meshes and textures; empty for other types); the size in bytes as
    // its first number.
    template <class T>
    static void AddAssetRows(RunReporter& reporter, const std::string& timeText) {
        std::vector<T*> assets;
        std::vector<std::int64_t> sizes;
        std::int64_t total = 0;
        MemoryUtils::GetObjectsWithSizes(assets, sizes, total);
        const std::string typeName(engine::TypeRegistry::Get<T>().get_Name());
        for (std::size_t i = 0; i < assets.size(); ++i) {
            T* asset = assets[i];
            const std::int64_t bytes = sizes[i];
            if (bytes < kMinimumBytes) continue;
            const std::string name = asset->get_name().empty() ? std::string(kUnnamed) : asset->get_name();
            reporter.RecordEvent(kEventName, {timeText, typeName, name, Detail(*asset), std::nullopt},
                                 {static_cast<double>(bytes), std::nullopt, std::nullopt, std::nullopt, std::nullopt});
        }
    }

    // The eight asset types of a finished report, the time text the local time.
    static void AddAllAssetRows(RunReporter& reporter);

    // The detail text of an asset of one of the four kinds; empty for others.
    [[nodiscard]] static std::string Detail(const engine::Object& asset);
    [[nodiscard]] static bool IsPowerOfTwo(int value) { return ((value - 1) & value) == 0; }

    RunReportAssetRows() = delete;
};

}  // namespace game
