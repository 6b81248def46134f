/*
 * Describes a limited-time event to the type registry, orders events against each other and works
 * out which artwork file suits a content language. One table of member pointers ties language
 * positions to the eleven artwork name fields, and registration, the name accessors, path building
 * and ToString all go through it. The overloads without a language or query argument fetch that
 * input from ContentUtility or ScheduledEventManager and pass it on. Readiness depends on the
 * texture that the service has stored on the event.
 */
#include "gamedata/ScheduledEventDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "app/ScheduledEventManager.h"
#include "content/ContentUtility.h"
#include "core/CompositeFormat.h"

namespace game {

// Entry i must belong to the language at kLanguageCodes[i], so the two lists have to be reordered
// or extended together. For example, "ja" is at position 7 and therefore uses artworkName8.
const std::array<std::string ScheduledEventDefinition::*, ScheduledEventDefinition::kLanguageCount>
    ScheduledEventDefinition::kArtworkNameFields = {
        &ScheduledEventDefinition::artworkName1,  &ScheduledEventDefinition::artworkName2,
        &ScheduledEventDefinition::artworkName3,  &ScheduledEventDefinition::artworkName4,
        &ScheduledEventDefinition::artworkName5,  &ScheduledEventDefinition::artworkName6,
        &ScheduledEventDefinition::artworkName7,  &ScheduledEventDefinition::artworkName8,
        &ScheduledEventDefinition::artworkName9,  &ScheduledEventDefinition::artworkName10,
        &ScheduledEventDefinition::artworkName11};

const bool ScheduledEventDefinition::registered = [] {
    using C = ScheduledEventDefinition;
    // The returned type reference is kept so that the loop below can add more fields to the same
    // registration.
    engine::TypeInfo& type = engine::TypeRegistry::Register<C, engine::ScriptableObject>("ScheduledEventDefinition");
    type.Field("id", &C::id).With<DataMemberCategory0Attribute>()
        .Field("priority", &C::priority).With<DataMemberCategory1Attribute>()
        .Field("kind", &C::kind).With<DataMemberCategory1Attribute>()
        .Field("firstDate", &C::firstDate).With<DataMemberCategory1Attribute>()
        .Field("secondDate", &C::secondDate).With<DataMemberCategory1Attribute>()
        .Field("thirdDate", &C::thirdDate).With<DataMemberCategory1Attribute>()
        .Field("secondKind", &C::secondKind).With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &C::storeItemId).With<DataMemberCategory1Attribute>()
        .Field("thirdKind", &C::thirdKind).With<DataMemberCategory1Attribute>()
        .Field("firstValue", &C::firstValue).With<DataMemberCategory1Attribute>()
        .Field("text1", &C::text1).With<DataMemberCategory1Attribute>()
        .Field("text2", &C::text2).With<DataMemberCategory1Attribute>()
        .Field("secondValue", &C::secondValue).With<DataMemberCategory1Attribute>()
        .Field("artworkPath", &C::artworkPath).With<DataMemberCategory1Attribute>()
        .Field("defaultArtworkName", &C::defaultArtworkName).With<DataMemberCategory1Attribute>();
    // Field names count from 1 while the table counts from 0: i = 0 registers "artworkName1" and i
    // = 10 registers "artworkName11".
    for (std::size_t i = 0; i < kLanguageCount; ++i)
        type.Field("artworkName" + std::to_string(i + 1), kArtworkNameFields[i]).With<DataMemberCategory1Attribute>();
    type.Field("seen", &C::seen).With<DataMemberCategory1Attribute>();
    return true;
}();

// A negative result puts this event first. With priorities 5 and 3, the event with 5 gets -1
// whatever its dates; the dates only break ties. Two different objects with equal priority and
// dates compare as 0, so 0 does not mean the same event.
std::int32_t ScheduledEventDefinition::CompareTo(const ScheduledEventDefinition* other) const {
    if (other == this) return 0;
    if (other == nullptr) return -1;
    if (priority != other->priority) return priority > other->priority ? -1 : 1;
    if (secondDate != other->secondDate) return secondDate < other->secondDate ? -1 : 1;
    if (firstDate != other->firstDate) return firstDate < other->firstDate ? -1 : 1;
    return 0;
}

