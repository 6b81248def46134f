/*
 * Answers questions about the host device, searches transform hierarchies, draws box gizmos and
 * builds short text stamps. The density depends on the host class, and both are kept in two
 * file-level integers where 0 means not yet computed. Child search and child listing run through
 * recursive helpers that the public methods enter once they have the root. The stamps read the
 * clock, and the device stamp alone goes through the file-name filter, because its date-and-time
 * text holds slashes, colons and spaces.
 */
#include "core/EngineUtils.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/Gizmos.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/iPhone.h"
#include "storage/ConfigKeys.h"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace {

int cachedPlatformClass = 0;
int cachedDpi = 0;

// Works on ASCII only, whatever the locale. Bytes of multi-byte UTF-8 characters pass through
// unchanged, so lowered names stay valid UTF-8.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = LowerAscii(c);
    return lower;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The length test keeps text[i] in range in the loop below; an empty prefix matches any text.
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    return true;
}

int ClassOfGeneration(engine::iPhoneGeneration generation) {
    using engine::iPhoneGeneration;
    switch (generation) {
        case iPhoneGeneration::iPad1Gen: return 4;
        case iPhoneGeneration::iPad2Gen: return 5;
        case iPhoneGeneration::iPad3Gen: return 6;
        case iPhoneGeneration::iPodTouch1Gen:
        case iPhoneGeneration::iPodTouch2Gen:
        case iPhoneGeneration::iPodTouch3Gen: return 7;
        case iPhoneGeneration::iPodTouch4Gen: return 8;
        case iPhoneGeneration::iPhone:
        case iPhoneGeneration::iPhone3G: return 9;
        case iPhoneGeneration::iPhone3GS: return 10;
        case iPhoneGeneration::iPhone4: return 11;
        case iPhoneGeneration::iPhone4S: return 12;
        // A generation without its own case shares class 1, so the result is never 0, which the
        // cache needs as its empty mark.
        default: return 1;
    }
}

// lowerName is read only in the loose mode and must already be lower case. There an empty name
// matches the first child tested, since an empty string is found at position 0.
bool NameMatches(const std::string& childName, std::string_view name, const std::string& lowerName, bool exact) {
    if (exact) return childName == name;
    return LowerAscii(childName).find(lowerName) != std::string::npos;
}

GameObject* SearchChildren(const Transform& parent, std::string_view name, const std::string& lowerName, bool exact,
                           int depth) {
    for (int i = parent.get_childCount() - 1; i >= 0; --i) {
        const Transform* child = parent.GetChild(i);
        GameObject* object = child->get_gameObject();
        // A child is tested before its own subtree, so it wins over a descendant that also
        // matches.
        if (NameMatches(object->get_name(), name, lowerName, exact)) return object;
        if (depth != 1) {
            // The remaining depth counts down to 1, where descent stops: 3 passes 2, then 1. A
            // depth of 0 is handed on unchanged, so it never reaches 1 and the search runs to the
            // leaves.
            GameObject* deeper = SearchChildren(*child, name, lowerName, exact, depth == 0 ? 0 : depth - 1);
            if (deeper != nullptr) return deeper;
        }
    }
    return nullptr;
}

void AppendChildren(const Transform& parent, std::vector<GameObject*>& list) {
    const int count = parent.get_childCount();
    for (int i = 0; i < count; ++i) {
        const Transform* child = parent.GetChild(i);
        list.push_back(child->get_gameObject());
        // The child was added just before its descendants, and one shared list is passed down,
        // which gives the pre-order without merging.
        AppendChildren(*child, list);
    }
}

void AppendTwoDigits(std::string& text, int value) {
    if (value < 10) text += EngineUtils::kStampFill;
    text += std::to_string(value);
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct instead of the static buffer that localtime shares
    // between calls.
    localtime_r(&now, &local);
    return local;
}

// The general date-and-time form of the game's culture (en-US): "3/7/2024 2:05:09 PM".
std::string GeneralDateTime(const std::tm& time) {
    // Hours 0 and 12 both show as 12, told apart by AM and PM; 14 gives 14 % 12 = 2 PM.
    const int hour12 = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", time.tm_mon + 1, time.tm_mday,
                  time.tm_year + 1900, hour12, time.tm_min, time.tm_sec, time.tm_hour < 12 ? "AM" : "PM");
    return text;
}

bool IsSafe(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

// Bytes of the UTF-8 character starting at `lead`, or 1 for a byte that starts none.
std::size_t CharacterLength(std::string_view text, std::size_t lead) {
    const auto byte = static_cast<unsigned char>(text[lead]);
    std::size_t length = 1;
    // C0 and C1 could only start overlong forms and F5 upward lies beyond Unicode's range, so
    // these bytes count as single ones.
    if (byte >= 0xC2 && byte <= 0xDF) length = 2;
    else if (byte >= 0xE0 && byte <= 0xEF) length = 3;
    else if (byte >= 0xF0 && byte <= 0xF4) length = 4;
    // A character cut off by the end of the text counts one byte, which keeps the caller's index
    // within the text.
    if (lead + length > text.size()) return 1;
    // Continuation bytes have the top bits 10. If one is wrong, only the lead byte is consumed and
    // the next byte is judged afresh.
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[lead + i]) & 0xC0) != 0x80) return 1;
    return length;
}

}  // namespace

