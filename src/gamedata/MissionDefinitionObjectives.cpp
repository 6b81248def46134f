// The objective slots of MissionDefinition: code tables, slot accessors, the
// amount comparison and the objective texts.

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "app/AppRoot.h"
#include "core/CompositeFormat.h"
#include "engine/Mathf.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionSession.h"
#include "store/UiHelpers.h"
#include "weapons/GameHelpers.h"

namespace game {
namespace {

// Turns the four objective slots of a mission into codes, kinds, categories, numbers and localized
// text. Every reader goes through Slot, which maps a slot number to its numbered members, and the
// fixed tables below derive a category and a kind from the slot's code. GetObjectiveText builds a
// localization key and its argument list side by side, so each fragment added to the key has to
// agree with the arguments pushed with it. Empty text is the result whenever a needed part can't
// be resolved.
constexpr std::int32_t kCodedCategoryCount = 80;

// Codes 1 to 80 cycle through these categories; codes 81 to 91 have none.
constexpr std::array<std::int32_t, 8> kCategoryCycle = {1, 4, 3, 2, 5, 6, 7, 8};
// Codes 1 to 80 take these kinds in blocks of eight.
constexpr std::array<std::int32_t, 10> kKindBlocks = {1, 2, 3, 4, 5, 6, 7, 8, 10, 12};
// The kinds of codes 81 to 91.
constexpr std::array<std::int32_t, 11> kTrailingKinds = {1, 2, 3, 4, 5, 0, 0, 0, 10, 11, 12};

// These three codes choose their own text branch in GetObjectiveText and skip the rules by kind,
// although the tables give them the kinds 11, 5 and 10.
constexpr std::int32_t kWeaponCode = 90;
constexpr std::int32_t kItemCodeA = 85;
constexpr std::int32_t kItemCodeB = 89;
constexpr std::int32_t kAmountKind = 12;

// Changes only the bytes A to Z, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through unchanged.
std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// An invariant number: optional surrounding white space and sign; finite values only.
std::optional<float> ParseNumber(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text: " +2.5 " gives 2.5, but "2.5x" gives nothing.
    // from_chars also reads "inf" and "nan", hence the finite check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FormatNumber(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // such as "25" or "12.5".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

// code tables

std::int32_t MissionDefinition::GetObjectiveCategory(std::int32_t code) {
    if (code < 1 || code > kCodedCategoryCount) return 0;
    // Code 12 gives (12 - 1) % 8 = 3, which is category 2.
    return kCategoryCycle[static_cast<std::size_t>((code - 1) % 8)];
}

std::int32_t MissionDefinition::GetObjectiveKind(std::int32_t code) {
    if (code < 1 || code > kObjectiveCodeCount) return 0;
    if (code <= kCodedCategoryCount) return kKindBlocks[static_cast<std::size_t>((code - 1) / 8)];
    // Code 89 gives index 8, kind 10. The table has eleven entries, so kObjectiveCodeCount must
    // not go beyond 91.
    return kTrailingKinds[static_cast<std::size_t>(code - kCodedCategoryCount - 1)];
}

// slots

std::optional<MissionDefinition::ObjectiveSlot> MissionDefinition::Slot(std::int32_t slot) const {
    // The loops below dereference the result unchecked, so each index under kObjectiveSlotCount
    // needs a case here, with a matching one in SetObjective.
    switch (slot) {
        case 0: return ObjectiveSlot{objectiveCode1, objectiveValue1, objectiveMode1};
        case 1: return ObjectiveSlot{objectiveCode2, objectiveValue2, objectiveMode2};
        case 2: return ObjectiveSlot{objectiveCode3, objectiveValue3, objectiveMode3};
        case 3: return ObjectiveSlot{objectiveCode4, objectiveValue4, objectiveMode4};
        default: return std::nullopt;
    }
}

void MissionDefinition::SetObjective(std::int32_t slot, std::int32_t code, std::string valueText, std::int32_t mode) {
    const auto set = [&](std::int32_t& c, std::string& v, std::int32_t& m) {
        c = code;
        // Moving out of the captured parameter is fine because at most one case runs per call. A
        // slot outside 0 to 3 changes nothing.
        v = std::move(valueText);
        m = mode;
    };
    switch (slot) {
        case 0: set(objectiveCode1, objectiveValue1, objectiveMode1); break;
        case 1: set(objectiveCode2, objectiveValue2, objectiveMode2); break;
        case 2: set(objectiveCode3, objectiveValue3, objectiveMode3); break;
        case 3: set(objectiveCode4, objectiveValue4, objectiveMode4); break;
        default: break;
    }
}

std::int32_t MissionDefinition::FindObjectiveCategory() const {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kObjectiveSlotCount); ++i) {
        const ObjectiveSlot slot = *Slot(i);
        // The first slot with mode 2 and a code from 1 to 80 decides; later matches are ignored.
        if (slot.mode == 2 && slot.code >= 1 && slot.code <= kCodedCategoryCount) return GetObjectiveCategory(slot.code);
    }
    return 0;
}

std::int32_t MissionDefinition::GetObjectiveCode(std::int32_t slot) const {
    const auto found = Slot(slot);
    return found ? found->code : 0;
}

std::int32_t MissionDefinition::GetObjectiveMode(std::int32_t slot) const {
    const auto found = Slot(slot);
    return found ? found->mode : 0;
}

std::string MissionDefinition::GetObjectiveValueText(std::int32_t slot) const {
    const auto found = Slot(slot);
    return found ? found->valueText : std::string();
}

// Gives 0 for a bad slot and for text that isn't a number; use TryGetObjectiveValue to tell these
// from a real zero.
float MissionDefinition::GetObjectiveValue(std::int32_t slot) const {
    const auto found = Slot(slot);
    return found ? ParseNumber(found->valueText).value_or(0.0f) : 0.0f;
}

std::optional<float> MissionDefinition::TryGetObjectiveValue(std::int32_t slot) const {
    const auto found = Slot(slot);
    return found ? ParseNumber(found->valueText) : std::nullopt;
}

// The search ends at the first slot with this code, even if its text doesn't parse and the result
// is 0.
float MissionDefinition::GetObjectiveValueForCode(std::int32_t code) const {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kObjectiveSlotCount); ++i)
        if (Slot(i)->code == code) return GetObjectiveValue(i);
    return 0.0f;
}

