/*
 * Registers the fields of the global settings object with the engine's type registry and derives a
 * few values from them. Registration runs by itself during static initialisation, through the
 * initialiser of a static flag. Two registered colour ids are turned into colours by a lookup in
 * the game database, and each successful lookup is kept in a cache of its own, so later calls skip
 * the database. A registered text field is split into its parts afresh on each call.
 */
#include "gamedata/GlobalSettings.h"

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/ColourDefinition.h"
#include "gamedata/GameDatabase.h"

namespace game {

// The flag exists so that its initialiser, a lambda called on the spot, runs the registration once
// at start-up. C++ leaves the order of such initialisers across source files open, so static
// initialisers elsewhere cannot count on GlobalSettings being registered already. If this object
// file is left out of the link, for instance because nothing refers to it in a static library, the
// registration does not happen.
const bool GlobalSettings::registered = [] {
    // Each Field call pairs a text name with a member pointer. The text is independent of the C++
    // identifier, so renaming a member leaves the registered name as it was until the string is
    // edited too. A With call belongs right after the Field it follows, so keep the two together
    // when moving or inserting entries; several fields, such as markerAimRadius and
    // timerWarningSeconds, carry no attribute. The two colour caches are not registered, as they
    // hold values worked out at run time.
    engine::TypeRegistry::Register<GlobalSettings, engine::ScriptableObject>("GlobalSettings")
        .Field("lockAllWeaponsByLocation", &GlobalSettings::lockAllWeaponsByLocation)
        .With<DataMemberCategory1Attribute>()
        .Field("lockWeaponsByUnlockMode", &GlobalSettings::lockWeaponsByUnlockMode)
        .With<DataMemberCategory1Attribute>()
        .Field("defaultTracerSpeed", &GlobalSettings::defaultTracerSpeed)
        .With<DataMemberCategory1Attribute>()
        .Field("detectTimeMissionId", &GlobalSettings::detectTimeMissionId)
        .With<DataMemberCategory1Attribute>()
        .Field("missionDetectTime", &GlobalSettings::missionDetectTime)
        .With<DataMemberCategory1Attribute>()
        .Field("lowEndDeviceFactor", &GlobalSettings::lowEndDeviceFactor)
        .With<DataMemberCategory1Attribute>()
        .Field("successResultDelay", &GlobalSettings::successResultDelay)
        .With<DataMemberCategory1Attribute>()
        .Field("musicVolumeFactor", &GlobalSettings::musicVolumeFactor)
        .With<DataMemberCategory1Attribute>()
        .Field("effectsVolumeFactor", &GlobalSettings::effectsVolumeFactor)
        .With<DataMemberCategory1Attribute>()
        .Field("bulletCameraOverlay", &GlobalSettings::bulletCameraOverlay)
        .With<DataMemberCategory1Attribute>()
        .Field("killViewMargin", &GlobalSettings::killViewMargin)
        .With<DataMemberCategory1Attribute>()
        .Field("killViewDistanceFactor", &GlobalSettings::killViewDistanceFactor)
        .Field("distanceDisplayFactor", &GlobalSettings::distanceDisplayFactor)
        .With<DataMemberCategory1Attribute>()
        .Field("impactEffectsPerSecond", &GlobalSettings::impactEffectsPerSecond)
        .With<DataMemberCategory1Attribute>()
        .Field("markerAimRadius", &GlobalSettings::markerAimRadius)
        .Field("markerBurstInterval", &GlobalSettings::markerBurstInterval)
        .With<DataMemberCategory1Attribute>()
        .Field("markerAimRadiusPoints", &GlobalSettings::markerAimRadiusPoints)
        .With<DataMemberCategory1Attribute>()
        .Field("markerScaleReference", &GlobalSettings::markerScaleReference)
        .With<DataMemberCategory1Attribute>()
        .Field("markerSizeReference", &GlobalSettings::markerSizeReference)
        .With<DataMemberCategory1Attribute>()
        .Field("aimHoldFrames", &GlobalSettings::aimHoldFrames)
        .With<DataMemberCategory1Attribute>()
        .Field("lowEndTimeFactor", &GlobalSettings::lowEndTimeFactor)
        .With<DataMemberCategory1Attribute>()
        .Field("lowEndRoundUp", &GlobalSettings::lowEndRoundUp)
        .With<DataMemberCategory1Attribute>()
        .Field("wrapUpTime", &GlobalSettings::wrapUpTime)
        .With<DataMemberCategory1Attribute>()
        .Field("extraWrapUpTime", &GlobalSettings::extraWrapUpTime)
        .With<DataMemberCategory1Attribute>()
        .Field("wrapUpAfterTimeUp", &GlobalSettings::wrapUpAfterTimeUp)
        .With<DataMemberCategory1Attribute>()
        .Field("levelPieces", &GlobalSettings::levelPieces)
        .With<DataMemberCategory1Attribute>()
        .Field("initialAimYawMin", &GlobalSettings::initialAimYawMin)
        .With<DataMemberCategory1Attribute>()
        .Field("initialAimYawMax", &GlobalSettings::initialAimYawMax)
        .With<DataMemberCategory1Attribute>()
        .Field("initialAimPitchMin", &GlobalSettings::initialAimPitchMin)
        .With<DataMemberCategory1Attribute>()
        .Field("initialAimPitchMax", &GlobalSettings::initialAimPitchMax)
        .With<DataMemberCategory1Attribute>()
        .Field("streakBasePoints", &GlobalSettings::streakBasePoints)
        .With<DataMemberCategory1Attribute>()
        .Field("streakExtraPoints", &GlobalSettings::streakExtraPoints)
        .With<DataMemberCategory1Attribute>()
        .Field("streakStepPoints", &GlobalSettings::streakStepPoints)
        .With<DataMemberCategory1Attribute>()
        .Field("saleKeyId", &GlobalSettings::saleKeyId)
        .With<DataMemberCategory1Attribute>()
        .Field("actorTuningValue", &GlobalSettings::actorTuningValue)
        .With<DataMemberCategory1Attribute>()
        .Field("sightNearDistance", &GlobalSettings::sightNearDistance)
        .With<DataMemberCategory1Attribute>()
        .Field("sightFarDistance", &GlobalSettings::sightFarDistance)
        .With<DataMemberCategory1Attribute>()
        .Field("sightHalfAngle", &GlobalSettings::sightHalfAngle)
        .With<DataMemberCategory1Attribute>()
        .Field("herdReactMin", &GlobalSettings::herdReactMin)
        .With<DataMemberCategory1Attribute>()
        .Field("herdReactMax", &GlobalSettings::herdReactMax)
        .With<DataMemberCategory1Attribute>()
        .Field("reactionTime", &GlobalSettings::reactionTime)
        .With<DataMemberCategory1Attribute>()
        .Field("specialMissionId", &GlobalSettings::specialMissionId)
        .With<DataMemberCategory1Attribute>()
        .Field("eventLevelThreshold", &GlobalSettings::eventLevelThreshold)
        .With<DataMemberCategory1Attribute>()
        .Field("specialMissionsFeatureId", &GlobalSettings::specialMissionsFeatureId)
        .With<DataMemberCategory1Attribute>()
        .Field("completionWindowsFeatureId", &GlobalSettings::completionWindowsFeatureId)
        .With<DataMemberCategory1Attribute>()
        .Field("introMissionId", &GlobalSettings::introMissionId)
        .With<DataMemberCategory1Attribute>()
        .Field("ratePromptThreshold", &GlobalSettings::ratePromptThreshold)
        .With<DataMemberCategory1Attribute>()
        .Field("ratePromptTriggers", &GlobalSettings::ratePromptTriggers)
        .With<DataMemberCategory1Attribute>()
        .Field("timerWarningSeconds", &GlobalSettings::timerWarningSeconds)
        .Field("damageFeedbackThreshold", &GlobalSettings::damageFeedbackThreshold)
        .With<DataMemberCategory1Attribute>()
        .Field("displayTargetHeightOffset", &GlobalSettings::displayTargetHeightOffset)
        .With<DataMemberCategory1Attribute>()
        .Field("missionExclusionList", &GlobalSettings::missionExclusionList)
        .With<DataMemberCategory1Attribute>()
        .Field("bubbleBoundsText", &GlobalSettings::bubbleBoundsText)
        .With<DataMemberCategory1Attribute>()
        .Field("bubbleTetherLength", &GlobalSettings::bubbleTetherLength)
        .With<DataMemberCategory1Attribute>()
        .Field("tutorialMissionId", &GlobalSettings::tutorialMissionId)
        .With<DataMemberCategory1Attribute>()
        .Field("classBoundMissions", &GlobalSettings::classBoundMissions)
        .With<DataMemberCategory1Attribute>()
        .Field("defaultCurrencyId", &GlobalSettings::defaultCurrencyId)
        .With<DataMemberCategory1Attribute>()
        .Field("claimPlacementAtOnce", &GlobalSettings::claimPlacementAtOnce)
        .With<DataMemberCategory1Attribute>()
        .Field("sharedTargetAssetName", &GlobalSettings::sharedTargetAssetName)
        .With<DataMemberCategory1Attribute>()
        .Field("firstColourId", &GlobalSettings::firstColourId)
        .With<DataMemberCategory1Attribute>()
        .Field("secondColourId", &GlobalSettings::secondColourId)
        .With<DataMemberCategory1Attribute>()
        .Field("separatedList", &GlobalSettings::separatedList)
        .With<DataMemberCategory1Attribute>()
        .Field("saleSuppressFlagName", &GlobalSettings::saleSuppressFlagName)
        .With<DataMemberCategory1Attribute>()
        .Field("focusSensitivity", &GlobalSettings::focusSensitivity)
        .With<DataMemberCategory1Attribute>()
        .Field("focusZoom", &GlobalSettings::focusZoom)
        .With<DataMemberCategory1Attribute>()
        .Field("focusSway", &GlobalSettings::focusSway)
        .With<DataMemberCategory1Attribute>()
        .Field("focusTimeScaleStart", &GlobalSettings::focusTimeScaleStart)
        .With<DataMemberCategory1Attribute>()
        .Field("focusTimeScaleEnd", &GlobalSettings::focusTimeScaleEnd)
        .With<DataMemberCategory1Attribute>()
        .Field("scheduledContentUnlockId", &GlobalSettings::scheduledContentUnlockId)
        .With<DataMemberCategory1Attribute>()
        .Field("scheduledEventsUnlockId", &GlobalSettings::scheduledEventsUnlockId)
        .Field("suggestedPackPrice", &GlobalSettings::suggestedPackPrice)
        .Field("freeRefillAmountLimit", &GlobalSettings::freeRefillAmountLimit)
        .Field("freeRefillSpendLimit", &GlobalSettings::freeRefillSpendLimit)
        .Field("freeRefillFlagId", &GlobalSettings::freeRefillFlagId)
        .With<DataMemberCategory1Attribute>()
        .Field("interstitialUnlockId", &GlobalSettings::interstitialUnlockId)
        .With<DataMemberCategory1Attribute>()
        .Field("interstitialMinOpportunities", &GlobalSettings::interstitialMinOpportunities)
        .With<DataMemberCategory1Attribute>()
        .Field("interstitialMinMinutes", &GlobalSettings::interstitialMinMinutes)
        .With<DataMemberCategory1Attribute>()
        .Field("adviceInterval", &GlobalSettings::adviceInterval)
        .With<DataMemberCategory1Attribute>()
        .Field("indicatorRingRadii", &GlobalSettings::indicatorRingRadii)
        .Field("indicatorMinGap", &GlobalSettings::indicatorMinGap)
        .Field("timedIndicatorDuration", &GlobalSettings::timedIndicatorDuration)
        .Field("revealInKind3Locations", &GlobalSettings::revealInKind3Locations);
    // The value carries no information; the lambda has to return something to initialise the flag.
    return true;
}();

// Shared by both colour getters, which each pass their own cache and id. The cache is taken by
// reference and filled on the first successful lookup. From then on the id is no longer consulted,
// so changing it has no effect while the cache holds a value. Nothing here empties the cache.
engine::Color GlobalSettings::ResolveColour(std::optional<engine::Color>& cache, const std::string& colourId) {
    // The conditions run from left to right and stop at the first that fails: a filled cache
    // avoids the database altogether, and get_Instance below is reached only once the database is
    // known to exist. An empty id counts as no colour chosen and goes straight to the fallback.
    if (!cache.has_value() && GameDatabase::get_Exists() && !colourId.empty()) {
        // An unknown id yields a null record and leaves the cache empty. On success the cache
        // stores its own copy of the colour, so later calls do not need the record any more.
        if (const ColourDefinition* record = GameDatabase::get_Instance().GetColour(colourId)) cache = record->get_Colour();
    }
    // Opaque mid grey is returned when nothing was resolved. It is deliberately not written to the
    // cache, so a call made before the database exists returns grey, and a later call tries the
    // lookup again and can still get the real colour.
    return cache.value_or(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

// Not const, because the first successful call fills the cache member.
engine::Color GlobalSettings::GetFirstColour() { return ResolveColour(firstColourCache, firstColourId); }

engine::Color GlobalSettings::GetSecondColour() { return ResolveColour(secondColourCache, secondColourId); }

// Splits separatedList at commas, semicolons, vertical bars and spaces, dropping empty pieces. For
// "a, b;;c" the result is "a", "b", "c": the space after the comma and the second semicolon each
// end a piece of zero length, which is skipped. Order and duplicates are kept. Tabs and line
// breaks are not separators and stay inside a part. An empty text gives an empty vector.
std::vector<std::string> GlobalSettings::GetListParts() const {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // start can equal the size after a trailing separator: "a," has size 2 and the second pass
    // begins at 2. Searching from there is valid and finds nothing, so the pass adds no part and
    // leaves through the break.
    while (start <= separatedList.size()) {
        // Any one of the four characters ends a piece; the string is a set of characters, not a
        // sequence to match.
        const auto end = separatedList.find_first_of(",;| ", start);
        // npos is a huge value, not a position, so the last piece is given the end of the text as
        // its limit instead.
        const auto stop = end == std::string::npos ? separatedList.size() : end;
        // The test drops empty pieces from leading, trailing or doubled separators. The second
        // argument of substr is a length, so for "ab|cd" the second piece starts at 3, stops at 5
        // and takes 2 characters.
        if (stop > start) parts.push_back(separatedList.substr(start, stop - start));
        // This must come before the step below, since npos + 1 wraps round to 0 and the scan would
        // start over from the beginning without end.
        if (end == std::string::npos) break;
        // Stepping past the separator guarantees progress; searching from end itself would find
        // the same character again.
        start = end + 1;
    }
    return parts;
}

}  // namespace game
