#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/AsciiCase.h"

namespace game {

class AnimalActor;

// The body zones a shot can hit, by code. The sub-zones 5 to 9 fold into their
// parent zone (Head or Body) where the zone record asks for it; None (13) ends
// a ray's zone list. Zone names are the members' names; the aim marker's shape
// component is HitZoneShape, a different thing.
enum class HitZone : std::int32_t {
    Body = 0,
    Gut = 1,
    Head = 2,
    Jaw = 3,
    Leg = 4,
    Neck = 5,
    Heart = 6,
    Lungs = 7,
    Spine = 8,
    Brain = 9,
    Antler = 10,
    Tail = 11,
    Ear = 12,
    None = 13,
};

// The member names of an enumeration, indexed by value from 0.
template <class E>
struct EnumNames;

template <>
struct EnumNames<HitZone> {
    static constexpr std::array<std::string_view, 14> names = {
        "Body",  "Gut",   "Head",  "Jaw",  "Leg",    "Neck", "Heart",
        "Lungs", "Spine", "Brain", "Antler", "Tail", "Ear",  "None",
    };
};

// Zone names to zone codes, and how codes are shown and folded. Static only.
class HitZoneNames {
public:
    HitZoneNames() = delete;

    static constexpr int kNoZone = static_cast<int>(HitZone::None);
    // A zone name ending in it may name its stem: "Legs" is Leg.
    static constexpr char kZoneNameSuffix = 's';

    // The member named by the text, case ignored, or by its number; none for an
    // empty text, a name that is not a member or a number outside the members.
    template <class E>
    [[nodiscard]] static std::optional<E> ParseEnum(std::string_view text);
    // As ParseEnum, trying the text without its suffix first.
    template <class E>
    [[nodiscard]] static std::optional<E> ParseZoneName(std::string_view text);
    // The code of a zone name; kNoZone when it names no zone.
    [[nodiscard]] static int ZoneCodeOf(std::string_view name);
    // The member's own name for a code; empty outside the enumeration.
    [[nodiscard]] static std::string NameOf(int code);
    // Codes 6 to 9 show their hit effect only for 8; every other code shows it.
    [[nodiscard]] static bool IsZoneEffectShown(int code);
    // Codes 5 to 9 to their parent zone (Head 2 or Body 0); others unchanged.
    [[nodiscard]] static int NormaliseZone(int code);
    // The actor the mission scene keeps placed for the current mission; null
    // without a session, a scene director, a placed object or an actor on it.
    [[nodiscard]] static AnimalActor* GetMissionObjectActor();
};

template <class E>
std::optional<E> HitZoneNames::ParseEnum(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto& names = EnumNames<E>::names;
    // A member's number names it as well ("0" is the first member).
    if (text.size() <= 3 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::size_t value = 0;
        for (const char c : text) value = value * 10 + static_cast<std::size_t>(c - '0');
        if (value < names.size()) return static_cast<E>(value);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (EqualsIgnoringCase(names[i], text)) return static_cast<E>(i);
    }
    return std::nullopt;
}

template <class E>
std::optional<E> HitZoneNames::ParseZoneName(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.back() == kZoneNameSuffix) {
        if (auto stem = ParseEnum<E>(text.substr(0, text.size() - 1))) return stem;
    }
    return ParseEnum<E>(text);
}

}  // namespace game
