#pragma once

#include <string>

#include "app/GameDataTables.h"
#include "engine/Debug.h"

namespace game {

// The memory reports of the debug pages: each report is written to the log
// as one message and handed back as text. Main thread only.
class MemoryReport {
public:
    MemoryReport() = delete;

    // "System memory N MB, used heap M MB".
    static std::string LogSummary();
    // Objects of at most this many bytes share one row of an asset report.
    static constexpr int kSmallObjectBytes = 1024;

    // The loaded assets of type T with their sizes (GameDataTables::AssetMemoryReport).
    template <class T>
    static std::string LogAssets() {
        return Log(GameDataTables::AssetMemoryReport<T>(kSmallObjectBytes, {}, {}));
    }
    // The summary, then the asset reports of Texture2D, Mesh, AnimationClip and
    // AudioClip, in that order; returns the last report.
    static std::string LogFull();

private:
    static std::string Log(std::string report) {
        engine::Debug::Log(report);
        return report;
    }
};

}  // namespace game
