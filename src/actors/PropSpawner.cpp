/*
 * Decides when an animal actor gets its next prop marker and which prop it shows, and lets the
 * live markers take part in each shot. Update counts the timer down and calls SpawnNext, which
 * picks a prop, works out the marker's limits and sets the timer again. A shot goes through
 * ProcessRayHit before its damage and ProcessHitResult after it; the former can set forcedProp,
 * which then replaces the timed path in Update. The lists props and cooldowns run in parallel by
 * index, and items may hold references that have gone null.
 */
#include "actors/PropSpawner.h"

#include <algorithm>
#include <cmath>

#include "actors/AnimalActor.h"
#include "actors/PropMarker.h"
#include "app/AppRoot.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/PropDefinition.h"
#include "gamedata/PropPlacementDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "weapons/ShotRaycaster.h"

namespace game {

namespace {

constexpr int kAnyKillType = 100;

// The current mission's kill type; 0 without a mission.
int MissionKillType() {
    const MissionSession* session = AppRoot::FindMissionSession();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    return mission != nullptr ? mission->get_KillType() : 0;
}

}  // namespace

const bool PropSpawner::registered = [] {
    engine::TypeRegistry::Register<PropSpawner, engine::MonoBehaviour>("PropSpawner");
    return true;
}();

// The new component does not spawn yet: spawning starts false and Init leaves it alone, so Update
// does nothing until set_Spawning(true).
PropSpawner* PropSpawner::Create(AnimalActor* actor, PropSpawnSettings* settings) {
    if (actor == nullptr) return nullptr;
    auto* spawner = actor->get_gameObject()->AddComponent<PropSpawner>();
    spawner->Init(actor, settings);
    actor->set_PropSpawner(spawner);
    return spawner;
}

void PropSpawner::Init(AnimalActor* owner, PropSpawnSettings* spawnSettings) {
    actor = owner;
    settings = spawnSettings;
    spawnedCount = 0;
    props.clear();
    cooldowns.clear();
    hasProps = false;
    const AnimalDefinition* definition = owner != nullptr ? owner->get_Definition() : nullptr;
    if (definition != nullptr) {
        if (auto set = definition->GetProps()) {
            props = std::move(*set);
            // True even for an empty prop set; only an actor without any set makes SpawnNext draw
            // from the plain kinds 1 to 3.
            hasProps = true;
            cooldowns.assign(props.size(), 0);
        }
    }
    if (spawnSettings != nullptr) {
        timer = spawnSettings->get_InitialDelay();
        // A negative initial delay asks for a random one, half as long as usual: delays of 4 to 6
        // give a first wait of 2 to 3.
        if (timer < 0.0f) timer = engine::Random::Range(spawnSettings->get_DelayMin(), spawnSettings->get_DelayMax()) * 0.5f;
    } else {
        // Below zero the timed branch of Update does not run, so an actor without settings gets no
        // timed markers unless set_Timer starts it.
        timer = -1.0f;
    }
}

PropSpawnSettings* PropSpawner::get_Settings() const { return dynamic_cast<PropSpawnSettings*>(settings.get()); }

AnimalActor* PropSpawner::get_Actor() const { return dynamic_cast<AnimalActor*>(actor.get()); }

void PropSpawner::AddItem(PropMarker* marker) {
    if (marker == nullptr) return;
    if (std::any_of(items.begin(), items.end(), [marker](const auto& item) { return item.get() == marker; })) return;
    items.emplace_back(marker);
}

void PropSpawner::RemoveItem(PropMarker* marker) {
    std::erase_if(items, [marker](const auto& item) { return item.get() == marker || item.get() == nullptr; });
}

void PropSpawner::ClearItems() {
    while (!items.empty()) {
        PropMarker* first = items.front().get();
        if (first == nullptr) {
            items.erase(items.begin());
            continue;
        }
        const std::size_t before = items.size();
        first->DestroyMarker();
        // A marker of another actor does not leave this list on its own.
        if (items.size() == before) items.erase(items.begin());
    }
}

int PropSpawner::LiveCount() const {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& item) { return item.get() != nullptr; }));
}

bool PropSpawner::IsShown(const PropDefinition* prop) const {
    return std::any_of(items.begin(), items.end(), [prop](const auto& item) {
        return item.get() != nullptr && item->get_Definition() == prop;
    });
}

void PropSpawner::Update() {
    if (!spawning) return;
    AnimalActor* owner = get_Actor();
    if (owner == nullptr) return;
    const PropSpawnSettings* spawnSettings = get_Settings();
    if (timer >= 0.0f && owner->get_Health() > 0.0f && forcedProp == nullptr) {
        if (spawnSettings != nullptr && LiveCount() >= spawnSettings->get_MaxItems()) return;
        timer -= engine::Time::get_deltaTime() * timeScale;
        if (timer > 0.0f) return;
        // SpawnNext may return before it sets the timer, which is then at or below zero; a
        // negative value would shut the timed branch, so a short retry delay goes in.
        if (SpawnNext() == nullptr) timer = kRetryDelay;
    } else if (forcedProp != nullptr && LiveCount() == 0) {
        // No limits: a forced marker stays until hit, and the next follows when it is gone.
        static_cast<void>(PropMarker::Create(owner, -1, PropMarker::kAutoKind, forcedProp, false, true, -1.0f, -1.0f));
    }
}

