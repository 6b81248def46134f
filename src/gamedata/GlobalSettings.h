#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/ScriptableObject.h"

namespace game {

// The single record of game-wide tuning values.
class GlobalSettings : public engine::ScriptableObject {
public:
    // weapon locks
    // Locks every weapon until the player reaches its location.
    [[nodiscard]] bool get_LockAllWeaponsByLocation() const { return lockAllWeaponsByLocation; }
    void set_LockAllWeaponsByLocation(bool value) { lockAllWeaponsByLocation = value; }
    // Locks the weapons of unlock mode 1 until the player reaches their location.
    [[nodiscard]] bool get_LockWeaponsByUnlockMode() const { return lockWeaponsByUnlockMode; }
    void set_LockWeaponsByUnlockMode(bool value) { lockWeaponsByUnlockMode = value; }

    // weapon handling
    // The tracer speed of a weapon that sets none.
    [[nodiscard]] float get_DefaultTracerSpeed() const { return defaultTracerSpeed; }
    void set_DefaultTracerSpeed(float value) { defaultTracerSpeed = value; }
    // A tracer's longest flight in seconds, and the flight length beyond which
    // it flies faster so that it takes no longer (0 = never faster).
    [[nodiscard]] float get_TracerLifetime() const { return tracerLifetime; }
    void set_TracerLifetime(float value) { tracerLifetime = value; }
    [[nodiscard]] float get_TracerSpeedUpDistance() const { return tracerSpeedUpDistance; }
    void set_TracerSpeedUpDistance(float value) { tracerSpeedUpDistance = value; }
    // Seconds over which the rig's slow-motion focus fades out after its hold.
    [[nodiscard]] float get_FocusFadeOutDuration() const { return focusFadeOutDuration; }
    void set_FocusFadeOutDuration(float value) { focusFadeOutDuration = value; }
    // During this mission the target detector uses MissionDetectTime.
    [[nodiscard]] const std::string& get_DetectTimeMissionId() const { return detectTimeMissionId; }
    void set_DetectTimeMissionId(std::string value) { detectTimeMissionId = std::move(value); }
    [[nodiscard]] float get_MissionDetectTime() const { return missionDetectTime; }
    void set_MissionDetectTime(float value) { missionDetectTime = value; }

    // rig focus: the values the rig's focus debug options start from
    // How far the rig leans forward and up over an edge at a view point that allows it.
    [[nodiscard]] float get_LeanForward() const { return leanForward; }
    void set_LeanForward(float value) { leanForward = value; }
    [[nodiscard]] float get_LeanUp() const { return leanUp; }
    void set_LeanUp(float value) { leanUp = value; }
    // The one mission whose view point prefab is not used; empty: none.
    [[nodiscard]] const std::string& get_ViewPointExcludedMissionId() const { return viewPointExcludedMissionId; }
    void set_ViewPointExcludedMissionId(std::string value) { viewPointExcludedMissionId = std::move(value); }
    // Camera shakes allowed per second; 0 or less: no pause between shakes.
    [[nodiscard]] float get_ShakeRate() const { return shakeRate; }
    void set_ShakeRate(float value) { shakeRate = value; }
    [[nodiscard]] float get_FocusSensitivity() const { return focusSensitivity; }
    void set_FocusSensitivity(float value) { focusSensitivity = value; }
    [[nodiscard]] float get_FocusZoom() const { return focusZoom; }
    void set_FocusZoom(float value) { focusZoom = value; }
    [[nodiscard]] float get_FocusSway() const { return focusSway; }
    void set_FocusSway(float value) { focusSway = value; }
    [[nodiscard]] float get_FocusTimeScaleStart() const { return focusTimeScaleStart; }
    void set_FocusTimeScaleStart(float value) { focusTimeScaleStart = value; }
    [[nodiscard]] float get_FocusTimeScaleEnd() const { return focusTimeScaleEnd; }
    void set_FocusTimeScaleEnd(float value) { focusTimeScaleEnd = value; }

