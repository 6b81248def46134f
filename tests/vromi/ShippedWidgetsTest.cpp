#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "vromi/VromiFlipbook.h"
#include "vromi/VromiFrame.h"
#include "vromi/VromiNSlice.h"
#include "vromi/VromiSettings.h"
#include "vromi/VromiSlider.h"
#include "vromi/VromiText.h"
#include "vromi/KeyValueFile.h"
#include "vromi/VromiTextureTweener.h"

namespace {

// Widgets of the shipped screens, each copied out of its screen's prefab.
class ShippedWidgetsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        engine::Resources::UnloadAll();
        GetEngine().set_frameStep(0.01f);
    }
    void TearDown() override {
        for (engine::GameObject* copy : copies) engine::Object::DestroyImmediate(copy);
        engine::Resources::UnloadAll();
        assets.reset();
        EngineFixture::TearDown();
    }
    engine::GameObject* CopyOf(const std::string& child, const std::string& screen = "UI/TitleScreen") {
        auto* prefab = engine::Resources::Load<engine::GameObject>(screen);
        if (prefab == nullptr) return nullptr;
        engine::Transform* found = prefab->get_transform()->Find(child);
        if (found == nullptr) return nullptr;
        auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(found->get_gameObject()));
        if (copy != nullptr) copies.push_back(copy);
        return copy;
    }

    std::unique_ptr<TempDataFolder> assets;
    std::vector<engine::GameObject*> copies;
};

// The emblem swaps its four textures in turn, rests on the last one for its
// pause and starts over.
TEST_F(ShippedWidgetsTest, TheEmblemShowsItsFourTexturesInTurnAndPausesOnTheLastBeforeStartingOver) {
    engine::GameObject* emblem = CopyOf("Emblem");
    ASSERT_NE(emblem, nullptr);
    auto* book = emblem->GetComponent<game::VromiFlipbook>();
    ASSERT_NE(book, nullptr);
    Step();
    std::vector<std::string> shown;  // each texture in the order shown
    std::vector<int> frames;         // how many steps each stayed
    for (int i = 0; i < 60; ++i) {
        const engine::Texture* texture = book->get_Texture();
        ASSERT_NE(texture, nullptr) << "step " << i;
        if (shown.empty() || shown.back() != texture->get_name()) {
            shown.push_back(texture->get_name());
            frames.push_back(0);
        }
        ++frames.back();
        Step();
    }
    ASSERT_GE(shown.size(), 5U);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5),
              (std::vector<std::string>{"Emblem0", "Emblem1", "Emblem2", "Emblem3", "Emblem0"}));
    // A tick is a twelfth of a second (eight or nine steps); the last texture also waits out the pause.
    for (std::size_t i = 1; i < 3; ++i) EXPECT_LE(frames[i], 9) << shown[i];
    EXPECT_GE(frames[3], frames[1] + 9) << "the pause is held on the last texture";
    EXPECT_FALSE(book->get_Stopped());
}

// The backdrop breathes: its scale swings to its second keyframe and back.
TEST_F(ShippedWidgetsTest, TheBackdropsScaleSwingsBetweenItsTwoKeyframes) {
    engine::GameObject* backdrop = CopyOf("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    auto* tweener = backdrop->GetComponent<game::VromiTextureTweener>();
    ASSERT_NE(tweener, nullptr);
    ASSERT_TRUE(tweener->scaleEnabled);
    const float wide = tweener->keyframes.at(1).scale.x;
    ASSERT_GT(wide, 1.0f);
    float largest = 0.0f;
    bool backAtRest = false;
    for (int i = 0; i < 80; ++i) {
        Step();
        const float x = backdrop->get_transform()->get_localScale().x;
        largest = std::max(largest, x);
        if (largest >= wide - 1e-4f && x <= 1.0f + 1e-3f) backAtRest = true;
    }
    EXPECT_NEAR(largest, wide, 1e-4f);
    EXPECT_TRUE(backAtRest) << "the swing turns back";
    EXPECT_FLOAT_EQ(backdrop->get_transform()->get_localScale().z, 1.0f);
}

// The backdrop is cut into its stored nine cells: fixed corners of the borders'
// size, and a centre tiled with the emblem's picture on a second sub-mesh.
TEST_F(ShippedWidgetsTest, TheBackdropsStoredCellsKeepTheirBordersAndTheCentreTilesItsOwnTexture) {
    engine::GameObject* backdrop = CopyOf("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    auto* panel = backdrop->GetComponent<game::VromiNSlice>();
    ASSERT_NE(panel, nullptr);
    Step();
    const std::vector<engine::Texture2D*> textures = panel->GetTextureList();
    ASSERT_EQ(textures.size(), 2U);
    EXPECT_EQ(textures[0]->get_name(), "Panel");
    EXPECT_EQ(textures[1]->get_name(), "Emblem0");
    EXPECT_FLOAT_EQ(panel->get_LeftBorder(), 48.0f) << "stored cells keep the stored borders";
    const engine::Mesh* mesh = backdrop->GetComponent<engine::MeshFilter>()->get_sharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->get_subMeshCount(), 2);
    // The centre spans 804 x 324 units: 13 by 6 tiles of 64 (resized to fit), six indices a tile.
    EXPECT_EQ(mesh->GetTriangles(1).size(), 13U * 6U * 6U);
    // The bottom left corner is 48 units square at the panel's corner.
    const std::vector<engine::Vector3>& vertices = mesh->get_vertices();
    ASSERT_GE(vertices.size(), 4U);
    EXPECT_FLOAT_EQ(vertices[0].x, -450.0f);
    EXPECT_FLOAT_EQ(vertices[0].y, -210.0f);
    EXPECT_FLOAT_EQ(vertices[2].x, -402.0f);
    EXPECT_FLOAT_EQ(vertices[2].y, -162.0f);
    EXPECT_EQ(backdrop->GetComponent<engine::MeshRenderer>()->get_sharedMaterials().size(), 2U);
}

// The HUD's zoom slider moves its knob along its vertical track with its value.
TEST_F(ShippedWidgetsTest, TheZoomSlidersKnobFollowsItsValueAlongTheTrack) {
    engine::GameObject* track = CopyOf("ZoomPanel/ZoomSlider", "UI/MissionHud");
    ASSERT_NE(track, nullptr);
    auto* slider = track->GetComponent<game::VromiSlider>();
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->knob.get(), nullptr);
    Step();
    const float length = slider->GetTrackLength();
    ASSERT_FLOAT_EQ(length, 280.0f - 2.0f * 12.0f);
    const engine::Transform* knob = slider->knob->get_transform();
    EXPECT_EQ(knob->get_parent(), track->get_transform());
    const engine::Vector3 origin = track->get_transform()->get_position();
    for (const float value : {0.0f, 0.25f, 1.0f}) {
        slider->set_Value(value);
        EXPECT_NEAR(knob->get_position().y, origin.y - length / 2.0f + length * value, 1e-3f) << value;
        EXPECT_NEAR(knob->get_position().x, origin.x, 1e-3f) << "a vertical track keeps the knob's x";
    }
}

