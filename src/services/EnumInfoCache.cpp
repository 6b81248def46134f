/*
 * Copies an enumeration's registered members into parallel arrays on the first request and serves
 * them from a process-wide map afterwards. The getters all end in GetInfo, which checks the type
 * before it touches the map, so a failed request leaves no entry behind. The checks report an
 * unsuitable type by an exception whose text comes from TypeText.
 */
#include "services/EnumInfoCache.h"

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "engine/Demangle.h"

namespace game {
namespace {

constexpr const char* kTypePrefix = "Type '";
constexpr const char* kNotEnumSuffix = "' is not an enumeration.";
constexpr const char* kNotFlagsSuffix = "' is not a flags enumeration.";

std::unordered_map<std::string, EnumInfo>& Entries() {
    // Node-based: entries never move, so the references handed out stay valid.
    static std::unordered_map<std::string, EnumInfo> entries;
    return entries;
}

}  // namespace

std::string EnumInfoCache::TypeText(std::type_index type) {
    // Tries the enumeration registry, then the general type registry, then the demangled C++ name,
    // so that a message can also name a type that was never registered.
    if (const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(type)) return info->get_FullName();
    if (const engine::TypeInfo* info = engine::TypeRegistry::Find(type)) return info->get_FullName();
    return engine::Demangle(type.name());
}

void EnumInfoCache::EnsureEnum(std::type_index type) {
    if (engine::TypeRegistry::FindEnum(type) == nullptr)
        throw engine::Exception(kTypePrefix + TypeText(type) + kNotEnumSuffix);
}

const engine::EnumInfo& EnumInfoCache::EnsureFlags(std::type_index type) {
    EnsureEnum(type);
    // Not null here, because EnsureEnum has already thrown for an unregistered type.
    const engine::EnumInfo& info = *engine::TypeRegistry::FindEnum(type);
    if (!info.get_IsFlags()) throw engine::Exception(kTypePrefix + TypeText(type) + kNotFlagsSuffix);
    return info;
}

const EnumInfo& EnumInfoCache::GetInfo(std::type_index type) {
    EnsureEnum(type);
    const engine::EnumInfo& info = *engine::TypeRegistry::FindEnum(type);
    auto& entries = Entries();
    if (auto found = entries.find(info.get_FullName()); found != entries.end()) return found->second;
    EnumInfo entry;
    for (const engine::EnumInfo::Member& member : info.get_Members()) {
        entry.values.push_back(member.value);
        entry.names.push_back(member.name);
    }
    // The entry goes into the map only when both arrays are complete.
    return entries.emplace(info.get_FullName(), std::move(entry)).first->second;
}

const EnumInfo& EnumInfoCache::Get(std::type_index type) { return GetInfo(type); }

const std::vector<std::string>& EnumInfoCache::GetNames(std::type_index type) { return GetInfo(type).names; }

int EnumInfoCache::GetCount(std::type_index type) { return static_cast<int>(GetInfo(type).values.size()); }

}  // namespace game