    // aiming: the zoom's tick sound (ticks per second, and the share of the
    // interval a tick varies by) and whether a camera shot resets a variable scope
    [[nodiscard]] float get_ZoomTickRate() const { return zoomTickRate; }
    void set_ZoomTickRate(float value) { zoomTickRate = value; }
    [[nodiscard]] float get_ZoomTickJitter() const { return zoomTickJitter; }
    void set_ZoomTickJitter(float value) { zoomTickJitter = value; }
    [[nodiscard]] bool get_ResetScopeAfterCameraShot() const { return resetScopeAfterCameraShot; }
    void set_ResetScopeAfterCameraShot(bool value) { resetScopeAfterCameraShot = value; }

    // audio: factors 0..1 of the music and effects volumes
    [[nodiscard]] float get_MusicVolumeFactor() const { return musicVolumeFactor; }
    void set_MusicVolumeFactor(float value) { musicVolumeFactor = value; }
    [[nodiscard]] float get_EffectsVolumeFactor() const { return effectsVolumeFactor; }
    void set_EffectsVolumeFactor(float value) { effectsVolumeFactor = value; }

    // Seconds from a won mission's end to its result screens.
    static constexpr float kDefaultSuccessResultDelay = 2.0f;
    [[nodiscard]] float get_SuccessResultDelay() const { return successResultDelay; }
    // The bullet camera shows its overlay; the kill view's framing margin and distance factor.
    [[nodiscard]] bool get_BulletCameraOverlay() const { return bulletCameraOverlay; }
    void set_BulletCameraOverlay(bool value) { bulletCameraOverlay = value; }
    [[nodiscard]] float get_KillViewMargin() const { return killViewMargin; }
    void set_KillViewMargin(float value) { killViewMargin = value; }
    [[nodiscard]] float get_KillViewDistanceFactor() const { return killViewDistanceFactor; }
    // Impact effects per second on limited devices; 0 or less: the default interval.
    [[nodiscard]] float get_ImpactEffectsPerSecond() const { return impactEffectsPerSecond; }
    // Aim markers: the aim radius (points-mode markers have their own), the scale and
    // size references and how many frames an aim lasts.
    static constexpr std::int32_t kDefaultAimHoldFrames = 10;
    [[nodiscard]] float get_MarkerAimRadius() const { return markerAimRadius; }
    // Seconds between the appearance bursts of prop markers shown together.
    [[nodiscard]] float get_MarkerBurstInterval() const { return markerBurstInterval; }
    void set_MarkerBurstInterval(float value) { markerBurstInterval = value; }
    void set_MarkerAimRadius(float value) { markerAimRadius = value; }
    [[nodiscard]] float get_MarkerAimRadiusPoints() const { return markerAimRadiusPoints; }
    [[nodiscard]] float get_MarkerScaleReference() const { return markerScaleReference; }
    [[nodiscard]] float get_MarkerSizeReference() const { return markerSizeReference; }
    [[nodiscard]] std::int32_t get_AimHoldFrames() const { return aimHoldFrames; }
    void set_ImpactEffectsPerSecond(float value) { impactEffectsPerSecond = value; }
    void set_KillViewDistanceFactor(float value) { killViewDistanceFactor = value; }
    // Distances are multiplied by it before they are shown.
    [[nodiscard]] float get_DistanceDisplayFactor() const { return distanceDisplayFactor; }
    void set_DistanceDisplayFactor(float value) { distanceDisplayFactor = value; }
    void set_SuccessResultDelay(float value) { successResultDelay = value; }
    // Low-end mission goals: the clock is scaled by the time factor, the kill
    // goal by the device factor, rounded down unless rounding up is on.
    [[nodiscard]] float get_LowEndTimeFactor() const { return lowEndTimeFactor; }
    void set_LowEndTimeFactor(float value) { lowEndTimeFactor = value; }
    [[nodiscard]] bool get_LowEndRoundUp() const { return lowEndRoundUp; }
    void set_LowEndRoundUp(bool value) { lowEndRoundUp = value; }
    // Seconds of a mission's closing stretch; the endless-time debug option adds the extra.
    [[nodiscard]] float get_WrapUpTime() const { return wrapUpTime; }
    void set_WrapUpTime(float value) { wrapUpTime = value; }
    [[nodiscard]] float get_ExtraWrapUpTime() const { return extraWrapUpTime; }
    [[nodiscard]] bool get_WrapUpAfterTimeUp() const { return wrapUpAfterTimeUp; }
    void set_WrapUpAfterTimeUp(bool value) { wrapUpAfterTimeUp = value; }
    // The level pieces assembled under a level variant's root, comma-separated.
    [[nodiscard]] const std::string& get_LevelPieces() const { return levelPieces; }
    void set_LevelPieces(std::string value) { levelPieces = std::move(value); }
    // The random offsets, in degrees, of the rig's first aim at a mission's target.
    [[nodiscard]] float get_InitialAimYawMin() const { return initialAimYawMin; }
    [[nodiscard]] float get_InitialAimYawMax() const { return initialAimYawMax; }
    [[nodiscard]] float get_InitialAimPitchMin() const { return initialAimPitchMin; }
    [[nodiscard]] float get_InitialAimPitchMax() const { return initialAimPitchMax; }
    void SetInitialAimOffsets(float yawMin, float yawMax, float pitchMin, float pitchMax) {
        initialAimYawMin = yawMin;
        initialAimYawMax = yawMax;
        initialAimPitchMin = pitchMin;
        initialAimPitchMax = pitchMax;
    }
    // Hit-streak points: the base, the extra for kill kind 2 and the points per streak step.
    [[nodiscard]] std::int32_t get_StreakBasePoints() const { return streakBasePoints; }
    [[nodiscard]] std::int32_t get_StreakExtraPoints() const { return streakExtraPoints; }
    [[nodiscard]] std::int32_t get_StreakStepPoints() const { return streakStepPoints; }