PropDefinition* PropSpawner::PickWeighted(bool& none) {
    const AnimalActor* owner = get_Actor();
    const int missionKillType = MissionKillType();
    std::vector<PropDefinition*> accepted;
    float sum = 0.0f;
    for (std::size_t i = 0; i < props.size(); ++i) {
        // Cool-downs count picks, not seconds: each call takes one off, even a call that ends up
        // with no prop.
        if (cooldowns[i] >= 1) {
            --cooldowns[i];
            continue;
        }
        PropDefinition* prop = props[i];
        if (prop == nullptr || IsShown(prop)) continue;
        // Above 1 health every kill type may appear; at 1 or below only props that match the
        // mission's may, unless the mission takes any.
        if (missionKillType == kAnyKillType || missionKillType == prop->get_KillType() || owner->get_Health() > 1.0f) {
            accepted.push_back(prop);
            sum += prop->get_Weight();
        }
    }
    none = accepted.empty();
    if (none) return nullptr;
    // With weights 1 and 3 the sum is 4; a draw of 2.5 leaves 1.5 after the first prop and -1.5
    // after the second, so the second is taken.
    float r = engine::Random::Range(0.0f, sum);
    for (PropDefinition* prop : accepted) {
        r -= prop->get_Weight();
        if (r <= 0.0f) return prop;
    }
    return nullptr;
}

PropMarker* PropSpawner::SpawnNext() {
    AnimalActor* owner = get_Actor();
    if (owner == nullptr) return nullptr;
    PropSpawnSettings* spawnSettings = get_Settings();
    PropDefinition* prop = nullptr;
    int kind = PropMarker::kAutoKind;
    if (!hasProps) {
        std::vector<int> free;
        for (int candidate = 1; candidate <= 3; ++candidate) {
            const bool shown = std::any_of(items.begin(), items.end(), [candidate](const auto& item) {
                return item.get() != nullptr && item->get_Kind() == candidate;
            });
            if (!shown) free.push_back(candidate);
        }
        if (free.empty()) return nullptr;
        kind = free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    } else if (props.empty()) {
        // A prop set whose records are all missing offers nothing to show.
        if (!emptyPropSetLogged) {
            engine::Debug::LogError("The prop set of " + owner->get_gameObject()->get_name() + " holds no props");
            emptyPropSetLogged = true;
        }
        return nullptr;
    } else if (spawnSettings != nullptr && spawnSettings->get_Sequential()) {
        prop = props[static_cast<std::size_t>(nextIndex)];
        nextIndex = (nextIndex + 1) % static_cast<std::int32_t>(props.size());
        // At or below the health percentage the turn jumps to the last prop. With 4 props, a limit
        // of 25 and 50 of 200 health left, nextIndex becomes 3; the prop chosen above is still the
        // one shown now.
        if (owner->get_MaxHealth() > 0.0f &&
            owner->get_Health() / owner->get_MaxHealth() <= spawnSettings->get_HealthPercent() / 100.0f)
            nextIndex = static_cast<std::int32_t>(props.size()) - 1;
    } else {
        bool none = false;
        prop = PickWeighted(none);
        if (none) return nullptr;
    }

    float lifetime = 0.0f;
    std::int32_t hits = 0;
    float step = 0.0f;
    if (spawnSettings != nullptr) {
        lifetime = engine::Random::Range(spawnSettings->get_LifetimeMin(), spawnSettings->get_LifetimeMax());
        hits = spawnSettings->get_HitCount();
        step = spawnSettings->get_HealthPercent() * owner->get_MaxHealth() / 100.0f;
    }
    bool nearDeath = false;
    if (prop != nullptr) {
        lifetime *= prop->get_LifetimeFactor();
        // A positive hit count never scales down to zero: 3 hits at a factor of 0.2 give 0.6, cut
        // to 0 and raised to 1. Counts below 1 pass unscaled.
        if (hits >= 1)
            hits = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::trunc(static_cast<float>(hits) * prop->get_HitFactor())));
        step *= prop->get_HitFactor();
        // True when the step would leave the actor 1 health or less; the extra 1 then makes it
        // cover the whole rest. A step of 50 against 51 health becomes 51.
        nearDeath = step + 1.0f >= owner->get_Health();
        if (nearDeath) step += 1.0f;
    }
    PropMarker* marker = PropMarker::Create(owner, hits, kind, prop, false, nearDeath, lifetime, step);
    if (spawnSettings != nullptr) {
        timer = engine::Random::Range(spawnSettings->get_DelayMin(), spawnSettings->get_DelayMax());
        if (prop != nullptr) {
            // The set may list one prop more than once, so every matching slot cools down. With 3
            // items allowed the value is 5, which keeps the prop out of the next five weighted
            // picks.
            for (std::size_t i = 0; i < props.size(); ++i)
                if (props[i] == prop) cooldowns[i] = spawnSettings->get_MaxItems() + 2;
        }
    } else {
        timer = kRetryDelay;
    }
    if (marker != nullptr) {
        ++spawnedCount;
        // The limit also caps the total since Init, not just the live count: the spawn that
        // reaches it turns spawning off, and Update then does nothing, not even for a forced prop.
        if (spawnSettings != nullptr && spawnedCount >= spawnSettings->get_MaxItems()) spawning = false;
    }
    return marker;
}

