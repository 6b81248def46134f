/*
 * Keeps an animal idling until an event alarms it. OnEvent starts a countdown, Update runs it down
 * and then changes to the flee slot, while a separate timer triggers idle variations.
 */
#include "actors/WaitingState.h"

#include "actors/AnimalActor.h"
#include "actors/AnimatorParams.h"
#include "actors/ReactionRules.h"
#include "actors/RoamState.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"

namespace game {

namespace {

constexpr int kFleeSlot = 4;

float ReactionTime() {
    const GlobalSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    return settings != nullptr ? settings->get_ReactionTime() : GlobalSettings::kReactionTime;
}

}  // namespace

// The first variation comes after 1 to 4 seconds, later ones after 6 to 8.
void WaitingState::Enter(int, const StateArgs&) { idleTimer.Start(engine::Random::Range(1.0f, 4.0f)); }

// Spreads the reaction by a fifth either way: a time of 0.5 gives 0.4 to 0.6 seconds.
void WaitingState::StartReaction() { alertCountdown = ReactionTime() * engine::Random::Range(0.8f, 1.2f); }

void WaitingState::OnEvent(int eventId, const StateArgs& args) {
    // A pending reaction is not restarted by further events, and a negative reaction time turns
    // reactions off.
    if (alertCountdown != 0.0f || ReactionTime() < 0.0f) return;
    if (eventId == kShotFiredEvent) {
        if (!ReactionRules::IsShotUnheard(args)) StartReaction();
    } else if (eventId == kAlarmEvent) {
        StartReaction();
    }
}

void WaitingState::Update() {
    const float dt = engine::Time::get_deltaTime();
    // The idle variations go on while a reaction is pending.
    if (alertCountdown > 0.0f) {
        alertCountdown -= dt;
        if (alertCountdown <= 0.0f) {
            // Cleared before the change so that no reaction is left pending; the return keeps the
            // idle code from running after it.
            alertCountdown = 0.0f;
            get_Owner().ChangeState(kFleeSlot, {});
            return;
        }
    }
    idleTimer.Tick(dt);
    if (!idleTimer.get_IsDone()) return;
    AnimatorParams* params = get_Owner().get_AnimParams();
    if (params != nullptr && params->get_Animator() != nullptr) params->SetTrigger(RoamState::kIdleActionTrigger, true);
    idleTimer.Start(engine::Random::Range(6.0f, 8.0f));
}

}  // namespace game
