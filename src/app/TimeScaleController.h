#pragma once

#include <optional>
#include <utility>

#include "app/PauseRequest.h"
#include "core/FloatBlend.h"
#include "core/MulticastEvent.h"
#include "core/PersistentMonoSingleton.h"

namespace game {

class DebugOption;

// The one owner of the game's time scale and paused state: the only writer of
// Time.timeScale and Time.fixedDeltaTime. Slow-motion requests carry a priority
// (a lower one than the active request is ignored; an equal one replaces it) and
// may ease the scale linearly over a duration after a hold, both counted in real
// time, so pauses and slow motion do not slow them. While paused Time.timeScale
// is 0; otherwise it equals Scale. A persistent singleton, created on first
// get_Instance. Main thread only.
class TimeScaleController : public PersistentMonoSingleton<TimeScaleController> {
public:
    using PausedEvent = MulticastEvent<const PauseRequest*>;
    using ResumedEvent = MulticastEvent<>;

    static constexpr float kDefaultScale = 1.0f;
    // The highest scale while the game-speed option is away from its neutral value.
    static constexpr float kDebugScaleLimit = 2.0f;
    // The game-speed option's neutral value (percent).
    static constexpr float kNeutralGameSpeed = 100.0f;
    // Time.fixedDeltaTime never goes below this.
    static constexpr float kMinFixedDeltaTime = 0.002f;

    TimeScaleController() = default;

    // state
    [[nodiscard]] bool get_IsPaused() const { return paused; }
    // The current scale, also while paused.
    [[nodiscard]] float get_Scale() const { return scale; }
    // Priority of the request that set the scale last; 0 after a reset.
    [[nodiscard]] int get_ActivePriority() const { return activePriority; }
    // Real seconds still to wait before a pending ease goes on.
    [[nodiscard]] float get_Hold() const { return hold; }
    [[nodiscard]] bool get_IsEasing() const { return tween.has_value(); }
    // Time.fixedDeltaTime at full speed, captured when the controller woke.
    [[nodiscard]] float get_BaseFixedStep() const { return baseFixedStep; }

    // events, raised after the engine's time values changed
    PausedEvent::HandlerId add_Paused(PausedEvent::Handler handler) { return pausedEvent.Add(std::move(handler)); }
    bool remove_Paused(PausedEvent::HandlerId id) { return pausedEvent.Remove(id); }
    ResumedEvent::HandlerId add_Resumed(ResumedEvent::Handler handler) { return resumedEvent.Add(std::move(handler)); }
    bool remove_Resumed(ResumedEvent::HandlerId id) { return resumedEvent.Remove(id); }

    // pause; both idempotent: a second Pause or a Resume while running changes
    // and raises nothing
    // Stops game time at once, then raises Paused with `request` (may be null).
    void Pause(const PauseRequest* request = nullptr);
    // Restores the scale at once, then raises Resumed.
    void Resume();

    // scale requests
    void SetScale(float scale) { SetScaleFull(0, scale, 0.0f, 0.0f); }
    void SetScale(int priority, float scale) { SetScaleFull(priority, scale, 0.0f, 0.0f); }
    void SetScale(float scale, float hold, float duration) { SetScaleFull(0, scale, hold, duration); }
    // Ignored when the active priority is higher. The scale is first multiplied by
    // the game-speed option (percent) when it is not at 100, which also raises the
    // limit to kDebugScaleLimit; it is clamped to [0, limit]. With no hold and no
    // duration it applies at once. Otherwise the hold is set and, with a duration,
    // a linear ease from the current scale starts after it; with a hold but no
    // duration only priority and hold change (scale and any ease stay as they were).
    void SetScaleFull(int priority, float scale, float hold, float duration);
    // Unless a higher priority is active: the default scale at once, priority 0.
    void ResetScale(int priority = 0);

    // game-speed debug option (percent, neutral at 100) that scale requests
    // honour; null (the default) means neutral. The option must outlive its use.
    static void set_GameSpeedOption(const DebugOption* option) { gameSpeedOption = option; }
    [[nodiscard]] static const DebugOption* get_GameSpeedOption() { return gameSpeedOption; }

    // per frame
    // Advances the hold or the ease by the real time since the last call, then
    // Apply. Pause and Resume call it too.
    void UpdateScale();
    // Time.timeScale = 0 while paused, else Scale; Time.fixedDeltaTime =
    // max(kMinFixedDeltaTime, base step x Scale), the scale counting also while
    // paused so the physics step keeps its slow-motion value.
    void Apply();

    // messages
    void Awake() override;
    void Update() override { UpdateScale(); }

private:
    static const bool registered;
    static inline const DebugOption* gameSpeedOption = nullptr;

    float baseFixedStep = 0.0f;
    bool paused = false;
    float scale = kDefaultScale;
    float hold = 0.0f;
    std::optional<FloatBlend> tween;
    float lastRealTime = -1.0f;  // -1: no update yet
    int activePriority = 0;
    PausedEvent pausedEvent;
    ResumedEvent resumedEvent;
};

}  // namespace game