// Takes the first slot of kind 12, that is codes 73 to 80 and 91, even when its amount is 0.
float MissionDefinition::GetObjectiveAmount() const {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kObjectiveSlotCount); ++i)
        if (GetObjectiveKind(Slot(i)->code) == kAmountKind) return GetObjectiveValue(i);
    return 0.0f;
}

std::int32_t MissionDefinition::CompareObjectiveAmounts(const MissionDefinition& a, const MissionDefinition& b) {
    float amountA = 0.0f;
    float amountB = 0.0f;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kObjectiveSlotCount); ++i) {
        // Unlike GetObjectiveAmount, this passes over zero amounts: with kind 12 slots holding "0"
        // and then "5", the amount compared is 5.
        if (amountA == 0.0f && GetObjectiveKind(a.GetObjectiveCode(i)) == kAmountKind) amountA = a.GetObjectiveValue(i);
        if (amountB == 0.0f && GetObjectiveKind(b.GetObjectiveCode(i)) == kAmountKind) amountB = b.GetObjectiveValue(i);
    }
    // ParseNumber lets no NaN through, so the order is consistent; a mission without an amount
    // compares as 0.
    return amountA < amountB ? -1 : amountA > amountB ? 1 : 0;
}

// texts

std::string MissionDefinition::GetObjectiveKindLabel(std::int32_t kind) {
    if (!((kind >= 1 && kind <= 8) || kind == kAmountKind)) return std::string();
    return UiHelpers::Localize(kKindLabelKeyPrefix + std::to_string(kind));
}

std::string MissionDefinition::GetStatCategoryLabel(std::int32_t category) {
    if (category < 1 || category > 8) return std::string();
    return UiHelpers::Localize(kStatCategoryKeyPrefix + std::to_string(category));
}

std::string MissionDefinition::GetItemText(const std::string& valueText) {
    // The text under the suffixed key wins and keeps its case; only the fallback is put in lower
    // case.
    std::string text = UiHelpers::GetText(kItemTextPrefix + valueText + kItemTextSuffix);
    if (!text.empty()) return text;
    return ToLowerAscii(UiHelpers::Localize(kItemTextPrefix + valueText));
}

std::optional<float> MissionDefinition::GetShownObjectiveNumber(std::int32_t kind, float value) {
    float permille = 0.0f;
    if (kind == 4) {
        // The shown share is (1 - value) squared: 0.5 gives missed 5, then 25 / 100 = 0.25, 250
        // permille and 25 percent.
        const float missed = (1.0f - engine::Mathf::Clamp01(value)) * 10.0f;
        permille = engine::Mathf::Clamp01(missed * missed / 100.0f) * 1000.0f;
    } else if (kind == 6) {
        permille = value * 1000.0f;
    } else {
        return std::nullopt;
    }
    // Rounding the permille before dividing leaves one decimal, so 0.1234 of kind 6 becomes 123
    // and then 12.3.
    return engine::Mathf::Round(permille) / 10.0f;
}

