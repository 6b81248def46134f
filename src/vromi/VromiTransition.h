#pragma once

#include "vromi/VromiComponent.h"

namespace game {

// The framework's show/hide transition: a screen starts it with BeginShow or
// BeginHide (or the flag forms) and waits until IsDone. Each start answers
// whether it finished at once.
class VromiTransition : public VromiComponent {
public:
    virtual bool BeginShow() { return true; }
    virtual bool BeginHide() { return true; }
    virtual bool SetShowing(bool flag) { return flag ? BeginShow() : BeginHide(); }
    virtual bool SetHiding(bool flag) { return flag ? BeginHide() : BeginShow(); }
    [[nodiscard]] virtual bool get_IsDone() const { return true; }

private:
    static const bool registered;
};

}  // namespace game
