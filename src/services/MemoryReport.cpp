/*
 * Builds the memory texts from engine figures and per-type asset reports. A full run leaves five
 * separate log messages; the first four texts are dropped as return values and can be read only in
 * the log.
 */
#include "services/MemoryReport.h"

#include "engine/AnimationClip.h"
#include "engine/AudioClip.h"
#include "engine/Mesh.h"
#include "engine/Profiler.h"
#include "engine/SystemInfo.h"
#include "engine/Texture2D.h"

namespace game {

std::string MemoryReport::LogSummary() {
    return Log("System memory " + std::to_string(engine::SystemInfo::get_systemMemorySize()) + " MB, used heap " +
               GameDataTables::FormatMegabytes(engine::Profiler::GetMonoUsedSize()) + " MB");
}

std::string MemoryReport::LogFull() {
    (void)LogSummary();
    (void)LogAssets<engine::Texture2D>();
    (void)LogAssets<engine::Mesh>();
    (void)LogAssets<engine::AnimationClip>();
    return LogAssets<engine::AudioClip>();
}

}  // namespace game
