/*
 * Registers the turning settings of a dragged preview as named fields of a content record. It
 * holds no turning logic: the members are public and start at 0 or false, so useful values have to
 * be filled in.
 */
#include "gamedata/PreviewRotationSettings.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool PreviewRotationSettings::registered = [] {
    using C = PreviewRotationSettings;
    using Category1 = DataMemberCategory1Attribute;
    // A yawLimit left at its initial 0 is a real limit; only a negative value, such as -1, leaves
    // the yaw free.
    engine::TypeRegistry::Register<C, ContentDefinition>("PreviewRotationSettings")
        .Field("pitchLimit", &C::pitchLimit).With<Category1>()
        .Field("yawLimit", &C::yawLimit).With<Category1>()
        .Field("yawSensitivity", &C::yawSensitivity).With<Category1>()
        .Field("pitchSensitivity", &C::pitchSensitivity).With<Category1>()
        .Field("maxSpeed", &C::maxSpeed).With<Category1>()
        .Field("dragRate", &C::dragRate).With<Category1>()
        .Field("releaseYawRate", &C::releaseYawRate).With<Category1>()
        .Field("releasePitchRate", &C::releasePitchRate).With<Category1>()
        .Field("returnRate", &C::returnRate).With<Category1>()
        .Field("sideThreshold", &C::sideThreshold).With<Category1>()
        .Field("limitsRelativeToDefault", &C::limitsRelativeToDefault).With<Category1>();
    return true;
}();

}  // namespace game
