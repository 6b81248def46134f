#pragma once

#include "core/MonoSingleton.h"

namespace game {

// Scene singletons that only carry a mark for the conditions to read.

// Set once the profile's milestone switch turns on while the scene lives.
class ProfileMilestoneMarker : public MonoSingleton<ProfileMilestoneMarker> {
public:
    [[nodiscard]] bool IsReached() const { return reached; }
    void MarkReached() { reached = true; }
    // Marks the live marker, if any.
    static void MarkCurrent();

private:
    static const bool registered;
    bool reached = false;
};

// Whether an animal's scripted event has happened in the current scene. The
// mark is shared by every instance; a newly woken marker clears it.
class SceneEventMarker : public MonoSingleton<SceneEventMarker> {
public:
    void Awake() override;
    // The actors' behaviour names no scene event of its own that sets this
    // mark, so no actor state calls it; a scene's own script may.
    static void MarkHappened() { happened = true; }
    [[nodiscard]] bool get_Happened() const { return happened; }
    void Nothing() {}

private:
    static const bool registered;
    static inline bool happened = false;
};

// A mark no game code sets or reads yet; kept for scenes that carry it.
class ViewMarker : public MonoSingleton<ViewMarker> {
public:
    [[nodiscard]] bool get_IsMarked() const { return marked; }
    void Mark() { marked = true; }

private:
    static const bool registered;
    bool marked = false;
};

}  // namespace game