std::string ScheduledEventDefinition::GetArtworkName(std::size_t position) const {
    return position < kLanguageCount ? this->*kArtworkNameFields[position] : std::string();
}

// A position of 11 or more is ignored without any report, leaving all names unchanged.
void ScheduledEventDefinition::SetArtworkName(std::size_t position, std::string value) {
    if (position < kLanguageCount) this->*kArtworkNameFields[position] = std::move(value);
}

std::int32_t ScheduledEventDefinition::GetLanguagePosition(std::string_view languageCode) {
    for (std::size_t i = 0; i < kLanguageCount; ++i)
        if (kLanguageCodes[i] == languageCode) return static_cast<std::int32_t>(i);
    return -1;
}

// With path "art/events/base.png" and the French name "sale_fr", the result is
// "art/events/sale_fr.png". The file name in artworkPath is dropped; only its directory and
// extension count.
std::string ScheduledEventDefinition::GetLocalizedAssetPath(std::string_view contentLanguage) const {
    if (artworkPath.empty()) return std::string();
    const std::int32_t position = contentLanguage.empty() ? -1 : GetLanguagePosition(contentLanguage);
    // The default name stands in only when the language has no position. A listed language uses
    // its own field even if that is empty.
    const std::string& name = position >= 0 ? this->*kArtworkNameFields[static_cast<std::size_t>(position)]
                                            : defaultArtworkName;
    const std::string_view path = artworkPath;
    const std::size_t slash = path.find_last_of('/');
    const std::string_view directory = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
    // The directory includes its slash and is empty when there is none, so its size is exactly
    // where the file name starts.
    const std::string_view file = path.substr(directory.size());
    // The dot is searched in the file name alone, so a dot in a folder, as in "v1.2/banner", is
    // not mistaken for the start of an extension.
    const std::size_t dot = file.find_last_of('.');
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : file.substr(dot);
    return std::string(directory) + name + std::string(extension);
}

std::string ScheduledEventDefinition::GetLocalizedAssetPath() const {
    return GetLocalizedAssetPath(ContentUtility::GetContentLanguage());
}

bool ScheduledEventDefinition::IsReady() const { return IsReady(ContentUtility::GetContentLanguage()); }

// The language only decides whether there is a path to load; any stored texture then counts as
// ready, without a check of which language it was loaded for.
bool ScheduledEventDefinition::IsReady(std::string_view contentLanguage) const {
    if (GetLocalizedAssetPath(contentLanguage).empty()) return true;
    return texture != nullptr;
}

bool ScheduledEventDefinition::RefreshSeen(const SeenQuery& query) {
    // Calling an empty std::function would throw, so a missing query counts as not seen and
    // overwrites an earlier true.
    seen = query ? query(id) : false;
    return seen;
}

bool ScheduledEventDefinition::RefreshSeen() {
    return RefreshSeen([](const std::string& eventId) { return ScheduledEventManager::IsSeen(eventId); });
}

std::string ScheduledEventDefinition::ToString() const {
    // The order must match placeholders {0} to {11} in the format below.
    const FormatArg first[] = {id,         seen,      priority,    kind,       firstDate.ToString(), secondDate.ToString(),
                               thirdDate.ToString(), secondKind, storeItemId, thirdKind,  firstValue,           text1};
    std::string text = CompositeFormat::Format(
        "ScheduledEvent {0} seen={1} priority={2} kind={3} dates={4}/{5}/{6} kind2={7} storeItem={8} kind3={9} "
        "value={10} text={11}",
        first);
    std::vector<FormatArg> names;
    // The default name takes index 0, so artworkName1 to artworkName11 land on the placeholders
    // with their own numbers.
    names.emplace_back(defaultArtworkName);
    for (const auto field : kArtworkNameFields) names.emplace_back(this->*field);
    text += CompositeFormat::Format(
        " artwork default={0} names={1},{2},{3},{4},{5},{6},{7},{8},{9},{10},{11}", names);
    return text;
}

}  // namespace game