    // devices
    // Scales the counts of actors, weapons and missions on devices of class 1.
    [[nodiscard]] float get_LowEndDeviceFactor() const { return lowEndDeviceFactor; }
    void set_LowEndDeviceFactor(float value) { lowEndDeviceFactor = value; }

    // store
    // A profile holding this id sees sales even while its sales are restricted.
    [[nodiscard]] const std::string& get_SaleKeyId() const { return saleKeyId; }
    void set_SaleKeyId(std::string value) { saleKeyId = std::move(value); }

    // missions
    // The actor tuning value a mission's own tuning value replaces when not negative.
    [[nodiscard]] float get_ActorTuningValue() const { return actorTuningValue; }
    // what an actor sees: everything nearer than the near distance, nothing at
    // the far distance or beyond, and between them what lies within the half-angle
    static constexpr float kSightNear = 10.0f;
    static constexpr float kSightFar = 80.0f;
    static constexpr float kSightHalfAngle = 60.0f;
    [[nodiscard]] float get_SightNearDistance() const { return sightNearDistance; }
    [[nodiscard]] float get_SightFarDistance() const { return sightFarDistance; }
    [[nodiscard]] float get_SightHalfAngle() const { return sightHalfAngle; }
    // An actor seeing another's death or alarm reacts after a draw in this range (seconds).
    static constexpr float kHerdReactMin = 0.2f;
    static constexpr float kHerdReactMax = 1.0f;
    [[nodiscard]] float get_HerdReactMin() const { return herdReactMin; }
    [[nodiscard]] float get_HerdReactMax() const { return herdReactMax; }
    // A waiting actor's reaction to a shot or an alarm (seconds; negative: none).
    static constexpr float kReactionTime = 0.5f;
    [[nodiscard]] float get_ReactionTime() const { return reactionTime; }
    void set_ReactionTime(float value) { reactionTime = value; }
    void set_ActorTuningValue(float value) { actorTuningValue = value; }
    // Seconds left at which the mission timer starts warning; -1: the HUD's default.
    [[nodiscard]] float get_TimerWarningSeconds() const { return timerWarningSeconds; }
    void set_TimerWarningSeconds(float value) { timerWarningSeconds = value; }
    // Percent of health lost from which a hit shows the damage feedback.
    [[nodiscard]] std::int32_t get_DamageFeedbackThreshold() const { return damageFeedbackThreshold; }
    void set_DamageFeedbackThreshold(std::int32_t value) { damageFeedbackThreshold = value; }
    // How far a kind-4 animal shown as a mission's display target is raised above its anchor.
    [[nodiscard]] float get_DisplayTargetHeightOffset() const { return displayTargetHeightOffset; }
    void set_DisplayTargetHeightOffset(float value) { displayTargetHeightOffset = value; }
    // The player level the event feature needs (truncated to a whole level).
    [[nodiscard]] float get_EventLevelThreshold() const { return eventLevelThreshold; }
    void set_EventLevelThreshold(float value) { eventLevelThreshold = value; }
    // The ids the profile must hold for the location special missions and for
    // the completion windows; empty switches the feature off.
    [[nodiscard]] const std::string& get_SpecialMissionsFeatureId() const { return specialMissionsFeatureId; }
    void set_SpecialMissionsFeatureId(std::string value) { specialMissionsFeatureId = std::move(value); }
    [[nodiscard]] const std::string& get_CompletionWindowsFeatureId() const { return completionWindowsFeatureId; }
    void set_CompletionWindowsFeatureId(std::string value) { completionWindowsFeatureId = std::move(value); }
    // The id MissionDefinition::IsSpecialMission compares with.
    [[nodiscard]] const std::string& get_SpecialMissionId() const { return specialMissionId; }
    void set_SpecialMissionId(std::string value) { specialMissionId = std::move(value); }
    // The rate prompt: the count of returns from missions before it shows, and
    // the comma-separated ids of which the profile must hold one.
    [[nodiscard]] std::int32_t get_RatePromptThreshold() const { return ratePromptThreshold; }
    void set_RatePromptThreshold(std::int32_t value) { ratePromptThreshold = value; }
    [[nodiscard]] const std::string& get_RatePromptTriggers() const { return ratePromptTriggers; }
    void set_RatePromptTriggers(std::string value) { ratePromptTriggers = std::move(value); }
    // The mission a new player plays first from the title screen; empty: none.
    [[nodiscard]] const std::string& get_IntroMissionId() const { return introMissionId; }
    void set_IntroMissionId(std::string value) { introMissionId = std::move(value); }
    // Comma-separated ids of the excluded missions.
    [[nodiscard]] const std::string& get_MissionExclusionList() const { return missionExclusionList; }
    void set_MissionExclusionList(std::string value) { missionExclusionList = std::move(value); }
    // The item id of the default currency.
    // The currency that video rewards pay in.
    static constexpr const char* RewardCurrencyId = "coins";
    [[nodiscard]] const std::string& get_DefaultCurrencyId() const { return defaultCurrencyId; }
    void set_DefaultCurrencyId(std::string value) { defaultCurrencyId = std::move(value); }
    // The item ids of the second and third currencies of old saves; empty when
    // the game has none (their old balances then stay in the save).
    [[nodiscard]] const std::string& get_SecondCurrencyId() const { return secondCurrencyId; }
    [[nodiscard]] const std::string& get_ThirdCurrencyId() const { return thirdCurrencyId; }
    void set_SecondCurrencyId(std::string value) { secondCurrencyId = std::move(value); }
    void set_ThirdCurrencyId(std::string value) { thirdCurrencyId = std::move(value); }
    // How many times a shortfall may show the special offer; 0 never shows it.
    [[nodiscard]] std::int32_t get_SpecialOfferLimit() const { return specialOfferLimit; }
    void set_SpecialOfferLimit(std::int32_t value) { specialOfferLimit = value; }
    // Lets the profile claim a named placement at once after filing it as pending.
    [[nodiscard]] bool get_ClaimPlacementAtOnce() const { return claimPlacementAtOnce; }
    void set_ClaimPlacementAtOnce(bool value) { claimPlacementAtOnce = value; }
    // An objective drawer that opens expands its first row that is not ready.
    [[nodiscard]] bool get_ObjectivePanelAutoExpand() const { return objectivePanelAutoExpand; }
    void set_ObjectivePanelAutoExpand(bool value) { objectivePanelAutoExpand = value; }
    // A readiness hint opens the drawers it shows.
    [[nodiscard]] bool get_ReadinessHintAutoOpen() const { return readinessHintAutoOpen; }
    void set_ReadinessHintAutoOpen(bool value) { readinessHintAutoOpen = value; }
    // Screens may add a readiness hint beside their panels.
    [[nodiscard]] bool get_ReadinessHintEnabled() const { return readinessHintEnabled; }
    void set_ReadinessHintEnabled(bool value) { readinessHintEnabled = value; }
    // The asset of the current mission's targets.
    [[nodiscard]] const std::string& get_SharedTargetAssetName() const { return sharedTargetAssetName; }
    void set_SharedTargetAssetName(std::string value) { sharedTargetAssetName = std::move(value); }

