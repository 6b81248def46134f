/*
 * Checks a profile's "services" JSON against a table of rules and repairs it in place, so that the
 * known keys left in it hold values of the kind and range the table asks for. Check hands the
 * whole object to Visit, with the table as one large record. Visit asks Accepts, which calls Visit
 * again for the members of a record, map or list. A refused value is logged, then either
 * overwritten with the rule's fallback or reported to its parent, which drops it. The table is
 * built once and only read afterwards.
 */
#include "platform/DeviceServiceSettings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Debug.h"

namespace platform {

namespace {

using nlohmann::json;

// Doubles, because a Rule keeps its bounds as double for whole and fractional numbers alike.
constexpr double kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr double kUInt32Max = std::numeric_limits<std::uint32_t>::max();

// Decides which parts of a Rule count: Choice reads choices, Whole and Number read min and max,
// Record reads fields, MapOf and ListOf read element. A new kind needs a case in both Accepts and
// Describe; without one in Accepts, every value of that kind is refused.
enum class Kind { Any, Flag, Text, Choice, Whole, Number, Price, Record, MapOf, ListOf };

// Declared ahead because the two types contain each other: a Rule lists Fields and a Field holds a
// Rule.
struct Field;

// What a key holds. A bad value becomes `fallback`; with a null fallback it is
// removed, and `instead` says what its reader then uses.
struct Rule {
    Kind kind = Kind::Any;
    // Only JSON null asks for removal. false, 0 and 0.0 are real fallbacks and replace the bad
    // value.
    json fallback;
    std::string instead;
    // Both bounds are inclusive, and stay unused for kinds other than Whole and Number.
    double min = 0.0;
    double max = 0.0;
    std::vector<std::string> choices;
    std::vector<Field> fields;
    // A pointer, since a Rule cannot contain itself by value. Copies of a Rule share the element,
    // which is const so that none can alter it for the others.
    std::shared_ptr<const Rule> element;
};

struct Field {
    std::string key;
    Rule rule;
};

// Accepted whatever it holds, so the values under "achievements" and "notificationValues" pass
// through unchecked.
Rule Any() { return {}; }

// Takes JSON true or false alone; 1 or "true" is refused and becomes the fallback.
Rule Flag(bool fallback) {
    Rule rule;
    rule.kind = Kind::Flag;
    rule.fallback = fallback;
    return rule;
}

// Has no fallback, so a value that is not a string is removed. The argument is wording for the
// warning and never ends up in the JSON.
Rule Text(std::string instead) {
    Rule rule;
    rule.kind = Kind::Text;
    rule.instead = std::move(instead);
    return rule;
}

// The fallback is not compared with the choices, so the table has to name one of them.
Rule Choice(std::vector<std::string> choices, const std::string& fallback) {
    Rule rule;
    rule.kind = Kind::Choice;
    rule.choices = std::move(choices);
    rule.fallback = fallback;
    return rule;
}

// The fallback is JSON so that a caller can pass nullptr, as "port" does: a port of 70000 is then
// removed and the warning quotes `instead`. With any other fallback `instead` goes unused.
Rule Whole(double min, double max, json fallback, std::string instead = {}) {
    Rule rule;
    rule.kind = Kind::Whole;
    rule.min = min;
    rule.max = max;
    rule.fallback = std::move(fallback);
    rule.instead = std::move(instead);
    return rule;
}

Rule Number(double min, double max, double fallback) {
    Rule rule;
    rule.kind = Kind::Number;
    rule.min = min;
    rule.max = max;
    rule.fallback = fallback;
    return rule;
}

// Carries no bounds; Accepts itself requires a finite number of at least 0.
Rule Price() {
    Rule rule;
    rule.kind = Kind::Price;
    rule.fallback = 0.0;
    return rule;
}

// Without a fallback, something that is not an object is removed whole. Bad members inside an
// object do not cost the record itself.
Rule Record(std::vector<Field> fields, std::string instead = "none") {
    Rule rule;
    rule.kind = Kind::Record;
    rule.fields = std::move(fields);
    rule.instead = std::move(instead);
    return rule;
}

// The kind must be MapOf or ListOf: for these Accepts dereferences the element without testing it,
// and this is where it gets set.
Rule Container(Kind kind, Rule element, std::string instead) {
    Rule rule;
    rule.kind = kind;
    rule.element = std::make_shared<const Rule>(std::move(element));
    rule.instead = std::move(instead);
    return rule;
}

Rule MapOf(Rule element, std::string instead) { return Container(Kind::MapOf, std::move(element), std::move(instead)); }

Rule ListOf(Rule element, std::string instead) { return Container(Kind::ListOf, std::move(element), std::move(instead)); }

// The sections by name, each read as a record. Keep in step with the stand-ins' readers.
const Rule& Sections() {
    const std::string defaultTimeServer = "the default time server";
    // Built on the first call and kept for the life of the process, so the reference returned
    // stays valid.
    static const Rule sections = Record({
        {"audio", Record({{"otherAudioPlaying", Flag(false)}, {"outputVolume", Number(0.0, 1.0, 1.0)}})},
        {"cloud", Record({{"account", Flag(true)}, {"containers", ListOf(Text("none"), "none")}})},
        {"cloudAnalytics", Record({{"identityId", Text("a new identity")},
                                   {"identityFails", Flag(false)},
                                   {"expiredToken", Flag(false)},
                                   {"refreshedIdentityId", Text("the identity stays")},
                                   {"submitFailures", Whole(0, kInt32Max, 0)},
                                   {"submitDelayMs", Whole(0, kInt32Max, 0)}})},
        {"contentPlacement", Record({{"available", Flag(true)},
                                     {"notificationValues", MapOf(Any(), "none")},
                                     {"content", ListOf(Text("nothing"), "no answers")}})},
        {"contentServer", Record({{"root", Text("no content server")}, {"folder", Text("no folder")}})},
        {"gameCentre", Record({{"localUser", Flag(true)},
                               {"signsIn", Flag(true)},
                               {"reportResult", Choice({"success", "failure"}, "success")},
                               {"achievements", MapOf(Any(), "none")}})},
        {"geolocationService", Record({{"root", Text("no geolocation service")}, {"folder", Text("no folder")}})},
        {"interstitialAds", Record({{"units", MapOf(Choice({"fill", "fail", "never"}, "fail"), "none")}})},
        {"keychain", Record({{"key", Text("no key (the items stay in memory)")}})},
        {"offerWall", Record({{"available", Flag(true)},
                              {"coinsPerRequest", Number(0.0, kUInt32Max, 0.0)},
                              {"closeOnLaunch", Flag(true)}})},
        {"pushService", Record({{"root", Text("no push service")}})},
        {"reachability", Record({{"lookUpHosts", Flag(false)}})},
        {"remoteNotifications", Record({{"deviceToken", Text("no token")}, {"registrationError", Text("none")}})},
        {"store", Record({{"canMakePayments", Flag(true)},
                          {"requestError", Text("none")},
                          {"products", ListOf(Record({{"id", Text("none")},
                                                      {"title", Text("\"\"")},
                                                      {"description", Text("\"\"")},
                                                      {"price", Price()},
                                                      {"currencyCode", Text("\"\"")},
                                                      {"currencySymbol", Text("\"\"")},
                                                      {"locale", Text("\"\"")},
                                                      {"country", Text("\"\"")},
                                                      {"outcome", Choice({"succeed", "fail", "cancel", "deferred"},
                                                                         "succeed")},
                                                      {"errorCode", Whole(kInt32Min, kInt32Max, 0)},
                                                      {"errorMessage", Text("\"\"")},
                                                      {"restorable", Flag(false)}},
                                                     "nothing"),
                                              "none")}})},
        {"supportDesk", Record({{"available", Flag(true)}, {"notificationCount", Whole(kInt32Min, kInt32Max, 0)}})},
        {"telephony", Record({{"carrier", Text("no carrier")}})},
        {"timeServer", Record({{"host", Text(defaultTimeServer)},
                               {"port", Whole(1, 65535, nullptr, defaultTimeServer)},
                               {"standIn", Text("no stand-in")}})},
        {"twitter", Record({{"canTweet", Flag(true)},
                            {"composerResult", Choice({"done", "cancelled"}, "done")},
                            {"accountAccess", Flag(true)},
                            {"hasAccount", Flag(true)},
                            {"userName", Text("\"\"")},
                            {"httpStatus", Whole(100, 599, 200)}})},
        {"videoAds", Record({{"zones", MapOf(Record({{"video", Flag(false)},
                                                     {"rewarded", Flag(false)},
                                                     {"amount", Whole(0, kInt32Max, 0)},
                                                     {"rewardName", Text("\"\"")},
                                                     {"result", Choice({"success", "failure", "none"}, "success")}},
                                                    "no video"),
                                             "none")}})},
    });
    return sections;
}

// Prints whole figures without a fraction or exponent: 4294967295 stays as it is, where %g alone
// would give 4.29497e+09. Below 1e15 the cast to 64 bits cannot overflow.
std::string Figure(double value) {
    if (std::trunc(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<std::int64_t>(value));
    char text[32];
    // %g keeps six significant digits, which fits the buffer for any double.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Supplies the words after "is not" in the warning that Visit writes.
std::string Describe(const Rule& rule) {
    switch (rule.kind) {
        case Kind::Flag: return "true or false";
        case Kind::Text: return "a text";
        case Kind::Choice: {
            std::string list;
            // Joins the quoted choices with commas and a last "or": fill, fail and never give
            // "fill", "fail" or "never".
            for (std::size_t i = 0; i < rule.choices.size(); ++i)
                list += (i == 0 ? "" : i + 1 == rule.choices.size() ? " or " : ", ") + json(rule.choices[i]).dump();
            return list;
        }
        case Kind::Whole: return "a whole number from " + Figure(rule.min) + " to " + Figure(rule.max);
        case Kind::Number: return "a number from " + Figure(rule.min) + " to " + Figure(rule.max);
        case Kind::Price: return "a price (a number of at least 0, or one as text)";
        case Kind::Record:
        case Kind::MapOf: return "an object";
        case Kind::ListOf: return "a list";
        case Kind::Any: break;
    }
    return "a value";
}

// The value as the file gives it, shortened when long.
std::string Shown(const json& value) {
    // Lengths are in bytes: 60 are shown in full, while 61 or more become the first 57 and three
    // dots.
    std::string text = value.dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

class Checker {
public:
    explicit Checker(const std::string& source) : source(source) {}

    // False when the value is to be removed from its parent.
    bool Visit(json& value, const Rule& rule, const std::string& name) const {
        // Accepts changes a value only when it is about to accept it, so the warning below still
        // shows what the file gave.
        if (Accepts(value, rule, name)) return true;
        const std::string instead = rule.fallback.is_null() ? rule.instead : rule.fallback.dump();
        engine::Debug::LogWarning("device profile '" + source + "': " + name + " " + Shown(value) + " is not " +
                                  Describe(rule) + "; " + instead + " is used instead");
        // Nothing is erased here, because only the parent can take the value out; the caller must
        // act on the false.
        if (rule.fallback.is_null()) return false;
        // The fallback is not checked again, so the table is responsible for its kind and range.
        value = rule.fallback;
        return true;
    }

private:
    // Whether the value is of the rule's kind (normalising it where the kind allows);
    // records, maps and lists are checked member by member.
    bool Accepts(json& value, const Rule& rule, const std::string& name) const {
        switch (rule.kind) {
            case Kind::Any: return true;
            case Kind::Flag: return value.is_boolean();
            case Kind::Text: return value.is_string();
            case Kind::Choice:
                if (!value.is_string()) return false;
                for (const std::string& choice : rule.choices)
                    if (value.get_ref<const std::string&>() == choice) return true;
                return false;
            case Kind::Whole: {
                if (!value.is_number()) return false;
                // The test that follows is a negated "inside the range", so a NaN, which fails
                // both comparisons, would be refused too.
                const double number = value.get<double>();
                // The ranges are of 32-bit values, which a double holds exactly.
                if (!(number >= rule.min && number <= rule.max) || std::trunc(number) != number) return false;
                // Comes after the range check, so the cast cannot overflow. Integers are left as
                // they are.
                if (value.is_number_float()) value = static_cast<std::int64_t>(number);
                return true;
            }
            // Leaves the value as written, so an integer 1 stays an integer here, unlike under
            // Price.
            case Kind::Number:
                return value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= rule.min &&
                       value.get<double>() <= rule.max;
            case Kind::Price: {
                double number = 0.0;
                if (value.is_number()) {
                    number = value.get<double>();
                } else if (value.is_string()) {
                    const std::string& text = value.get_ref<const std::string&>();
                    // The whole text must be used up: "1,99" stops at the comma and "0.99 " at the
                    // space, so both are refused, and an empty text is an error. The decimal point
                    // does not depend on the locale.
                    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
                    if (error != std::errc() || end != text.data() + text.size()) return false;
                } else {
                    return false;
                }
                // Also needed for text, since from_chars reads "inf" and "nan" as numbers.
                if (!std::isfinite(number) || number < 0.0) return false;
                // Stored as floating point whichever way it was given: "0.99" becomes 0.99 and 1
                // becomes 1.0.
                value = number;
                return true;
            }
            case Kind::Record: {
                if (!value.is_object()) return false;
                // Walks the keys present, so a missing one is neither warned of nor filled in. The
                // iterator moves inside the branches, because erasing invalidates it and yields
                // the next one.
                for (auto it = value.begin(); it != value.end();) {
                    const Rule* member = nullptr;
                    for (const Field& field : rule.fields)
                        if (field.key == it.key()) member = &field.rule;
                    const std::string memberName = name + "." + it.key();
                    // An unknown field stays in the JSON and its contents are not visited.
                    if (member == nullptr) {
                        engine::Debug::LogWarning("device profile '" + source + "': unknown field '" + memberName +
                                                  "' is ignored");
                        ++it;
                    } else if (Visit(*it, *member, memberName)) {
                        ++it;
                    } else {
                        it = value.erase(it);
                    }
                }
                return true;
            }
            case Kind::MapOf: {
                if (!value.is_object()) return false;
                // Keys are the file's own, so each is checked against the one element rule and
                // appears in the warning, as in services.videoAds.zones.<key>.
                for (auto it = value.begin(); it != value.end();)
                    it = Visit(*it, *rule.element, name + "." + it.key()) ? std::next(it) : value.erase(it);
                return true;
            }
            case Kind::ListOf: {
                if (!value.is_array()) return false;
                // Collecting the good elements in a new list keeps `i` equal to the position in
                // the file. With ["a", 7, "b"] the warning names [1] and the list becomes ["a",
                // "b"]; erasing in place would shift the later indexes.
                json kept = json::array();
                for (std::size_t i = 0; i < value.size(); ++i)
                    if (Visit(value[i], *rule.element, name + "[" + std::to_string(i) + "]"))
                        kept.push_back(std::move(value[i]));
                value = std::move(kept);
                return true;
            }
        }
        // The enumerators above all return, so this answers only for a value outside the
        // enumeration.
        return false;
    }

    // A reference, so the string must outlive the Checker; in Check the Checker lasts for a single
    // expression.
    const std::string& source;
};

}  // namespace

// The result is dropped because the root has no parent to be removed from: a `services` that is
// not an object is warned about and left as it is.
void DeviceServiceSettings::Check(nlohmann::json& services, const std::string& source) {
    (void)Checker(source).Visit(services, Sections(), "services");
}

}  // namespace platform
