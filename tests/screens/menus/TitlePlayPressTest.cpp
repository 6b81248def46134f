/*
 * Boots the whole game to its menu and checks the title's play button from the outside: what a
 * finger on it raises, and how its label is drawn. The first test sends a touch through
 * engine::Input, and the path runs from the button's collider to its Pressed state, on to the ring
 * made by the spawn reaction, and at release to the game flow screen. The second test reads the
 * vertex colours of the label and the mesh of its shadow. Both wait until the title exists before
 * they look anything up in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "screens/BootedGameFixture.h"
#include "screens/GameFlowScreen.h"
#include "screens/menus/TitleScreen.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiButtonContainerStateTracker.h"
#include "vromi/VromiButtonReactions.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"

namespace {

// The rings under a transform, its direct children named like the shipped prefab.
std::vector<engine::GameObject*> Rings(engine::Transform& under) {
    std::vector<engine::GameObject*> found;
    // Direct children only, in sibling order; a ring nested deeper would not be counted.
    for (int i = 0; i < under.get_childCount(); ++i)
        if (engine::GameObject* child = under.GetChild(i)->get_gameObject(); child->get_name() == "PressRing")
            found.push_back(child);
    return found;
}

// The shipped title in the booted game: a finger on its play button raises a
// ring from the object pool around the button, which the press that follows replaces.
class TitlePlayPressTest : public BootedGameFixture {};

TEST_F(TitlePlayPressTest, APressedPlayButtonRaisesOneRingAroundItselfAndStillStartsTheGame) {
    BootToMenu();
    // A fatal assertion inside BootToMenu leaves only that helper, so the test has to stop itself
    // here or it would go on without a menu.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    auto* title = engine::Object::FindObjectOfType<game::TitleScreen>();
    game::VromiButton* play = ButtonAt(*title, "PlayButton");
    ASSERT_NE(play, nullptr);
    auto* tracker = play->GetComponent<game::VromiButtonContainerStateTracker>();
    auto* spawn = play->GetComponent<game::VromiReactionSpawn>();
    ASSERT_NE(tracker, nullptr);
    ASSERT_NE(spawn, nullptr);
    engine::Transform* button = play->get_transform();
    Step();
    EXPECT_TRUE(Rings(*button).empty()) << "no ring before a press";

    const auto* collider = play->get_gameObject()->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    // Touches are given in screen coordinates, so the collider's centre is projected through the
    // view camera; the finger then lands on the button wherever the layout puts it.
    const engine::Vector3 point =
        game::AppRoot::get_Instance()->get_ViewCamera()->WorldToScreenPoint(collider->get_bounds().get_center());
    engine::Input::BeginTouch(finger, engine::Vector2(point.x, point.y));
    Step();
    ASSERT_EQ(play->get_StateName(), "Pressed");
    std::vector<engine::GameObject*> rings = Rings(*button);
    ASSERT_EQ(rings.size(), 1u);
    engine::GameObject* first = rings.front();
    EXPECT_EQ(spawn->get_Spawned(), first);
    EXPECT_EQ(first->get_layer(), play->get_gameObject()->get_layer());
    // Offset and scale are local to the button: zero and one mean that the ring sits on the
    // button's origin and takes over its size.
    EXPECT_EQ(first->get_transform()->get_localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(first->get_transform()->get_localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    auto* ring = first->GetComponent<game::VromiWidget>();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->get_Touchable()) << "the ring never takes the finger from the button";

    // the pressed look entered again: the earlier ring goes, the new one stays
    engine::Ref<engine::GameObject> earlier = first;
    // The state is set on the tracker while the finger is still down, so Pressed is entered a
    // second time without a second touch.
    tracker->SetState("Normal");
    EXPECT_EQ(Rings(*button).size(), 1u) << "leaving the state keeps the ring";
    tracker->SetState("Pressed");
    Step();
    // The Ref reads null once its object is gone, which the plain pointer in first could not tell.
    EXPECT_EQ(earlier.get(), nullptr);
    rings = Rings(*button);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(spawn->get_Spawned(), rings.front());

    engine::Input::EndTouch(finger);
    ASSERT_TRUE(StepUntil([] { return game::GameFlowScreen::get_Exists(); })) << "the press still clicks\n" << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(TitlePlayPressTest, ThePlayLabelIsDrawnInCapitalsInAWarmGradientOverItsShadow) {
    BootToMenu();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    Step();
    auto* title = engine::Object::FindObjectOfType<game::TitleScreen>();
    engine::Transform* label = title->get_transform()->Find("PlayButton/Label");
    ASSERT_NE(label, nullptr);
    auto* text = label->get_gameObject()->GetComponent<game::VromiText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_Text(), "Play") << "the text keeps its letters";
    EXPECT_EQ(text->get_DisplayText(), "PLAY") << "it is drawn in capitals";
    ASSERT_EQ(text->get_QuadCount(), 4);
    // Four letters with one quad each and four vertices per quad give 16 colours. In a quad,
    // vertices 0 and 1 carry the top colour, 2 and 3 the bottom one.
    ASSERT_EQ(text->colors.size(), 16u);
    // every glyph runs from the light top colour down to the deep one
    const engine::Color top = text->colors[0];
    const engine::Color bottom = text->colors[2];
    EXPECT_GT(top.b, bottom.b);
    EXPECT_GT(top.g, bottom.g);
    EXPECT_EQ(text->colors[1], top);
    EXPECT_EQ(text->colors[3], bottom);
    // the shadow copies the glyphs in black under them
    engine::GameObject* shadow = text->get_ShadowObject();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->get_transform()->get_parent(), label);
    // Local to the label: 2 to the right, 2 down, and 1 in depth so that the shadow does not share
    // the plane of the glyphs.
    EXPECT_EQ(shadow->get_transform()->get_localPosition(), engine::Vector3(2.0f, -2.0f, 1.0f));
    const auto* filter = shadow->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->get_sharedMesh(), nullptr);
    EXPECT_EQ(filter->get_sharedMesh()->get_vertexCount(), 16);
    for (const engine::Color& colour : filter->get_sharedMesh()->get_colors()) EXPECT_EQ(colour, engine::Color(0, 0, 0, 1));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