    // colours
    [[nodiscard]] const std::string& get_FirstColourId() const { return firstColourId; }
    void set_FirstColourId(std::string value) { firstColourId = std::move(value); }
    [[nodiscard]] const std::string& get_SecondColourId() const { return secondColourId; }
    void set_SecondColourId(std::string value) { secondColourId = std::move(value); }
    // The colour of the named ColourDefinition, cached once found; mid grey
    // (0.5, 0.5, 0.5, 1) while there is none.
    [[nodiscard]] engine::Color GetFirstColour();
    [[nodiscard]] engine::Color GetSecondColour();

    // lists and flags
    [[nodiscard]] const std::string& get_SeparatedList() const { return separatedList; }
    void set_SeparatedList(std::string value) { separatedList = std::move(value); }
    // The separated list split at ',', ';', '|' and ' ', empty parts dropped.
    [[nodiscard]] std::vector<std::string> GetListParts() const;
    // The profile flag that, when set, keeps store items from showing their active sale.
    [[nodiscard]] const std::string& get_SaleSuppressFlagName() const { return saleSuppressFlagName; }
    void set_SaleSuppressFlagName(std::string value) { saleSuppressFlagName = std::move(value); }

    // mission bubbles and the tutorial
    // Margins of the bubble area, "top,bottom,left,right" in UI-plane units.
    [[nodiscard]] const std::string& get_BubbleBoundsText() const { return bubbleBoundsText; }
    void set_BubbleBoundsText(std::string value) { bubbleBoundsText = std::move(value); }
    [[nodiscard]] float get_BubbleTetherLength() const { return bubbleTetherLength; }
    void set_BubbleTetherLength(float value) { bubbleTetherLength = value; }
    [[nodiscard]] const std::string& get_TutorialMissionId() const { return tutorialMissionId; }
    // The mission a new run starts on (empty: the game data's first mission).
    [[nodiscard]] const std::string& get_DefaultMissionId() const { return defaultMissionId; }
    void set_DefaultMissionId(std::string value) { defaultMissionId = std::move(value); }
    // The profile id that records a finished first run (the first-run view shows until then).
    [[nodiscard]] const std::string& get_FirstRunId() const { return firstRunId; }
    void set_FirstRunId(std::string value) { firstRunId = std::move(value); }
    // The profile id that marks a scene's gated sequence as seen (it starts until then).
    [[nodiscard]] const std::string& get_GatedSequenceId() const { return gatedSequenceId; }
    void set_GatedSequenceId(std::string value) { gatedSequenceId = std::move(value); }
    // Missions between two pieces of the advisor's advice (truncated; below 1: never).
    [[nodiscard]] float get_AdviceInterval() const { return adviceInterval; }
    void set_AdviceInterval(float value) { adviceInterval = value; }
    // Text key of the menu-layout button's title (empty: the button keeps its own text).
    [[nodiscard]] const std::string& get_MenuLayoutTitleKey() const { return menuLayoutTitleKey; }
    void set_MenuLayoutTitleKey(std::string value) { menuLayoutTitleKey = std::move(value); }
    // The currency sale offer's discount as a fraction (0.5: half price).
    [[nodiscard]] float get_SaleDiscountFraction() const { return saleDiscountFraction; }
    void set_SaleDiscountFraction(float value) { saleDiscountFraction = value; }
    // Fliers' attack: the spacing behind the flier ahead, the strike reach, the
    // closing distance, the zig legs' angle (degrees) and time, the straight
    // legs' time and turn scale, the delay before a maul hurts, and the strike's
    // contact, end and prop marks in animation frames (30 per second).
    float flierSpacing = 5.0f;
    float flierReach = 3.0f;
    float flierCloseDistance = 15.0f;
    float flierZigAngle = 40.0f;
    float flierZigTime = 1.5f;
    float flierStraightTime = 1.0f;
    float flierStraightTurnScale = 2.0f;
    float flierMaulDelay = 0.5f;
    float strikeContactFrame = 10.0f;
    float strikeEndFrame = 30.0f;
    float strikePropFrame = 15.0f;
    // Missions that only a weapon of their objective's class may play, comma-separated.
    [[nodiscard]] const std::string& get_ClassBoundMissions() const { return classBoundMissions; }
    void set_ClassBoundMissions(std::string value) { classBoundMissions = std::move(value); }
    void set_TutorialMissionId(std::string value) { tutorialMissionId = std::move(value); }
    // The first-mission tutorial's step names and the delays after them (seconds), comma-separated.
    [[nodiscard]] const std::string& get_TutorialStepNames() const { return tutorialStepNames; }
    void set_TutorialStepNames(std::string value) { tutorialStepNames = std::move(value); }
    [[nodiscard]] const std::string& get_TutorialStepDelays() const { return tutorialStepDelays; }
    void set_TutorialStepDelays(std::string value) { tutorialStepDelays = std::move(value); }

