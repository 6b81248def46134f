/*
 * Describes the atlas frame record to the type registry during static initialisation, pairing each
 * field with its inspector settings, and attaches the content type's title, group and help text.
 */
#include "vromi/VromiAtlasFrame.h"

#include "content/ContentFieldAttributes.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

// Atlas frames are content records: each field is stored under its inspector order.
InspectorFieldAttribute Inspector(int order, int width = InspectorFieldAttribute::DefaultWidth) {
    // Returned by value, so a caller can chain further settings onto the result, as atlasTexture
    // does with set_UseDeviceResource.
    return InspectorFieldAttribute().set_Order(order).set_Width(width);
}

}  // namespace

const bool VromiAtlasFrame::registered = [] {
    // Each With belongs to the Field just before it, so the pairs must move together. The order is
    // also the key a field is stored under: the numbers 1 to 9 must stay distinct, and renumbering
    // frameWidth from 4 would part it from values already stored.
    engine::TypeRegistry::Register<VromiAtlasFrame, engine::Object>("VromiAtlasFrame")
        .Field("selector", &VromiAtlasFrame::selector)
        .With<ContentSelectorAttribute>()
        .With<InspectorFieldAttribute>(Inspector(1, 150))
        .Field("frameObject", &VromiAtlasFrame::frameObject)
        .With<InspectorFieldAttribute>(Inspector(2, 200))
        .Field("atlasTexture", &VromiAtlasFrame::atlasTexture)
        .With<InspectorFieldAttribute>(Inspector(3).set_UseDeviceResource(true))
        .Field("frameWidth", &VromiAtlasFrame::frameWidth)
        .With<InspectorFieldAttribute>(Inspector(4))
        .Field("frameHeight", &VromiAtlasFrame::frameHeight)
        .With<InspectorFieldAttribute>(Inspector(5))
        .Field("frameX", &VromiAtlasFrame::frameX)
        .With<InspectorFieldAttribute>(Inspector(6))
        .Field("frameY", &VromiAtlasFrame::frameY)
        .With<InspectorFieldAttribute>(Inspector(7))
        .Field("pixelWidth", &VromiAtlasFrame::pixelWidth)
        .With<InspectorFieldAttribute>(Inspector(8))
        .Field("pixelHeight", &VromiAtlasFrame::pixelHeight)
        .With<InspectorFieldAttribute>(Inspector(9));
    ContentTypeAttribute::Attach(
        "VromiAtlasFrame",
        ContentTypeAttribute("Vromi Texture Atlas Data", "VROMI",
                             "This should never be edited manually. Use the menu commands to import atlas XML files."));
    return true;
}();

}  // namespace game
