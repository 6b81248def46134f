/*
 * Compares the device's resource tier with each configured range once, in Start, and removes the
 * objects of the ranges that do not fit. It only switches objects off or destroys them; objects of
 * a fitting range are left as they are.
 */
#include "presentation/QualityFilter.h"

#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"
#include "presentation/DeviceQuality.h"

namespace game {

const bool QualityFilter::registered = [] {
    engine::TypeRegistry::Register<QualityFilterRange>("QualityFilterRange")
        .Field("minTier", &QualityFilterRange::minTier)
        .Field("maxTier", &QualityFilterRange::maxTier)
        .Field("objects", &QualityFilterRange::objects);
    engine::TypeRegistry::Register<QualityFilter, engine::MonoBehaviour>("QualityFilter")
        .Field("destroyOutOfRange", &QualityFilter::destroyOutOfRange)
        .Field("ranges", &QualityFilter::ranges);
    return true;
}();

// With minTier 2 and maxTier 0, tier 1 is out and tiers 2 and up are in; with both 0 no tier is
// out.
bool QualityFilter::IsOut(const QualityFilterRange& range, int tier) {
    return (range.minTier != 0 && tier < range.minTier) || (range.maxTier != 0 && tier > range.maxTier);
}

void QualityFilter::Start() {
    const int tier = DeviceQuality::GetResourceTier();
    const bool destroy = destroyOutOfRange && engine::Debug::get_isDebugBuild();
    // Ranges are judged separately, so an object listed in two of them goes as soon as either is
    // out.
    for (const QualityFilterRange& range : ranges) {
        if (!IsOut(range, tier)) continue;
        for (const engine::Ref<engine::GameObject>& object : range.objects) {
            engine::GameObject* target = object.get();
            if (target == nullptr) continue;
            if (destroy)
                engine::Object::DestroyImmediate(target);
            else
                target->SetActive(false);
        }
    }
}

}  // namespace game