    // dated content: the profile ids that earn the scheduled content and the
    // scheduled events (empty: never earned)
    [[nodiscard]] const std::string& get_ScheduledContentUnlockId() const { return scheduledContentUnlockId; }
    void set_ScheduledContentUnlockId(std::string value) { scheduledContentUnlockId = std::move(value); }
    [[nodiscard]] const std::string& get_ScheduledEventsUnlockId() const { return scheduledEventsUnlockId; }
    void set_ScheduledEventsUnlockId(std::string value) { scheduledEventsUnlockId = std::move(value); }
    // The price (in the store's currency units) of the currency pack the
    // not-enough-currency screen offers beside the cheapest one.
    [[nodiscard]] float get_SuggestedPackPrice() const { return suggestedPackPrice; }
    void set_SuggestedPackPrice(float value) { suggestedPackPrice = value; }
    // The free refill is offered while the meter shows less than this amount,
    // to players who spent at most the spend limit in whole real money and,
    // when a flag id is set, hold that profile flag.
    [[nodiscard]] std::int32_t get_FreeRefillAmountLimit() const { return freeRefillAmountLimit; }
    void set_FreeRefillAmountLimit(std::int32_t value) { freeRefillAmountLimit = value; }
    [[nodiscard]] std::int32_t get_FreeRefillSpendLimit() const { return freeRefillSpendLimit; }
    void set_FreeRefillSpendLimit(std::int32_t value) { freeRefillSpendLimit = value; }
    [[nodiscard]] const std::string& get_FreeRefillFlagId() const { return freeRefillFlagId; }
    // The currency that prices finishing a weapon delivery now.
    [[nodiscard]] const std::string& get_PremiumCurrencyId() const { return premiumCurrencyId; }
    void set_PremiumCurrencyId(std::string value) { premiumCurrencyId = std::move(value); }
    void set_FreeRefillFlagId(std::string value) { freeRefillFlagId = std::move(value); }
    // The empty third weapon slot's sale offer is made only while the profile's
    // id flag of this id is not set (an empty id never is).
    [[nodiscard]] const std::string& get_SlotSaleEndFlagId() const { return slotSaleEndFlagId; }
    void set_SlotSaleEndFlagId(std::string value) { slotSaleEndFlagId = std::move(value); }