bool PropSpawner::ProcessRayHit(Weapon::ShotTarget& rayHit, engine::Vector3& origin, engine::Vector3& direction) {
    const AnimalActor* owner = get_Actor();
    const PropSpawnSettings* spawnSettings = get_Settings();
    // Kept unscaled, because the forcing test below applies the marker factor itself even when the
    // ray hit no marker.
    const float initialDamage = rayHit.damage;
    PropMarker* hitMarker = nullptr;
    for (const auto& item : items) {
        if (item.get() != nullptr && item->TestHit(rayHit, origin, direction)) {
            hitMarker = item.get();
            break;
        }
    }
    const int killType = hitMarker != nullptr ? hitMarker->GetKillType() : 0;
    if (spawnSettings != nullptr)
        rayHit.damage *= hitMarker != nullptr ? spawnSettings->get_MarkerHitDamageFactor()
                                              : spawnSettings->get_OtherHitDamageFactor();
    const int missionKillType = MissionKillType();
    if (owner != nullptr && !MissionProgress::MatchesKillType(killType, missionKillType) && owner->get_Health() > 1.0f &&
        hasProps) {
        const float remaining = owner->get_Health() - rayHit.damage;
        // Only a prop of the mission's kill type can be forced; without one nothing is.
        const auto match = std::find_if(props.begin(), props.end(), [missionKillType](const PropDefinition* prop) {
            return prop != nullptr && prop->get_KillType() == missionKillType;
        });
        if (match != props.end()) {
            const float factor = spawnSettings != nullptr ? spawnSettings->get_MarkerHitDamageFactor() : 1.0f;
            // Asks whether the same shot on the matching prop would have done more than one and a
            // half times the health left. With 100 health, 80 damage, an other-hit factor of 0.5,
            // a marker factor of 1 and a prop factor of 1.5, 120 stands against 1.5 * 60 = 90, so
            // the prop is forced.
            if (initialDamage * factor * (*match)->get_DamageFactor() > 1.5f * remaining) {
                // Nothing in this class sets it back to null, so timed spawning ends here for this
                // component.
                forcedProp = *match;
                ClearItems();
            }
        }
    }
    // ClearItems may have destroyed the marker by now, so the pointer is only compared with null
    // and not followed.
    rayHit.valid = hitMarker != nullptr;
    return false;
}

void PropSpawner::ProcessHitResult(Weapon::ShotTarget& rayHit) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (PropMarker* marker = items[i].get()) marker->RegisterHit(rayHit);
    for (std::size_t i = 0; i < items.size();) {
        PropMarker* marker = items[i].get();
        if (marker != nullptr && marker->get_Done()) {
            marker->DestroyMarker();  // leaves the list
            // A marker that left the list has moved its successor to index i, so i advances only
            // when the marker is still there.
            if (i < items.size() && items[i].get() == marker) ++i;
        } else if (marker == nullptr) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

std::vector<engine::Vector3> PropSpawner::GetItemPositions() const {
    std::vector<engine::Vector3> positions;
    positions.reserve(items.size());
    for (const auto& item : items)
        if (item.get() != nullptr && item->get_Anchor() != nullptr) positions.push_back(item->get_Anchor()->get_position());
    return positions;
}

// Reaches only the markers alive now; the value is not kept for ones spawned later. The next two
// methods work the same way.
void PropSpawner::SetAllFadeTargetsVisible(bool visible) {
    for (const auto& item : items)
        if (item.get() != nullptr) item->SetGaugeFadeTargetVisible(visible);
}

void PropSpawner::SetAllFadeAlpha(float alpha) {
    for (const auto& item : items)
        if (item.get() != nullptr) item->SetGaugeFadeAlpha(alpha);
}

void PropSpawner::SetAllBurstOnStart(bool value) {
    for (const auto& item : items)
        if (item.get() != nullptr) item->SetGaugeBurstOnStart(value);
}

}  // namespace game
