#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// The base of the UI framework's visual components; here the part that owns the
// widget's engine layer.
class VromiWidget : public engine::MonoBehaviour {
public:
    // layer: -1 stands for VromiCore's default UI layer
    [[nodiscard]] int get_Layer() const { return layer; }
    // Stores the value, puts the object on the effective layer and hands that layer to
    // every other widget on the object or below it in the active hierarchy.
    void set_Layer(int value);
    [[nodiscard]] int get_EffectiveLayer() const;

private:
    int layer = -1;
};

}  // namespace game
