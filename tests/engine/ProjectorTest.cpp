/*
 * Checks how a projector's layer mask decides which layers receive it, and that a scene document
 * can fill in its fields. The mask names the layers to leave out, so a set bit means that the
 * layer does not receive.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Projector.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"

namespace {

using engine::Projector;

class ProjectorTest : public EngineFixture {};

TEST_F(ProjectorTest, IgnoredLayersReceiveNothing) {
    auto* projector = engine::GameObject::Create("Shadow")->AddComponent<Projector>();
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_TRUE(projector->Receives(layer)) << "layer " << layer << " with no ignored layers";

    // Inverting 1 << 8 sets every bit except bit 8, so layer 8 is the only one left to receive.
    projector->set_ignoreLayers(~(1 << 8));
    struct Case {
        int layer;
        bool receives;
    };
    // -1 and 32 lie outside the 32 bits of the mask and must give false rather than shift by an
    // invalid amount.
    for (const Case c : {Case{8, true}, Case{0, false}, Case{9, false}, Case{31, false}, Case{-1, false},
                         Case{32, false}}) {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(projector->Receives(c.layer), c.receives);
    }
}

TEST_F(ProjectorTest, SceneDocumentsSetTheRegisteredFields) {
    // The numbers mix whole and fractional forms, and both must reach the float fields. The near
    // plane is negative to show that it is not clamped.
    const auto document = engine::SceneDocument::Parse(R"({"objects": [{"id": 1, "name": "Blob",
        "components": [{"id": 2, "type": "engine.Projector", "fields": {
            "nearClipPlane": -0.5, "farClipPlane": 12, "fieldOfView": 20, "aspectRatio": 2,
            "orthographic": true, "orthographicSize": 1.5, "ignoreLayers": 256}}]}]})",
                                                       "projector scene");
    const auto roots = engine::SceneBuilder::Build(document);
    ASSERT_EQ(roots.size(), 1u);
    auto* projector = roots[0]->GetComponent<Projector>();
    ASSERT_NE(projector, nullptr);
    EXPECT_FLOAT_EQ(projector->get_nearClipPlane(), -0.5f);
    EXPECT_FLOAT_EQ(projector->get_farClipPlane(), 12.0f);
    EXPECT_FLOAT_EQ(projector->get_fieldOfView(), 20.0f);
    EXPECT_FLOAT_EQ(projector->get_aspectRatio(), 2.0f);
    EXPECT_TRUE(projector->get_orthographic());
    EXPECT_FLOAT_EQ(projector->get_orthographicSize(), 1.5f);
    EXPECT_EQ(projector->get_ignoreLayers(), 256);
    // 256 is 1 << 8, so the loaded mask excludes exactly layer 8, the reverse of the mask in the
    // test above.
    EXPECT_FALSE(projector->Receives(8));
    // The document gives no material, and the field stays null.
    EXPECT_EQ(projector->get_material(), nullptr);
}

}  // namespace
