#include "debug/PerformanceStats.h"

#include <algorithm>

#include "Libraries/VromSys.h"
#include "engine/Application.h"
#include "engine/TypeRegistry.h"
#include "services/MemoryStats.h"
#include "services/NativeUtilities.h"

namespace game {

namespace {

const bool registered = [] {
    engine::TypeRegistry::Register<PerformanceStats, engine::MonoBehaviour>("PerformanceStats");
    return true;
}();

bool OnDevice() { return engine::Application::get_platform() == engine::RuntimePlatform::IPhonePlayer; }

// 2^-20 as a float: the single-precision value of 1/1048576.
constexpr float kMegabytesPerByte = 9.536743e-7f;

}  // namespace

void PerformanceStats::Awake() {
    PersistentMonoSingleton<PerformanceStats>::Awake();
    counter = std::make_unique<FpsCounter>();
}

void PerformanceStats::SetProfiling(bool value) {
    if (value == profiling) return;
    profiling = value;
    if (!OnDevice()) return;
    if (value) EnableProfiler();
    else DisableProfiler();
}

void PerformanceStats::EnableProfiler() { VromProfiler_Enable(); }
void PerformanceStats::DisableProfiler() { VromProfiler_Disable(); }
std::uint32_t PerformanceStats::GetProfilerCounterA() { return VromProfiler_GetCounterA(); }
std::uint32_t PerformanceStats::GetProfilerCounterB() { return VromProfiler_GetCounterB(); }

float PerformanceStats::ToMegabytes(std::int64_t bytes) {
    if (!OnDevice()) return 0.0f;
    const float hundredths = static_cast<float>(bytes) * kMegabytesPerByte * 100.0f;
    return static_cast<float>(static_cast<std::int64_t>(hundredths)) / 100.0f;
}

void PerformanceStats::Update() {
    if (!profiling) return;
    stats.fps = static_cast<int>(counter->GetFps());

    stats.memoryMb = ToMegabytes(static_cast<std::int64_t>(NativeUtilities::GetResidentMemory()));
    stats.memoryPeakMb = std::max(stats.memoryPeakMb, stats.memoryMb);

    stats.heapMb = ToMegabytes(MemoryStats::GetHeapSize());
    stats.heapPeakMb = std::max(stats.heapPeakMb, stats.heapMb);
    stats.heapUsedMb = ToMegabytes(MemoryStats::GetUsedHeapSize());

    if (OnDevice()) {
        // The counters are 32-bit unsigned natively; the record keeps them as int.
        stats.profilerCounterA = static_cast<int>(GetProfilerCounterA());
        stats.profilerCounterAPeak = std::max(stats.profilerCounterAPeak, stats.profilerCounterA);
        stats.profilerCounterB = static_cast<int>(GetProfilerCounterB());
    }
}

}  // namespace game