int EngineUtils::get_PlatformClass() {
    if (cachedPlatformClass == 0) {
        const std::string system = engine::SystemInfo::get_operatingSystem();
        // The desktop texts are tested first; the iPhone generation is asked only when neither
        // prefix fits.
        if (StartsWithIgnoringCase(system, kMacHostPrefix))
            cachedPlatformClass = 2;
        else if (StartsWithIgnoringCase(system, kWindowsHostPrefix))
            cachedPlatformClass = 3;
        else
            cachedPlatformClass = ClassOfGeneration(engine::iPhone::get_generation());
    }
    return cachedPlatformClass;
}

int EngineUtils::get_Dpi() {
    if (cachedDpi == 0) {
        const int platformClass = get_PlatformClass();
        cachedDpi = platformClass == 2 || platformClass == 3 ? kDesktopDpi
                                                             : static_cast<int>(engine::Screen::get_dpi());
    }
    return cachedDpi;
}

int EngineUtils::InchesToPixels(float inches) {
    // Adding 0.5 rounds positive sizes to the nearest pixel: at 190 dpi, 0.33 inches is 62.7, then
    // 63.2, giving 63. A negative size leans toward zero: -0.5 inches is -95, then -94.5, giving
    // -94.
    return static_cast<int>(static_cast<float>(get_Dpi()) * inches + 0.5f);
}

void EngineUtils::ResetCache() {
    // Both go together because the density was derived from the class.
    cachedPlatformClass = 0;
    cachedDpi = 0;
}

GameObject* EngineUtils::FindChildRecursive(const Ref<GameObject>& root, std::string_view name, bool exact,
                                            int depth) {
    const GameObject* object = root.get();
    if (object == nullptr || object->get_transform() == nullptr) return nullptr;
    // The name is lowered once here rather than at each child; an exact search never reads it, so
    // it gets an empty string.
    return SearchChildren(*object->get_transform(), name, exact ? std::string() : LowerAscii(name), exact, depth);
}

std::optional<std::vector<GameObject*>> EngineUtils::GetAllChildren(const Ref<GameObject>& root) {
    const GameObject* object = root.get();
    if (object == nullptr) return std::nullopt;
    std::vector<GameObject*> list;
    AppendChildren(*object->get_transform(), list);
    return list;
}

void EngineUtils::DrawBoxGizmo(bool blackEdges, const Ref<Transform>& transform, const engine::Color& color) {
    DrawBoxGizmo(blackEdges, transform->get_localToWorldMatrix(), color);
}

void EngineUtils::DrawBoxGizmo(bool blackEdges, const engine::Matrix4x4& matrix, const engine::Color& color) {
    using engine::Gizmos;
    using engine::Vector3;
    // Matrix and colour apply to the draw calls that follow, so they are set first; both remain
    // set on return.
    Gizmos::set_matrix(matrix);
    Gizmos::set_color(color);
    Gizmos::DrawCube(Vector3::zero, Vector3::one);
    if (blackEdges) Gizmos::set_color(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    constexpr float h = 0.5f;
    // Corners 0 to 3 go round the -z face and 4 to 7 go round the +z face in the same order, so
    // corner i lies opposite i + 4.
    const Vector3 corners[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                                {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    // Four edges close the -z face, four the +z face, and the last four join each i to i + 4.
    constexpr int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                  {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& edge : edges) Gizmos::DrawLine(corners[edge[0]], corners[edge[1]]);
}

std::string EngineUtils::GetDateStamp() {
    // One clock reading serves all parts, so a stamp can't mix two days around midnight.
    const std::tm now = LocalNow();
    std::string stamp = std::to_string(now.tm_year + 1900);
    stamp += kStampSeparator;
    AppendTwoDigits(stamp, now.tm_mon + 1);
    stamp += kStampSeparator;
    AppendTwoDigits(stamp, now.tm_mday);
    return stamp;
}

std::string EngineUtils::GetTimeStamp() {
    const std::tm now = LocalNow();
    std::string stamp;
    AppendTwoDigits(stamp, now.tm_hour);
    stamp += kStampSeparator;
    AppendTwoDigits(stamp, now.tm_min);
    return stamp;
}

std::string EngineUtils::GetDeviceStamp() {
    // Shifting the clock and then reading it as UTC gives a fixed offset, independent of the
    // device's time zone and daylight saving. At 21:05:09 UTC on 7 March 2024 the text is
    // "3/7/2024 2:05:09 PM", which the filter turns into "3_7_2024_2_05_09_PM".
    const std::time_t shifted = std::time(nullptr) - 7 * 60 * 60;
    std::tm utc{};
    gmtime_r(&shifted, &utc);
    std::string stamp = ConfigKeys::get_AppName();
    stamp += kStampSeparator;
    stamp += engine::SystemInfo::get_deviceName();
    stamp += kStampSeparator;
    stamp += GeneralDateTime(utc);
    return MakeSafeFileName(stamp);
}

std::string EngineUtils::MakeSafeFileName(std::string_view text) {
    std::string safe;
    // The result is never longer than the input, since each step adds one byte and consumes at
    // least one.
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (IsSafe(text[i])) {
            safe += text[i];
            ++i;
        } else {
            safe += '_';
            i += CharacterLength(text, i);
        }
    }
    return safe;
}

}  // namespace game
