/*
 * Checks the points pop-ups: the text they show, the colour they take for a kill code, and how
 * showing one restacks all live ones. The pop-ups know of each other through a static list, so a
 * test's result depends on which ones exist and in what order they were made, and the list is
 * emptied after each test. Most tests build pop-ups by hand through Make; the last one loads them
 * from a prefab.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/PointsPopup.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Resources.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Transform.h"
#include "vromi/VromiText.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using game::PointsPopup;

class PointsPopupTest : public EngineFixture {
protected:
    void TearDown() override {
        // The list is static, so without this a later test would stack its pop-ups together with
        // leftovers from this one.
        PointsPopup::ResetInstances();
        EngineFixture::TearDown();
    }

    // A pop-up whose text widget is 20 high and white.
    static PointsPopup* Make(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        auto* popup = object->AddComponent<PointsPopup>();
        GameObject* label = GameObject::Create(name + " text");
        label->get_transform()->SetParent(object->get_transform(), false);
        auto* text = label->AddComponent<game::VromiText>();
        // The height is what the stacking tests count in: positions there are multiples of 20.
        text->set_Size(engine::Vector2(80.0f, 20.0f));
        text->set_Color(Color(1, 1, 1, 1));
        popup->text = text;
        return popup;
    }
};

TEST_F(PointsPopupTest, ShowingWritesThePointsAndStacksTheLivePopUpsNewestLowest) {
    PointsPopup* first = Make("first");
    PointsPopup* second = Make("second");
    first->Show(5, 0);
    PointsPopup* third = Make("third");
    // This call also moves the other two, even the second, which was never shown. Counting from
    // the newest, the offsets are 1 * 20, 2 * 20 and 3 * 20.
    third->Show(12, 1);
    EXPECT_EQ(third->text->get_Text(), "+12");
    EXPECT_EQ(first->get_transform()->get_localPosition(), Vector3(0, 60, 0));
    EXPECT_EQ(second->get_transform()->get_localPosition(), Vector3(0, 40, 0));
    EXPECT_EQ(third->get_transform()->get_localPosition(), Vector3(0, 20, 0));
    // Destroyed at once, so it is gone before the next Show. Offsets count up from the newest, so
    // losing the oldest moves nobody.
    engine::Object::DestroyImmediate(first->get_gameObject());
    third->Show(3, 0);
    EXPECT_EQ(second->get_transform()->get_localPosition(), Vector3(0, 40, 0));
    EXPECT_EQ(third->get_transform()->get_localPosition(), Vector3(0, 20, 0));
}

TEST_F(PointsPopupTest, KillCodeTwoTakesTheHighlightColourAndOtherCodesKeepTheirs) {
    PointsPopup* plain = Make("plain");
    plain->Show(1, 3);
    EXPECT_EQ(plain->text->get_Color(), Color(1, 1, 1, 1));
    PointsPopup* highlighted = Make("highlighted");
    highlighted->highlightColor = Color(0, 1, 0, 1);
    highlighted->Show(1, 2);
    EXPECT_EQ(highlighted->text->get_Color(), Color(0, 1, 0, 1));
}

TEST_F(PointsPopupTest, APopUpWithoutItsTextIsSkippedWithAnError) {
    PointsPopup* other = Make("other");
    // A height of 7 is no multiple of the widget height, so any restacking would visibly overwrite
    // it.
    other->get_transform()->set_localPosition(Vector3(0, 7, 0));
    auto* bare = GameObject::Create("bare")->AddComponent<PointsPopup>();
    // Capturing starts after the set-up, so the count covers Show alone.
    LogCapture log;
    bare->Show(4, 2);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(other->get_transform()->get_localPosition(), Vector3(0, 7, 0)) << "nothing restacked";
}

TEST_F(PointsPopupTest, APrefabSetsTheTextWidgetAndTheHighlightColourOfItsClones) {
    const TempAssets assets;
    // The text field refers to component 12, the widget on the child object; cloning has to turn
    // that reference into one to the clone's own child.
    assets.Write("Resources/Markers/Points.prefab.json", R"({"objects": [{"id": 1, "name": "Points", "components": [
        {"id": 2, "type": "engine.Transform"},
        {"id": 3, "type": "PointsPopup", "fields": {"text": {"ref": 12}, "highlightColor": [0, 0, 1, 1]}}],
      "children": [{"id": 10, "name": "Label", "components": [
        {"id": 11, "type": "engine.Transform"},
        {"id": 12, "type": "VromiText", "fields": {"size": [60, 25]}}]}]}]})");
    auto* prefab = engine::Resources::Load<GameObject>("Markers/Points");
    ASSERT_NE(prefab, nullptr);
    auto* popup = engine::Object::Instantiate(prefab)->GetComponent<PointsPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->text.get(), nullptr);
    EXPECT_EQ(popup->text->get_transform()->get_parent(), popup->get_transform()) << "the clone's own widget";
    EXPECT_EQ(popup->highlightColor, Color(0, 0, 1, 1));
    // Code 2 selects the highlight colour, which here can only be the blue from the prefab's
    // fields.
    popup->Show(3, 2);
    EXPECT_EQ(popup->text->get_Text(), "+3");
    EXPECT_EQ(popup->text->get_Color(), Color(0, 0, 1, 1));
}

}  // namespace
