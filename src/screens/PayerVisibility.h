#pragma once

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// Two objects switched by whether the player has ever paid real money.
class PayerVisibility : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> payerObject;
    engine::Ref<engine::GameObject> nonPayerObject;

    void Start() override { Refresh(); }
    // Nothing without a profile.
    void Refresh();

private:
    static const bool registered;
};

}  // namespace game