    // full-screen ads: the profile id that earns them (empty: never), the
    // missions completed and the minutes passed since the last one
    [[nodiscard]] const std::string& get_InterstitialUnlockId() const { return interstitialUnlockId; }
    void set_InterstitialUnlockId(std::string value) { interstitialUnlockId = std::move(value); }
    [[nodiscard]] std::int32_t get_InterstitialMinOpportunities() const { return interstitialMinOpportunities; }
    void set_InterstitialMinOpportunities(std::int32_t value) { interstitialMinOpportunities = value; }
    [[nodiscard]] std::int32_t get_InterstitialMinMinutes() const { return interstitialMinMinutes; }
    void set_InterstitialMinMinutes(std::int32_t value) { interstitialMinMinutes = value; }

    // actor markers: the edge ring's radius in overlay units ("near-square,wide"),
    // the smallest angle in radians between two ring indicators, the seconds a
    // marker's timed indicator shows, and whether kind-3 locations reveal every actor
    [[nodiscard]] const std::string& get_IndicatorRingRadii() const { return indicatorRingRadii; }
    void set_IndicatorRingRadii(std::string value) { indicatorRingRadii = std::move(value); }
    [[nodiscard]] float get_IndicatorMinGap() const { return indicatorMinGap; }
    void set_IndicatorMinGap(float value) { indicatorMinGap = value; }
    [[nodiscard]] float get_TimedIndicatorDuration() const { return timedIndicatorDuration; }
    void set_TimedIndicatorDuration(float value) { timedIndicatorDuration = value; }
    [[nodiscard]] bool get_RevealInKind3Locations() const { return revealInKind3Locations; }
    void set_RevealInKind3Locations(bool value) { revealInKind3Locations = value; }

