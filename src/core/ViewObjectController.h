#pragma once

#include <cstdint>

#include "core/MonoSingleton.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// Marks the object that carries a new player's first-run view; the boot asks
// only whether it is enabled.
class FirstRunView : public engine::MonoBehaviour {
private:
    static const bool registered;
};

// The persistent controller of the first-run view: idle until the boot starts
// it with the first-run view, then running. While it exists the player's
// weapons stay holstered until the profile records the first run.
class ViewObjectController : public MonoSingleton<ViewObjectController> {
public:
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kRunning = 1;

    // Idle only: takes the view and runs. False (nothing changes) otherwise or without a view.
    bool StartFlow(FirstRunView* view);

    [[nodiscard]] std::int32_t get_State() const { return state; }
    [[nodiscard]] FirstRunView* get_View() const { return view.get(); }

private:
    static const bool registered;
    std::int32_t state = kIdle;
    engine::Ref<FirstRunView> view;
};

}  // namespace game
