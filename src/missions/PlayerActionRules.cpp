/*
 * Decides whether a rule condition, a value kind with a parameter text, holds for something the
 * player did. An action's Evaluate picks the field the kind asks about, and
 * ValueComparator::Compare unboxes it by type and tests it against the text; kinds the action does
 * not answer hold. Actions that carry mission fields share EvaluateMissionFields, which reads the
 * copy made when the action was built. The static senders build an action and hand it with the
 * boxed profile to PlayerActionRouter.
 */
#include "missions/PlayerActionRules.h"

#include <charconv>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/AppRoot.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/WeaponClass.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionSession.h"
#include "services/PlayerActionRouter.h"

namespace game {

namespace {

using NamedValues = std::vector<std::pair<const char*, std::int32_t>>;

const NamedValues& KillTypeNames() {
    // Built once, on the first call. The codes jump from 13 to 98, so a position in the list
    // cannot stand in for a code.
    static const NamedValues names = {{"Body", 0},     {"Head", 1},      {"Heart", 2},  {"Lung", 3},
                                      {"Neck", 4},     {"Spine", 5},     {"Leg", 6},    {"Liver", 7},
                                      {"Stomach", 8},  {"Brain", 9},     {"Tail", 10},  {"Blast", 11},
                                      {"Crush", 12},   {"NoZone", 13},   {"AnyBlast", 98}, {"AnyVital", 99},
                                      {"Any", 100}};
    return names;
}

const NamedValues& CurrencyReasonNames() {
    static const NamedValues names = {{"None", 0},   {"Purchase", 1}, {"Reward", 2},         {"Refund", 3},
                                      {"Gift", 4},   {"Other", 5},    {"Goal", 6},           {"Level", 7},
                                      {"Event", 8},  {"MissionSuccess", 9}, {"MissionFailure", 10}};
    return names;
}

bool ParseNumber(const std::string& text, std::int32_t& value) {
    if (text.empty()) return false;
    const char* begin = text.data();
    // std::from_chars takes a minus sign but no plus, so one plus is stepped over: "+7" gives 7,
    // while "+" alone leaves nothing to parse and fails.
    if (*begin == '+') ++begin;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The number must fill the whole text, so "12" passes and "12x" fails. In the second case
    // value has already become 12, so callers must not rely on it after a false.
    return ec == std::errc() && ptr == end;
}

bool ParseNamed(const NamedValues& names, const std::string& text, std::int32_t& value) {
    for (const auto& [name, code] : names)
        if (text == name) {
            value = code;
            return true;
        }
    // A number is not checked against the names: "50" gives 50 although no entry has that code.
    return ParseNumber(text, value);
}

// Kind names "Kind<n>" for 0 .. last-1 and "Any" for `last`.
bool ParseNumberedKind(std::int32_t last, const std::string& text, std::int32_t& value) {
    if (text == "Any") {
        value = last;
        return true;
    }
    // With a last of 10, "Kind9" gives 9 and "Kind10" is refused, while a bare "10" takes the
    // plain number path below and gives 10. The size test lets "Kind" without a number fall
    // through to that path too, where it fails.
    if (text.size() > 4 && text.compare(0, 4, "Kind") == 0) {
        std::int32_t number = 0;
        if (ParseNumber(text.substr(4), number) && number >= 0 && number < last) {
            value = number;
            return true;
        }
        return false;
    }
    return ParseNumber(text, value);
}

bool ParseWeaponClass(const std::string& text, std::int32_t& value) {
    // The names come from the type registry, not from a table here; if the enumeration is not
    // registered, only numbers parse.
    if (const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(typeid(WeaponClass)))
        for (const auto& member : info->get_Members())
            if (member.name == text) {
                value = static_cast<std::int32_t>(member.value);
                return true;
            }
    return ParseNumber(text, value);
}

template <class T>
T Unbox(const std::any& value) {
    if (!value.has_value()) throw engine::NullReferenceException("rule value missing");
    // The stored type must be exactly T, as std::any converts nothing. A boxed enumeration value
    // would throw where its std::int32_t code is expected.
    if (value.type() != typeid(T)) throw engine::InvalidCastException("rule value of another type");
    return std::any_cast<T>(value);
}

std::string UnboxText(const std::any& value) {
    // A missing text counts as an empty one instead of throwing, so it matches an empty parameter.
    if (!value.has_value()) return std::string();
    return Unbox<std::string>(value);
}

}  // namespace

bool ValueComparator::TryParseEnum(std::int32_t valueKind, const std::string& parameter, std::int32_t& value) {
    switch (static_cast<RuleValueKind>(valueKind)) {
        case RuleValueKind::KillType: return ParseNamed(KillTypeNames(), parameter, value);
        case RuleValueKind::CurrencyReason: return ParseNamed(CurrencyReasonNames(), parameter, value);
        case RuleValueKind::LocationKind: return ParseNumberedKind(kAnyLocationKind, parameter, value);
        case RuleValueKind::MissionKind: return ParseNumberedKind(kAnyMissionKind, parameter, value);
        case RuleValueKind::WeaponClass: return ParseWeaponClass(parameter, value);
        // Kinds without named values are refused and leave value untouched; Compare asks only for
        // the five kinds above.
        default: return false;
    }
}

std::string ValueComparator::GetVictimKindName(std::int32_t kind) { return "Kind" + std::to_string(kind); }

bool ValueComparator::Compare(std::int32_t valueKind, const std::string& parameter, const std::any& value) {
    // Decided before the value is looked at, so a kind outside 1 to 21 holds even with a missing
    // value and cannot throw.
    if (valueKind < 1 || valueKind > 21) return true;
    switch (static_cast<RuleValueKind>(valueKind)) {
        case RuleValueKind::VictimId:
        case RuleValueKind::VictimKind:
        case RuleValueKind::ActionText:
        case RuleValueKind::CurrencyId:
        case RuleValueKind::MissionId:
        case RuleValueKind::LocationSceneName:
        case RuleValueKind::VictimSecondText:
        case RuleValueKind::WeaponId: return UnboxText(value) == parameter;
        case RuleValueKind::VictimIsKind4:
        case RuleValueKind::Unanswered:
        case RuleValueKind::MissionSucceeded:
        case RuleValueKind::QuickSuccession:
        case RuleValueKind::HitFlag1:
        case RuleValueKind::HitFlag2:
        // The parameter is not read for these kinds, so a condition can ask only for true.
        case RuleValueKind::HitFlag3: return Unbox<bool>(value);
        case RuleValueKind::TargetsKilled: {
            std::int32_t least = 0;
            // The reset matters: "5x" writes 5 before the parse is refused, and the threshold must
            // then be 0, not 5. With a parameter of "3", a count of 3 holds and 2 does not.
            if (!ParseNumber(parameter, least)) least = 0;
            return Unbox<std::int32_t>(value) >= least;
        }
        case RuleValueKind::KillType:
        case RuleValueKind::CurrencyReason:
        case RuleValueKind::LocationKind:
        case RuleValueKind::MissionKind:
        case RuleValueKind::WeaponClass: {
            // Unboxed before the parameter is parsed, so a value of the wrong type throws whatever
            // the parameter says.
            const std::int32_t actual = Unbox<std::int32_t>(value);
            std::int32_t wanted = 0;
            // Plain equality, for the catch-all codes too: "Any" as a kill type parses to 100 and
            // holds for an actual value of 100, not for 1.
            if (TryParseEnum(valueKind, parameter, wanted)) return actual == wanted;
            // Reached when the text is neither a known name nor a number. A mission kind condition
            // with an empty parameter, for example, holds only for an actual 13.
            switch (static_cast<RuleValueKind>(valueKind)) {
                case RuleValueKind::KillType: return actual == kAnyKillType;
                case RuleValueKind::CurrencyReason: return actual == kDefaultCurrencyReason;
                case RuleValueKind::LocationKind: return actual == kAnyLocationKind;
                case RuleValueKind::MissionKind: return actual == kAnyMissionKind;
                default: return actual == kNoWeaponClass;
            }
        }
    }
    return true;
}

void MissionRuleFields::FillFromRunningMission() {
    // Without an application root or a session the fields keep what they had, which for a fresh
    // struct is kinds 10 and 13 and empty texts.
    if (!AppRoot::get_Exists()) return;
    const MissionSession* session = AppRoot::get_Instance()->get_MissionSession();
    if (session == nullptr) return;
    locationSceneName = session->get_LocationSceneName();
    missionId = session->get_CurrentMissionId();
    // The location and mission id are already set here, so a session without a definition changes
    // just those two.
    if (const MissionDefinition* definition = session->get_CurrentDefinition()) {
        locationKind = definition->GetLocationKind();
        missionKind = definition->get_Kind();
    }
}

namespace {

// The mission fields' answers; nullopt for other kinds.
std::optional<bool> EvaluateMissionFields(const MissionRuleFields& fields, std::int32_t valueKind,
                                          const std::string& parameter) {
    switch (static_cast<RuleValueKind>(valueKind)) {
        case RuleValueKind::LocationKind: return ValueComparator::Compare(valueKind, parameter, fields.locationKind);
        case RuleValueKind::MissionId: return ValueComparator::Compare(valueKind, parameter, fields.missionId);
        case RuleValueKind::MissionKind: return ValueComparator::Compare(valueKind, parameter, fields.missionKind);
        case RuleValueKind::LocationSceneName:
            return ValueComparator::Compare(valueKind, parameter, fields.locationSceneName);
        // Kept apart from false, which is a real answer: on nullopt the callers go on to their own
        // fields or let the condition hold.
        default: return std::nullopt;
    }
}

}  // namespace

bool KillRuleContext::Evaluate(std::int32_t valueKind, const std::string& parameter) const {
    if (const std::optional<bool> answer = EvaluateMissionFields(mission, valueKind, parameter)) return *answer;
    const auto compare = [&](const std::any& value) { return ValueComparator::Compare(valueKind, parameter, value); };
    switch (static_cast<RuleValueKind>(valueKind)) {
        case RuleValueKind::VictimId: return compare(victimId);
        // Compared as text: kind 3 becomes "Kind3", so a parameter of "3" does not match.
        case RuleValueKind::VictimKind: return compare(ValueComparator::GetVictimKindName(victimKind));
        case RuleValueKind::VictimIsKind4: return compare(victimIsKind4);
        case RuleValueKind::KillType: return compare(killType);
        case RuleValueKind::VictimSecondText: return compare(victimSecondText);
        case RuleValueKind::QuickSuccession: return compare(quickSuccession);
        // Without a weapon both weapon conditions fail instead of holding, and the test also keeps
        // the null pointer from being followed.
        case RuleValueKind::WeaponId: return weapon != nullptr && compare(weapon->get_Id());
        case RuleValueKind::WeaponClass: return weapon != nullptr && compare(weapon->get_Class());
        case RuleValueKind::HitFlag1: return compare(hitFlag1);
        case RuleValueKind::HitFlag2: return compare(hitFlag2);
        case RuleValueKind::HitFlag3: return compare(hitFlag3);
        default: return true;
    }
}

bool GoalCompletedRuleContext::Evaluate(std::int32_t valueKind, const std::string& parameter) const {
    if (valueKind == static_cast<std::int32_t>(RuleValueKind::ActionText))
        return ValueComparator::Compare(valueKind, parameter, groupId);
    return EvaluateMissionFields(mission, valueKind, parameter).value_or(true);
}

bool MissionRuleContext::Evaluate(std::int32_t valueKind, const std::string& parameter) const {
    if (const std::optional<bool> answer = EvaluateMissionFields(mission, valueKind, parameter)) return *answer;
    switch (static_cast<RuleValueKind>(valueKind)) {
        case RuleValueKind::MissionSucceeded: return ValueComparator::Compare(valueKind, parameter, succeeded);
        case RuleValueKind::TargetsKilled: return ValueComparator::Compare(valueKind, parameter, targetsKilled);
        default: return true;
    }
}

// The id is copied beside the pointer. A null definition leaves it empty, and get_Definition then
// has nothing to look up and stays null.
MissionDefinitionRuleContext::MissionDefinitionRuleContext(const MissionDefinition* definition)
    : definition(definition), missionId(definition != nullptr ? definition->get_Id() : std::string()) {}

const MissionDefinition* MissionDefinitionRuleContext::get_Definition() const {
    // Looked up on first need and kept in the mutable pointer, which is why a const method can
    // store it. A lookup that finds nothing is not remembered, so the next call tries again.
    if (definition == nullptr && !missionId.empty() && GameDatabase::get_Exists())
        definition = GameDatabase::get_Instance().GetMission(missionId);
    return definition;
}

bool MissionDefinitionRuleContext::Evaluate(std::int32_t valueKind, const std::string& parameter) const {
    if (valueKind != static_cast<std::int32_t>(RuleValueKind::MissionId)) return true;
    const MissionDefinition* found = get_Definition();
    // A mission that is not found compares as an empty text, not as the id the action was built
    // with, so only an empty parameter holds.
    return ValueComparator::Compare(valueKind, parameter, found != nullptr ? found->GetId() : std::string());
}

bool CurrencyEarnedRuleContext::Evaluate(std::int32_t valueKind, const std::string& parameter) const {
    switch (static_cast<RuleValueKind>(valueKind)) {
        case RuleValueKind::CurrencyId: return ValueComparator::Compare(valueKind, parameter, currencyId);
        case RuleValueKind::CurrencyReason: return ValueComparator::Compare(valueKind, parameter, reason);
        default: return true;
    }
}

bool CurrencySpentRuleContext::Evaluate(std::int32_t valueKind, const std::string& parameter) const {
    // A condition on the currency reason holds here as well, since spending carries no reason.
    if (valueKind != static_cast<std::int32_t>(RuleValueKind::CurrencyId)) return true;
    return ValueComparator::Compare(valueKind, parameter, currencyId);
}

bool LocationRuleContext::Evaluate(std::int32_t valueKind, const std::string& parameter) const {
    if (valueKind != static_cast<std::int32_t>(RuleValueKind::LocationSceneName)) return true;
    return ValueComparator::Compare(valueKind, parameter, locationSceneName);
}

void MissionRuleContext::DispatchSucceeded(const MissionDefinition& definition, PlayerProfile* profile) {
    // The constructor first copies the running mission. The three fields below replace its kinds
    // and id, but the scene name stays the running session's and the targets killed stay 0.
    MissionRuleContext context;
    context.mission.locationKind = definition.GetLocationKind();
    context.mission.missionId = definition.get_Id();
    context.mission.missionKind = definition.get_Kind();
    context.succeeded = true;
    // The profile is boxed as a PlayerProfile pointer, so a receiver must cast to exactly that
    // type. A null profile still makes a box that has a value.
    PlayerActionRouter::Dispatch(context, std::any(profile));
}

bool ConsumableUsedAction::Evaluate(std::int32_t valueKind, const std::string& parameter) const {
    return EvaluateMissionFields(mission, valueKind, parameter).value_or(true);
}

bool ConsumableUsedAction::Report(const std::string& itemId, PlayerProfile* profile) {
    if (profile == nullptr) return false;
    // The action is a temporary that ends with this statement, so whatever receives it must not
    // keep a reference to it.
    PlayerActionRouter::Dispatch(ConsumableUsedAction(itemId), std::any(profile));
    return true;
}

}  // namespace game
