/*
 * Recolours the meter through the hook that UpdateMesh calls last.
 */
#include "vromi/VromiMeterColorTween.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiMeterColorTween::registered = [] {
    engine::TypeRegistry::Register<VromiMeterColorTween, VromiMeter>("VromiMeterColorTween")
        .Field("fromColor", &VromiMeterColorTween::fromColor)
        .Field("toColor", &VromiMeterColorTween::toColor);
    return true;
}();

// With the default colours a value of 0.25 gives a grey of 0.25 and alpha 1.
void VromiMeterColorTween::OnMeshUpdated() { set_Color(fromColor + (toColor - fromColor) * get_Value()); }

}  // namespace game
