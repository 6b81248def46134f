/*
 * Shows a marker's fill, tint and fade on the objects it references, and spreads out the opening
 * bursts of many gauges. Start puts a gauge into a static queue, and a gauge that finds no run in
 * progress starts a coroutine on MarkerBurstHost, which calls PlayBursts on one gauge per
 * interval. The queue and its running flag belong to the class, not to a gauge, so ResetQueue
 * clears both together.
 */
#include "actors/MarkerGauge.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool MarkerBurstHost::registered = [] {
    engine::TypeRegistry::Register<MarkerBurstHost, engine::MonoBehaviour>("MarkerBurstHost");
    return true;
}();

const bool MarkerGauge::registered = [] {
    using C = MarkerGauge;
    engine::TypeRegistry::Register<C, engine::MonoBehaviour>("MarkerGauge")
        .Field("fillStages", &C::fillStages)
        .Field("emptyStages", &C::emptyStages)
        .Field("burstEffects", &C::burstEffects)
        .Field("tintTarget", &C::tintTarget)
        .Field("fadeTarget", &C::fadeTarget)
        .Field("tint", &C::tint)
        .Field("burstOnStart", &C::burstOnStart);
    return true;
}();

void MarkerGauge::Start() {
    // Takes the row as fully filled without switching an object, so a later SetFill that also
    // comes to the full count returns early.
    filledStages = static_cast<std::int32_t>(fillStages.size());
    // A gauge without effects still takes its turn: the gauges after it burst one interval later.
    if (!burstOnStart) return;
    burstQueue.emplace_back(this);
    if (queueRunning) return;
    MarkerBurstHost* host = MarkerBurstHost::get_Instance();
    // Without a host the gauge stays queued and the flag stays false, so the next gauge to join
    // tries again and its run serves both.
    if (host == nullptr) return;
    queueRunning = true;
    host->StartCoroutine(BurstQueueRoutine());
}

engine::IEnumerator MarkerGauge::BurstQueueRoutine() {
    float interval = kDefaultBurstInterval;
    if (GameDatabase::get_Exists()) {
        if (const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings())
            interval = settings->get_MarkerBurstInterval();
    }
    while (!burstQueue.empty()) {
        MarkerGauge* gauge = burstQueue.front().get();
        burstQueue.erase(burstQueue.begin());
        // The skip comes before the wait, so a destroyed gauge costs the others no interval.
        if (gauge == nullptr) continue;  // destroyed while it waited
        gauge->PlayBursts();
        co_yield engine::WaitForSeconds(interval);
    }
    // Cleared after the last wait, so a gauge that joins during that wait is still served by this
    // run and starts no second one.
    queueRunning = false;
}

void MarkerGauge::ResetQueue() {
    burstQueue.clear();
    queueRunning = false;
}

void MarkerGauge::PlayBursts() {
    // The flag is read again here because it can be switched off while the gauge waits in the
    // queue.
    if (!burstOnStart || burstEffects.empty()) return;
    for (const auto& effect : burstEffects) {
        if (effect.get() == nullptr) continue;
        auto* system = effect->GetComponentInChildren<engine::ParticleSystem>();
        if (system == nullptr) continue;
        system->Play(true);
        ++burstsPlayed;
    }
}

void MarkerGauge::SetFill(float fraction) {
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    const auto count = static_cast<std::int32_t>(fillStages.size());
    // With 4 stages, 0.1 gives trunc(0.4) + 1 = 1 and 0.5 gives 3; 1.0 gives 5, which the min cuts
    // to 4.
    const std::int32_t n =
        f > 0.0f ? std::min(count, static_cast<std::int32_t>(std::trunc(f * static_cast<float>(count))) + 1) : 0;
    if (n == filledStages) return;
    filledStages = n;
    for (std::int32_t i = 0; i < count; ++i) {
        engine::GameObject* stage = fillStages[static_cast<std::size_t>(i)].get();
        if (stage == nullptr) continue;
        const bool filled = i < n;
        stage->SetActive(filled);
        // A shorter empty row has no entry to switch.
        if (static_cast<std::size_t>(i) >= emptyStages.size()) continue;
        if (engine::GameObject* empty = emptyStages[static_cast<std::size_t>(i)].get()) empty->SetActive(!filled);
    }
}

void MarkerGauge::ApplyTint() {
    if (VromiWidget* widget = tintTarget.get()) widget->set_Color(tint);
}

void MarkerGauge::SetFadeTargetVisible(bool visible) {
    if (VromiWidget* widget = fadeTarget.get()) widget->get_gameObject()->SetActive(visible);
}

void MarkerGauge::SetFadeAlpha(float alpha) {
    VromiWidget* widget = fadeTarget.get();
    if (widget == nullptr) return;
    // Only the alpha is replaced; the widget keeps its own red, green and blue.
    engine::Color color = widget->get_Color();
    color.a = alpha;
    widget->set_Color(color);
}

}  // namespace game