    // the settings of this record, else (no game database or no record) the defaults
    [[nodiscard]] static const GlobalSettings& GetCurrentOrDefaults();

    // a killed actor's body: the speed range of its impulse, the boost of a
    // body lighter than the main one, and the lift of a carried actor's bodies
    [[nodiscard]] float get_DeathImpulseMin() const { return deathImpulseMin; }
    void set_DeathImpulseMin(float value) { deathImpulseMin = value; }
    [[nodiscard]] float get_DeathImpulseMax() const { return deathImpulseMax; }
    void set_DeathImpulseMax(float value) { deathImpulseMax = value; }
    [[nodiscard]] float get_DeathImpulseMassFactor() const { return deathImpulseMassFactor; }
    void set_DeathImpulseMassFactor(float value) { deathImpulseMassFactor = value; }
    [[nodiscard]] float get_DeathLiftImpulse() const { return deathLiftImpulse; }
    void set_DeathLiftImpulse(float value) { deathLiftImpulse = value; }

    // actor flow: the scene's actor limit, the band and margins of random
    // placements, the move points' least distance from the shooter, and when
    // fleeing actors may leave (mission seconds; mission targets first)
    [[nodiscard]] std::int32_t get_MaxActors() const { return maxActors; }
    void set_MaxActors(std::int32_t value) { maxActors = value; }
    [[nodiscard]] float get_PlacementMinDistance() const { return placementMinDistance; }
    void set_PlacementMinDistance(float value) { placementMinDistance = value; }
    [[nodiscard]] float get_PlacementMaxDistance() const { return placementMaxDistance; }
    void set_PlacementMaxDistance(float value) { placementMaxDistance = value; }
    [[nodiscard]] float get_PlacementYawMargin() const { return placementYawMargin; }
    void set_PlacementYawMargin(float value) { placementYawMargin = value; }
    [[nodiscard]] float get_LineOfSightRadius() const { return lineOfSightRadius; }
    void set_LineOfSightRadius(float value) { lineOfSightRadius = value; }
    [[nodiscard]] float get_MovePointMinDistance() const { return movePointMinDistance; }
    void set_MovePointMinDistance(float value) { movePointMinDistance = value; }
    [[nodiscard]] float get_LeaveAfter() const { return leaveAfter; }
    void set_LeaveAfter(float value) { leaveAfter = value; }
    [[nodiscard]] bool get_LeaveTargetsFirst() const { return leaveTargetsFirst; }
    void set_LeaveTargetsFirst(bool value) { leaveTargetsFirst = value; }
    void set_HerdReactMin(float value) { herdReactMin = value; }
    void set_HerdReactMax(float value) { herdReactMax = value; }

private:
    static const bool registered;
    [[nodiscard]] static engine::Color ResolveColour(std::optional<engine::Color>& cache, const std::string& colourId);
    bool lockAllWeaponsByLocation = false;
    bool lockWeaponsByUnlockMode = false;
    float defaultTracerSpeed = 300.0f;
    float tracerLifetime = 1.0f;
    float tracerSpeedUpDistance = 0.0f;
    float focusFadeOutDuration = 1.0f;
    float leanForward = 0.5f;
    float leanUp = 0.4f;
    std::string viewPointExcludedMissionId;
    float shakeRate = 0.0f;
    float focusSensitivity = 1.0f;
    float focusZoom = 1.0f;
    float focusSway = 1.0f;
    float focusTimeScaleStart = 1.0f;
    float focusTimeScaleEnd = 1.0f;
    float zoomTickRate = 1.7f;
    float zoomTickJitter = 0.1f;
    bool resetScopeAfterCameraShot = false;
    std::string detectTimeMissionId;
    float missionDetectTime = 0.0f;
    float lowEndDeviceFactor = 1.0f;
    float successResultDelay = kDefaultSuccessResultDelay;
    float musicVolumeFactor = 1.0f;
    float effectsVolumeFactor = 1.0f;
    bool bulletCameraOverlay = false;
    float killViewMargin = 3.0f;
    float killViewDistanceFactor = 1.1f;
    float distanceDisplayFactor = 1.0f;
    float impactEffectsPerSecond = 0.0f;
    float markerAimRadius = 1.0f;
    float markerBurstInterval = 0.5f;
    float markerAimRadiusPoints = 1.0f;
    float markerScaleReference = 1.0f;
    float markerSizeReference = 1.0f;
    std::int32_t aimHoldFrames = kDefaultAimHoldFrames;
    float lowEndTimeFactor = 1.0f;
    bool lowEndRoundUp = false;
    float wrapUpTime = 10.0f;
    float extraWrapUpTime = 0.0f;
    bool wrapUpAfterTimeUp = false;
    std::string levelPieces;
    float initialAimYawMin = 0.0f;
    float initialAimYawMax = 0.0f;
    float initialAimPitchMin = 0.0f;
    float initialAimPitchMax = 0.0f;
    std::int32_t streakBasePoints = 0;
    std::int32_t streakExtraPoints = 0;
    std::int32_t streakStepPoints = 0;
    std::string saleKeyId;
    float actorTuningValue = 0.0f;
    float sightNearDistance = kSightNear;
    float sightFarDistance = kSightFar;
    float sightHalfAngle = kSightHalfAngle;
    float herdReactMin = kHerdReactMin;
    float herdReactMax = kHerdReactMax;
    float reactionTime = kReactionTime;
    float timerWarningSeconds = -1.0f;
    std::int32_t damageFeedbackThreshold = 0;
    float displayTargetHeightOffset = 0.0f;
    std::string specialMissionId = "mission_special";
    float eventLevelThreshold = 0.0f;
    std::string specialMissionsFeatureId;
    std::string completionWindowsFeatureId;
    std::string introMissionId;
    std::int32_t ratePromptThreshold = 3;
    std::string ratePromptTriggers;
    std::string missionExclusionList;
    std::string defaultCurrencyId = "coins";
    std::string secondCurrencyId;
    std::string thirdCurrencyId;
    std::int32_t specialOfferLimit = 0;
    bool claimPlacementAtOnce = true;
    bool objectivePanelAutoExpand = false;
    bool readinessHintAutoOpen = false;
    bool readinessHintEnabled = true;
    std::string sharedTargetAssetName = "SharedTargets";
    std::string firstColourId;
    std::string secondColourId;
    std::string separatedList = "default";
    std::string saleSuppressFlagName = "sales_suppressed";
    std::string bubbleBoundsText = "0,0,0,0";
    float bubbleTetherLength = 80.0f;
    std::string tutorialMissionId;
    std::string defaultMissionId;
    std::string firstRunId;
    std::string gatedSequenceId;
    std::string tutorialStepNames;
    std::string tutorialStepDelays;
    float adviceInterval = 0.0f;
    std::string menuLayoutTitleKey;
    float saleDiscountFraction = 0.5f;
    std::string classBoundMissions;
    std::string scheduledContentUnlockId;
    std::string scheduledEventsUnlockId;
    float suggestedPackPrice = 0.0f;
    std::int32_t freeRefillAmountLimit = 0;
    std::int32_t freeRefillSpendLimit = 0;
    std::string freeRefillFlagId;
    std::string premiumCurrencyId = "gems";
    std::string slotSaleEndFlagId;
    std::string interstitialUnlockId;
    std::int32_t interstitialMinOpportunities = 1;
    std::int32_t interstitialMinMinutes = 5;
    std::string indicatorRingRadii = "280,320";
    float indicatorMinGap = 0.2f;
    float timedIndicatorDuration = 3.0f;
    bool revealInKind3Locations = false;
    float deathImpulseMin = 0.0f;
    float deathImpulseMax = 50.0f;
    float deathImpulseMassFactor = 0.5f;
    float deathLiftImpulse = 10.0f;
    std::int32_t maxActors = 10;
    float placementMinDistance = 15.0f;
    float placementMaxDistance = 80.0f;
    float placementYawMargin = 10.0f;
    float lineOfSightRadius = 0.2f;
    float movePointMinDistance = 25.0f;
    float leaveAfter = 0.0f;
    bool leaveTargetsFirst = false;
    std::optional<engine::Color> firstColourCache;
    std::optional<engine::Color> secondColourCache;
};

}  // namespace game