// The HUD's timer text draws a drop shadow, whose colour is the glow of the timer's warning.
TEST_F(ShippedWidgetsTest, TheHudTimerTextDrawsADropShadowInItsWarningGlow) {
    engine::GameObject* timer = CopyOf("TimerText", "UI/MissionHud");
    ASSERT_NE(timer, nullptr);
    auto* text = timer->GetComponent<game::VromiText>();
    ASSERT_NE(text, nullptr);
    text->set_Text("0:09.05");
    Step();
    engine::GameObject* shadow = text->get_ShadowObject();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->get_transform()->get_parent(), timer->get_transform());
    const engine::Mesh* drawn = timer->GetComponent<engine::MeshFilter>()->get_sharedMesh();
    ASSERT_NE(drawn, nullptr);
    ASSERT_GT(drawn->get_vertexCount(), 0);
    ASSERT_NE(text->get_ShadowMesh(), nullptr);
    EXPECT_EQ(text->get_ShadowMesh()->get_vertexCount(), drawn->get_vertexCount());
    const engine::Color glow(0.5f, 0.5f, 0.5f, 0.5f);
    text->set_ShadowColor(glow);
    const std::vector<engine::Color> colours = text->get_ShadowMesh()->get_colors();
    ASSERT_EQ(colours.size(), static_cast<std::size_t>(drawn->get_vertexCount()));
    for (const engine::Color& colour : colours) EXPECT_EQ(colour, glow);
}

// The shipped framework settings list the table that text variables read by default.
TEST_F(ShippedWidgetsTest, TheShippedSettingsListTheirDefaultTable) {
    game::VromiSettings::ResetForTests();
    const std::vector<std::string>& names = game::VromiSettings::get_TableNames();
    const std::string& fallback = game::VromiSettings::get_DefaultTableName();
    ASSERT_FALSE(fallback.empty());
    EXPECT_NE(std::find(names.begin(), names.end(), fallback), names.end());
    game::VromiSettings::LoadTables();
    game::VromiKeyValueTable* table = game::VromiSettings::FindTable(fallback);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Get("unknown"), "unknown") << "an empty table answers the key";
    game::VromiSettings::ResetForTests();
}

// The frame's level meter sits in a hollow frame: fixed borders of four units
// around an open centre.
TEST_F(ShippedWidgetsTest, TheLevelMetersFrameIsHollowWithFixedBorders) {
    engine::GameObject* copy = CopyOf("Level/LevelMeter/MeterFrame", "UI/UiFrame");
    ASSERT_NE(copy, nullptr);
    auto* frame = copy->GetComponent<game::VromiFrame>();
    ASSERT_NE(frame, nullptr);
    Step();
    const engine::Mesh* mesh = copy->GetComponent<engine::MeshFilter>()->get_sharedMesh();
    ASSERT_NE(mesh, nullptr);
    const std::vector<engine::Vector3>& vertices = mesh->get_vertices();
    ASSERT_EQ(vertices.size(), 16U);
    EXPECT_EQ(mesh->GetTriangles(0).size(), 8U * 6U) << "eight quads: the centre is left out";
    // Row 0 of the grid: the outer edge and the borders' inner edges.
    EXPECT_FLOAT_EQ(vertices[0].x, -64.0f);
    EXPECT_FLOAT_EQ(vertices[1].x, -60.0f);
    EXPECT_FLOAT_EQ(vertices[2].x, 60.0f);
    EXPECT_FLOAT_EQ(vertices[3].x, 64.0f);
    EXPECT_FLOAT_EQ(vertices[0].y, -9.0f);
    EXPECT_FLOAT_EQ(vertices[4].y, -5.0f);
}

}  // namespace
