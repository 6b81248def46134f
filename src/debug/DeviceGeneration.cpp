/*
 * Translates the engine's device number into the game's own code and looks up three values for
 * that code in fixed tables. The getters share one cache: TheCache reads the engine's number on
 * each call and empties the cache when it has changed, get_Code fills in the code, and the other
 * getters fill their slots from it on first request. For example, engine value 14 becomes code 10,
 * which gives class 3, class B 2 and value 41.
 */
#include "debug/DeviceGeneration.h"

#include <array>
#include <cstddef>

#include "engine/iPhone.h"

namespace game {

namespace {

constexpr std::size_t kListedCodes = 21;

// Entry i belongs to code i + 1, here and in the next two tables, so a new code needs an entry in
// each and a larger kListedCodes.
constexpr std::array<std::int32_t, kListedCodes> kDeviceClass = {1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1,
                                                                 1, 1, 1, 1, 3, 3, 3, 3, 3, 3};
constexpr std::array<std::int32_t, kListedCodes> kDeviceClassB = {1, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2,
                                                                  2, 2, 2, 3, 3, 3, 3, 3, 3, 3};
constexpr std::array<std::int32_t, kListedCodes> kDeviceValue = {17, 17, 17, 17, 17, 17, 20, 33, 33, 41, 20,
                                                                 18, 33, 33, 36, 41, 41, 36, 41, 36, 41};
constexpr std::int32_t kDefaultClass = 4;
constexpr std::int32_t kDefaultClassB = 4;
constexpr std::int32_t kDefaultValue = 36;

std::int32_t Lookup(const std::array<std::int32_t, kListedCodes>& table, std::int32_t code, std::int32_t fallback) {
    // Codes start at 1: code 21 reads index 20, while 0, 22 and negative codes give the fallback.
    if (code < 1 || code > static_cast<std::int32_t>(kListedCodes)) return fallback;
    return table[static_cast<std::size_t>(code - 1)];
}

// 0 in a slot: not computed yet.
struct Cache {
    std::int32_t engineValue = 0;
    std::int32_t code = 0;
    std::int32_t deviceClass = 0;
    std::int32_t deviceClassB = 0;
    std::int32_t deviceValue = 0;
};

Cache& TheCache() {
    static Cache cache;
    const auto engineValue = static_cast<std::int32_t>(engine::iPhone::get_generation());
    // Cache{engineValue} sets the other slots to 0, so nothing computed for the former value
    // survives. An engine value of 0 matches the fresh cache, whose slots are empty anyway.
    if (cache.engineValue != engineValue) cache = Cache{engineValue};
    return cache;
}

}  // namespace

// The codes do not follow the engine's order: 10 becomes 11, while 14 becomes 10. DeviceGate
// compares codes with <, so renumbering them changes which devices it acts on.
std::int32_t DeviceGeneration::MapEngineGeneration(std::int32_t engineValue) {
    switch (engineValue) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 3;
        case 4: return 4;
        case 5: return 5;
        case 6: return 6;
        case 7: return 7;
        case 8: return 8;
        case 9: return 9;
        case 10: return 11;
        case 11: return 13;
        case 12: return 15;
        case 13: return 16;
        case 14: return 10;
        case 15: return 12;
        case 16: return 18;
        case 17: return 14;
        case 18: return 17;
        case 10001: return 19;
        case 10002: return 20;
        case 10003: return 21;
        default: return kUnlistedCode;
    }
}

std::int32_t DeviceGeneration::DeviceClassFor(std::int32_t code) { return Lookup(kDeviceClass, code, kDefaultClass); }
std::int32_t DeviceGeneration::DeviceClassBFor(std::int32_t code) {
    return Lookup(kDeviceClassB, code, kDefaultClassB);
}
std::int32_t DeviceGeneration::DeviceValueFor(std::int32_t code) { return Lookup(kDeviceValue, code, kDefaultValue); }

std::int32_t DeviceGeneration::get_Code() {
    Cache& cache = TheCache();
    if (cache.code == 0) cache.code = MapEngineGeneration(cache.engineValue);
    return cache.code;
}

std::int32_t DeviceGeneration::get_DeviceClass() {
    const std::int32_t code = get_Code();
    Cache& cache = TheCache();
    // No table entry or default is 0, so a filled slot cannot be taken for an empty one.
    if (cache.deviceClass == 0) cache.deviceClass = DeviceClassFor(code);
    return cache.deviceClass;
}

std::int32_t DeviceGeneration::get_DeviceClassB() {
    const std::int32_t code = get_Code();
    Cache& cache = TheCache();
    if (cache.deviceClassB == 0) cache.deviceClassB = DeviceClassBFor(code);
    return cache.deviceClassB;
}

std::int32_t DeviceGeneration::get_DeviceValue() {
    const std::int32_t code = get_Code();
    Cache& cache = TheCache();
    if (cache.deviceValue == 0) cache.deviceValue = DeviceValueFor(code);
    return cache.deviceValue;
}

}  // namespace game
