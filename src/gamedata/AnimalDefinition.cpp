/*
 * Registers the animal record with the type registry and turns its raw fields into what the actors
 * use: names, speed factors, linked database records, asset references and attachments. Text ids
 * are resolved on demand through GameDatabase, whose existence is checked before its instance is
 * fetched. Lookups that are costly or must stay the same object are kept in mutable members, so
 * const methods can fill them. The attach hook, the swap option and the shared target reference
 * belong to the process, not to a record. The hook must be installed before CreateAttachments can
 * make anything.
 */
#include "gamedata/AnimalDefinition.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "app/AppRoot.h"
#include "app/DataMemberCategoryAttribute.h"
#include "content/AssetReference.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/PropDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "store/UiHelpers.h"

namespace game {

// The mutable members, which hold computed results rather than content, are deliberately not
// registered as data fields.
const bool AnimalDefinition::registered = [] {
    using C = AnimalDefinition;
    engine::TypeRegistry::Register<C, ContentDefinition>("AnimalDefinition")
        .Field("nameKey", &C::nameKey).With<DataMemberCategory1Attribute>()
        .Field("searchName", &C::searchName).With<DataMemberCategory1Attribute>()
        .Field("modelId", &C::modelId).With<DataMemberCategory1Attribute>()
        .Field("kind", &C::kind).With<DataMemberCategory1Attribute>()
        .Field("dangerous", &C::dangerous).With<DataMemberCategory1Attribute>()
        .Field("level", &C::level).With<DataMemberCategory1Attribute>()
        .Field("health", &C::health).With<DataMemberCategory1Attribute>()
        .Field("speedFactor", &C::speedFactor).With<DataMemberCategory1Attribute>()
        .Field("gait1SpeedFactor", &C::gait1SpeedFactor).With<DataMemberCategory1Attribute>()
        .Field("gait2SpeedFactor", &C::gait2SpeedFactor).With<DataMemberCategory1Attribute>()
        .Field("assetName", &C::assetName).With<DataMemberCategory1Attribute>()
        .Field("secondAssetName", &C::secondAssetName).With<DataMemberCategory1Attribute>()
        .Field("actorText1", &C::actorText1).With<DataMemberCategory1Attribute>()
        .Field("actorText2", &C::actorText2).With<DataMemberCategory1Attribute>()
        .Field("attachmentPrefabs", &C::attachmentPrefabs).With<DataMemberCategory1Attribute>()
        .Field("attachmentPoints", &C::attachmentPoints).With<DataMemberCategory1Attribute>()
        .Field("attachmentScales", &C::attachmentScales).With<DataMemberCategory1Attribute>()
        .Field("extraRecordId", &C::extraRecordId).With<DataMemberCategory1Attribute>()
        .Field("noSpot", &C::noSpot).With<DataMemberCategory1Attribute>()
        .Field("sizeValue", &C::sizeValue).With<DataMemberCategory1Attribute>()
        .Field("colourId", &C::colourId).With<DataMemberCategory1Attribute>()
        .Field("aimChildName", &C::aimChildName).With<DataMemberCategory1Attribute>()
        .Field("followChildName", &C::followChildName).With<DataMemberCategory1Attribute>()
        .Field("explosionSettingsId", &C::explosionSettingsId).With<DataMemberCategory1Attribute>()
        .Field("invulnerable", &C::invulnerable).With<DataMemberCategory1Attribute>()
        .Field("killValue", &C::killValue).With<DataMemberCategory1Attribute>()
        .Field("killRuleText", &C::killRuleText).With<DataMemberCategory1Attribute>()
        .Field("killViewId", &C::killViewId).With<DataMemberCategory1Attribute>()
        .Field("killScore", &C::killScore).With<DataMemberCategory1Attribute>()
        .Field("firstLootTableId", &C::firstLootTableId).With<DataMemberCategory1Attribute>()
        .Field("lootTableId", &C::lootTableId).With<DataMemberCategory1Attribute>()
        .Field("propSpawnerId", &C::propSpawnerId).With<DataMemberCategory1Attribute>()
        .Field("propSetId", &C::propSetId).With<DataMemberCategory1Attribute>()
        .Field("attackDamage", &C::attackDamage).With<DataMemberCategory1Attribute>()
        .Field("attackChance", &C::attackChance).With<DataMemberCategory1Attribute>()
        .Field("groupFlag", &C::groupFlag).With<DataMemberCategory1Attribute>();
    return true;
}();

namespace {

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The whole text as a finite float, else 1.
float ParseScale(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The end check rejects trailing text: "0.5" gives 0.5, but "0.5x" gives 1. An empty text
    // fails to parse, and "inf" parses but is not finite, so both also give 1. Zero and negative
    // numbers pass through unchanged.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) ? value : 1.0f;
}

// As a function-local static the hook is built on first use, so it can be installed even from
// another file's static initialiser.
AnimalDefinition::AttachHook& AttachHookSlot() {
    static AnimalDefinition::AttachHook hook;
    return hook;
}

}  // namespace

void AnimalDefinition::set_AttachHook(AttachHook hook) { AttachHookSlot() = std::move(hook); }

const AnimalDefinition::AttachHook& AnimalDefinition::get_AttachHook() { return AttachHookSlot(); }

// No value means the lists are unusable; an empty vector means they were usable but nothing was
// attached. With prefabs "A,B", points "head,tail" and scales "1,0.5", A goes to head at 1 and B
// to tail at 0.5.
std::optional<std::vector<engine::Component*>> AnimalDefinition::CreateAttachments(engine::GameObject& actor) const {
    if (attachmentPrefabs.empty() || attachmentPoints.empty() || attachmentScales.empty()) return std::nullopt;
    const std::vector<std::string> prefabs = MissionDefinition::SplitIds(attachmentPrefabs);
    const std::vector<std::string> points = MissionDefinition::SplitIds(attachmentPoints);
    const std::vector<std::string> scales = MissionDefinition::SplitIds(attachmentScales);
    if (prefabs.size() != points.size() || prefabs.size() != scales.size()) return std::nullopt;
    std::vector<engine::Component*> attached;
    const AttachHook& attach = get_AttachHook();
    if (!attach) {
        if (!prefabs.empty())
            engine::Debug::LogError("Animal '" + get_Id() + "': no attach step installed; its attachments are not made.");
        return attached;
    }
    // Skipped entries leave no gap in the result, so an index into the returned vector need not
    // match an index into the lists.
    for (std::size_t i = 0; i < prefabs.size(); ++i) {
        engine::GameObject* prefab = ContentLoader::LoadGameObject(prefabs[i], ContentLoader::kBuiltInResources);
        if (prefab == nullptr) continue;
        auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
        if (copy == nullptr) continue;
        // The copy already exists when the hook answers null, so it is destroyed here; otherwise
        // it would stay behind unattached.
        if (engine::Component* effect = attach(*copy, actor, points[i], ParseScale(scales[i])))
            attached.push_back(effect);
        else
            engine::Object::Destroy(copy);
    }
    return attached;
}

std::string AnimalDefinition::GetDisplayName() const {
    if (!nameKey.empty()) return UiHelpers::Localize(nameKey);
    return kDisplayNamePrefix + get_Id();
}

bool AnimalDefinition::get_NameMatches() const {
    // The first answer is kept, so kind and id must be final before the first call. With kind 0
    // the id "Old_Decoy" matches; with another kind it does not, whatever the id.
    if (!nameMatchCache)
        nameMatchCache = kind == 0 && ToLowerAscii(get_Id()).find(kNameMatchLiteral) != std::string::npos;
    return *nameMatchCache;
}

bool AnimalDefinition::IsUsableName(std::string_view name) {
    // The literal is lower case, as the comparison needs. "None" is refused, while "none2" is
    // usable because the whole name must match.
    return !name.empty() && ToLowerAscii(name) != kUnusableName;
}

bool AnimalDefinition::get_CanBeSpotted() const {
    if (noSpot) return false;
    // Kinds 0 to 5 can be spotted, and so can a value outside the known range, such as 11.
    return kind != 6 && !get_IsKind7To10();
}

float AnimalDefinition::GetSpeedFactor(std::int32_t gait) const {
    // A gait's unset factor does not fall back to the default one: with speedFactor 1.5 and
    // gait1SpeedFactor 0, gait 1 gives 1, not 1.5.
    const float factor = gait == 1 ? gait1SpeedFactor : gait == 2 ? gait2SpeedFactor : speedFactor;
    return factor <= 0.0f ? 1.0f : factor;
}

ContentDefinition* AnimalDefinition::GetExtraRecord() const {
    if (extraRecordId.empty() || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetAnimalExtra(extraRecordId);
}

std::optional<std::vector<PropDefinition*>> AnimalDefinition::GetProps() const {
    if (propSetId.empty() || !GameDatabase::get_Exists()) return std::nullopt;
    const GameDatabase& database = GameDatabase::get_Instance();
    // The set is looked up first to tell an unknown set, which gives no value, from a known one
    // without props, which gives an empty vector.
    if (database.GetLinkedRecordSet(propSetId) == nullptr) return std::nullopt;
    std::vector<PropDefinition*> props;
    // The linked records come as the base type; the cast drops those that are not props.
    for (ContentDefinition* record : database.GetLinkedRecords(propSetId))
        if (auto* prop = dynamic_cast<PropDefinition*>(record)) props.push_back(prop);
    return props;
}

ColourDefinition* AnimalDefinition::GetColourDefinition() const {
    // Only a found colour is kept. A failed lookup leaves the cache null, so the next call tries
    // again, for instance once the database exists.
    if (colourCache == nullptr && !colourId.empty() && GameDatabase::get_Exists())
        colourCache = GameDatabase::get_Instance().GetColour(colourId);
    return colourCache;
}

AssetReference* AnimalDefinition::GetAssetReference(std::int32_t spawnIndex) const {
    // The target test runs on each call and is never cached, because the same record can be a
    // target at one spawn index and not at another. For a target the shared reference is returned
    // even when it is null, without falling back to the animal's own asset.
    if (!get_IsKind1Or4())
        if (const MissionSession* session = AppRoot::FindMissionSession())
            if (const MissionDefinition* mission = session->get_CurrentDefinition();
                mission != nullptr && MissionProgress::IsTargetOf(*mission, this, spawnIndex))
                return GetSharedTargetAssetReference();
    if (assetName.empty()) return nullptr;
    if (!assetReference) {
        // The option is read only while the reference is being made, so switching it later does
        // not change a reference that already exists.
        const bool swapped = get_IsKind1Or4() && get_SwapAssetsOption().get_BoolValue();
        assetReference = std::make_shared<AssetReference>(swapped ? std::string(kSwapAssetName) : assetName);
    }
    return assetReference.get();
}

DebugOptionBool& AnimalDefinition::get_SwapAssetsOption() {
    static DebugOptionBool option(kSwapOptionName, false);
    return option;
}

namespace {

// The switch is on the debug menu from start-up on.
[[maybe_unused]] const bool swapOptionRegistered = (static_cast<void>(AnimalDefinition::get_SwapAssetsOption()), true);

}  // namespace

AssetReference* AnimalDefinition::GetSharedTargetAssetReference() {
    static std::unique_ptr<AssetReference> shared;
    // Until the global settings are available nothing is stored and a later call tries again. Once
    // made, the reference keeps the asset name it was built with. Callers get a plain pointer and
    // must not delete it.
    if (!shared && GameDatabase::get_Exists()) {
        if (const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings())
            shared = std::make_unique<AssetReference>(settings->get_SharedTargetAssetName());
    }
    return shared.get();
}

AssetReference* AnimalDefinition::GetSecondAssetReference() const {
    if (secondAssetName.empty()) return nullptr;
    // Copies of the record taken after this point share the reference; a copy taken earlier makes
    // its own. Neither the mission nor the swap option plays a part here.
    if (!secondAssetReference) secondAssetReference = std::make_shared<AssetReference>(secondAssetName);
    return secondAssetReference.get();
}

}  // namespace game
