/*
 * Reports memory figures from objects and from the C allocator, and keeps a list of named markers.
 * The markers live in one process-wide list that owns them, and creating, releasing and listing
 * all lock its mutex.
 */
#include "engine/Profiler.h"

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/Object.h"

namespace engine {

namespace {

struct Markers {
    std::mutex lock;
    std::vector<std::unique_ptr<Profiler::Marker>> live;
};

Markers& TheMarkers() {
    static Markers markers;
    return markers;
}

}  // namespace

std::int64_t Profiler::GetRuntimeMemorySize(const Object* object) {
    if (object == nullptr || !object->IsAlive()) return 0;
    return object->GetRuntimeMemorySize();
}

std::int64_t Profiler::GetMonoHeapSize() {
    const struct mallinfo2 info = mallinfo2();
    // Adds the allocator's arena bytes to the blocks it mapped separately with mmap.
    return static_cast<std::int64_t>(info.arena + info.hblkhd);
}

std::int64_t Profiler::GetMonoUsedSize() {
    const struct mallinfo2 info = mallinfo2();
    // Mapped blocks count as used in full, so they appear in both totals.
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

Profiler::Marker* Profiler::CreateMarker(const std::string& name) {
    Markers& markers = TheMarkers();
    std::lock_guard guard(markers.lock);
    // Each marker has its own allocation, so pointers handed out stay valid when the vector grows.
    markers.live.push_back(std::make_unique<Marker>(Marker{name}));
    return markers.live.back().get();
}

void Profiler::ReleaseMarker(Marker* marker) {
    if (marker == nullptr) return;
    Markers& markers = TheMarkers();
    std::lock_guard guard(markers.lock);
    // Destroys the marker and keeps the others in order; an unknown pointer matches nothing.
    std::erase_if(markers.live, [marker](const std::unique_ptr<Marker>& each) { return each.get() == marker; });
}

std::vector<std::string> Profiler::get_LiveMarkers() {
    Markers& markers = TheMarkers();
    std::lock_guard guard(markers.lock);
    std::vector<std::string> names;
    for (const auto& each : markers.live) names.push_back(each->name);
    return names;
}

}  // namespace engine