std::string MissionDefinition::GetObjectiveText(std::int32_t slot) const {
    const MissionSession* session = AppRoot::FindMissionSession();
    if (session == nullptr) return GetObjectiveText(slot, nullptr);
    // The local copy must outlive the call below, which receives its address.
    const std::string sceneName = session->get_LocationSceneName();
    return GetObjectiveText(slot, &sceneName);
}

std::string MissionDefinition::GetObjectiveText(std::int32_t slot, const std::string* sessionSceneName) const {
    const auto found = Slot(slot);
    if (!found || (found->mode != 1 && found->mode != 2)) return std::string();
    const std::int32_t code = found->code;
    const std::string& value = found->valueText;

    // Without a scene name these defaults stay, and the location arguments are built from group 0
    // and number 0.
    std::int32_t group = 0;
    std::int32_t indexInGroup = -1;
    if (sessionSceneName != nullptr) {
        const LocationDefinition* locationDefinition =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().FindLocation(*sessionSceneName) : nullptr;
        // A given scene that can't be resolved empties the text even when the location isn't going
        // to be shown.
        if (locationDefinition == nullptr) return std::string();
        group = locationDefinition->get_Group();
        indexInGroup = locationDefinition->GetIndexInGroup(GameDatabase::get_Instance());
    }

    std::string key = found->mode == 1 ? kObjectiveKeyPrefixMode1 : kObjectiveKeyPrefixMode2;
    std::vector<FormatArg> args;
    bool kindRules = false;
    if (code == kWeaponCode) {
        const WeaponDefinition* weapon =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetWeaponDefinition(value) : nullptr;
        if (weapon == nullptr) return std::string();
        key += kWeaponFragment;
        args.emplace_back(weapon->GetDisplayName());
    } else if (code == kItemCodeA || code == kItemCodeB) {
        // The item text is the only argument here, so the value isn't added again by the kind 10
        // rule below.
        key += kItemFragment;
        args.emplace_back(GetItemText(value));
    } else if (code >= 1 && code <= kCodedCategoryCount) {
        key += kCategoryFragment;
        std::string label = ToLowerAscii(GetStatCategoryLabel(GetObjectiveCategory(code)));
        if (label.empty()) return std::string();
        args.emplace_back(std::move(label));
        kindRules = true;
    } else {
        key += kGenericFragment;
        kindRules = true;
    }

    if (kindRules) {
        const std::int32_t kind = GetObjectiveKind(code);
        const std::string kindLabel = ToLowerAscii(GetObjectiveKindLabel(kind));
        if (kind == 4 || kind == 6) {
            const std::optional<float> number = ParseNumber(value);
            // Kinds 4 and 6 need a number to convert, so unreadable text drops the whole objective
            // text.
            if (!number) return std::string();
            key += kNumberFragment;
            // The dereference holds because GetShownObjectiveNumber returns a value for both kinds
            // admitted here.
            args.emplace_back(FormatNumber(*GetShownObjectiveNumber(kind, *number)) + kPercentSuffix);
            args.emplace_back(kindLabel);
        } else if (kind == 5) {
            // Kind 5 adds neither a value nor a label to the arguments.
            key += kKind5Fragment;
        } else if (kind == 10) {
            key += kItemFragment;
            args.emplace_back(GetItemText(value));
        } else {
            key += kNumberFragment;
            // The value is shown as written, without parsing. The label is added even when empty,
            // as for kind 0, which keeps the argument count fixed.
            args.emplace_back(value);
            args.emplace_back(kindLabel);
            if (kind == 7) key += kKind7Fragment;
            if (kind == 8) key += value == kKind8YesValue ? kKind8YesFragment : kKind8NoFragment;
        }
    }

    // Location arguments go in front and shift the rest by two: for code 1 the order becomes
    // group, number, category label, value, kind label. Strings under keys with the location
    // fragment must count their placeholders that way.
    if (code != kWeaponCode && showLocationInObjectives) {
        key += kLocationFragment;
        std::vector<FormatArg> located;
        located.emplace_back(ToLowerAscii(GameHelpers::LocalizeEnum(std::to_string(group))));
        // The index counts from zero and is shown from one; the default -1 comes out as 0.
        located.emplace_back(indexInGroup + 1);
        for (FormatArg& arg : args) located.push_back(std::move(arg));
        args = std::move(located);
    }
    return CompositeFormat::Format(UiHelpers::Localize(key), args);
}

}  // namespace game
