/*
 * Drives a weapon preview through in-memory game data and hand-built models, and checks where its
 * objects end up, how far they turn and what its callbacks receive. The first fixture installs a
 * gun with named mounts so that part fitting can be watched; a fixture derived from it adds
 * scripted mouse input for drags and taps; the last one loads or delivers whole models in front of
 * the application root's camera. Database rows and resources have to be in place before a weapon
 * is shown, because showing picks the settings record and starts the load. Destroyed objects are
 * checked through handles after a frame step, since their memory is given back with the frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MissionRootFixture.h"
#include "core/EngineUtils.h"
#include "engine/Bounds.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Input.h"
#include "engine/Mesh.h"
#include "engine/Screen.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/PreviewRotationSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponPreviewSettings.h"
#include "gamedata/WeaponRecord.h"
#include "screens/WeaponPreview.h"
#include "store/UiHelpers.h"
#include "vromi/VromiWobble.h"
#include "weapons/WeaponContentTracker.h"
#include "weapons/WeaponSlotObjects.h"

namespace {

using game::WeaponPreview;
using game::WeaponSlotObjects;

// The object's name matters as much as its transform: LoosePieces finds part models by the prefix
// "Piece", so renaming the object here would make that count zero whatever the preview leaves
// behind.
constexpr const char* kPiecePrefab =
    R"({"objects": [{"id": 1, "name": "Piece", "components": [{"id": 2, "type": "engine.Transform"}]}]})";

// A gun whose every slot 1..18 has one option with a part model, slot 2 also a
// default part with a model and slot 6 one without; a second gun with its own
// part; a preview of the gun; and a gun model with every mount.
class WeaponPreviewPartsTest : public MissionRootFixture {
protected:
    // The steps depend on each other: the prefab and rows come first, the weapon record is looked
    // up in the loaded database, the preview is given its key and then shows the record. The rifle
    // row names no model, so the gun is built by hand and installed last.
    void SetUp() override {
        MissionRootFixture::SetUp();
        assets->Write("Resources/Parts/Piece.prefab.json", kPiecePrefab);
        std::vector<DataAssetRow> weapons = {{{"id", "rifle"}}};
        // The part rows carry no field naming their gun; they are tied to it by their place in the
        // list. This default part and the eighteen options follow "rifle", while "bow_part"
        // follows "bow" and is later found among the bow's options, so reordering the rows would
        // change who owns a part.
        weapons.push_back({{"id", "default_2"}, {"partKind", "1"}, {"category", "2"}, {"modelKey", "Parts/Piece"}});
        for (int slot = 1; slot <= 18; ++slot) {
            const std::string model = slot == 6 ? "" : "Parts/Piece";
            weapons.push_back({{"id", "part_" + std::to_string(slot)},
                               {"partKind", "2"},
                               {"category", std::to_string(slot)},
                               {"modelKey", model}});
        }
        weapons.push_back({{"id", "bow"}});
        // An option of the other gun in the same category 4 as "part_4", so a test can offer slot
        // 4 a part that fits the slot but does not belong to the shown record.
        weapons.push_back({{"id", "bow_part"}, {"partKind", "2"}, {"category", "4"}, {"modelKey", "Parts/Piece"}});
        // slow part motion, so that a flight can be watched
        // Rotation records turning one degree per pointer pixel, at once (rates of 1000 a second).
        const auto rotation = [](const char* id, const char* pitchLimit, const char* yawLimit, const char* relative) {
            // A limit of -1 stands for no limit, which the test that turns past half a turn relies
            // on. The drag and release rates are so high that a frame's drag shows in full in that
            // frame, while the return rate of 3 is slow enough that turning back to the defaults
            // takes many frames.
            return DataAssetRow{{"id", id},
                                {"pitchLimit", pitchLimit},
                                {"yawLimit", yawLimit},
                                {"yawSensitivity", "1"},
                                {"pitchSensitivity", "1"},
                                {"maxSpeed", "100000"},
                                {"dragRate", "1000"},
                                {"releaseYawRate", "1000"},
                                {"releasePitchRate", "1000"},
                                {"returnRate", "3"},
                                {"limitsRelativeToDefault", relative}};
        };
        // each part's model is named by the record of its slot's kind
        LoadDatabase({{"Weapons", "WeaponDefinition", weapons},
                      {"Scopes", "ScopeDefinition", {{{"key", "Parts/Piece"}, {"assetName", "Parts/Piece"}}}},
                      {"MuzzleRecords", "MuzzleRecord", {{{"key", "Parts/Piece"}, {"assetName", "Parts/Piece"}}}},
                      {"PartModels", "PartModelRecord", {{{"key", "Parts/Piece"}, {"assetName", "Parts/Piece"}}}},
                      {"WeaponPreviews", "WeaponPreviewSettings", {{{"id", "parts"}, {"setting23", "6"}, {"setting24", "6"}}}},
                      {"PreviewRotations", "PreviewRotationSettings",
                       {rotation(game::PreviewRotationSettings::kDefaultKey, "80", "-1", "false"),
                        rotation("relative", "10", "20", "true"), rotation("pitch30", "30", "-1", "false")}}});
        // Asserted rather than expected, because the rest of the set-up and the Part helper
        // dereference this record.
        record = game::GameDatabase::get_Instance().GetWeapon("rifle");
        ASSERT_NE(record, nullptr);
        preview = engine::GameObject::Create("Preview")->AddComponent<WeaponPreview>();
        // The key is read when a weapon is shown, so it has to be set before ShowWeapon for the
        // "parts" settings to apply.
        preview->key = "parts";
        preview->ShowWeapon(record, WeaponPreview::LoadedHandler());
        gun = engine::GameObject::Create("Gun");
        // One mount per known name, spread along x in steps of 0.1, so mount 4 sits at x 0.4. No
        // two mounts share a place, and a part hung on the wrong one would differ in position as
        // well as in its parent's name.
        for (int mount = 0; mount < WeaponSlotObjects::kMountCount; ++mount) {
            engine::GameObject* point = engine::GameObject::Create(WeaponSlotObjects::kNames[mount]);
            point->get_transform()->SetParent(gun->get_transform(), false);
            point->get_transform()->set_localPosition({0.1f * static_cast<float>(mount), 0.0f, 0.0f});
        }
        // Installs the gun directly, without a load or a callback. From here on the preview can
        // look up mounts by name among the gun's children.
        preview->SetModel(gun);
    }
    void TearDown() override {
        // The tracker is reached through a static instance, so it is cleared before the base
        // fixture goes, or what it holds would carry over into the next test.
        game::WeaponContentTracker::ClearInstance();
        MissionRootFixture::TearDown();
    }

    // Looks among the options of the rifle only; a part of another gun has to be fetched through
    // its own record.
    game::WeaponDefinition* Part(const std::string& id) const { return record->FindOption(id); }
    // Null means either that the slot has no entry or that its entry holds no model. Tests that
    // need to tell the two apart ask GetModuleSlot directly.
    engine::GameObject* ModelOf(int slot) const {
        const WeaponPreview::PreviewModuleSlot* entry = preview->GetModuleSlot(slot);
        return entry != nullptr ? entry->Model.get() : nullptr;
    }
    // Part models lying loose at the scene's root.
    static int LoosePieces() {
        // Matches by prefix, so a name with something appended, such as "Piece late", counts as
        // well. Parts hung on a mount have a parent and are left out. Call it after a step, so
        // that parts already given up for destruction are gone.
        int count = 0;
        for (engine::Transform* transform : engine::Object::FindObjectsOfType<engine::Transform>())
            if (transform->get_parent() == nullptr && transform->get_gameObject()->get_name().find("Piece") == 0)
                ++count;
        return count;
    }

    game::WeaponRecord* record = nullptr;
    WeaponPreview* preview = nullptr;
    engine::GameObject* gun = nullptr;
};

TEST_F(WeaponPreviewPartsTest, AppliedOptionsHangEachSlotsPartOnItsMountForSlotsOneToEighteen) {
    // The list is longer than the 18 slots on purpose. Entry i belongs to slot i + 1 and 0 picks
    // the slot's first option, so entries 18 to 24 would mean slots 19 to 25, which must be passed
    // over without harm.
    preview->ApplyModules(record, std::vector<std::int32_t>(25, 0));
    for (int slot = 1; slot <= 18; ++slot) {
        const int mount = WeaponSlotObjects::MountIndexOfSlot(slot);
        SCOPED_TRACE("slot " + std::to_string(slot));
        // Two reasons lead to an empty slot: the gun has no mount for it, or, for slot 6, the
        // chosen part has no model to load. Neither may leave an entry behind.
        if (mount == WeaponSlotObjects::kNoMount || slot == 6) {
            EXPECT_EQ(preview->GetModuleSlot(slot), nullptr);
            continue;
        }
        ASSERT_NE(ModelOf(slot), nullptr);
        EXPECT_EQ(ModelOf(slot)->get_transform()->get_parent()->get_name(), WeaponSlotObjects::kNames[mount]);
        // With motion off the part sits exactly on its mount at once, so the comparison can be
        // exact.
        EXPECT_EQ(ModelOf(slot)->get_transform()->get_localPosition(), engine::Vector3::zero);
        EXPECT_EQ(ModelOf(slot)->get_layer(), preview->modelLayer);
    }
    // Destruction takes effect with the frame, so the parts of slots without a mount could still
    // be found before this step.
    Step();
    EXPECT_EQ(LoosePieces(), 0) << "a part whose slot has no mount, asked for by nobody, is destroyed";
    EXPECT_EQ(gun->get_transform()->get_parent(), preview->get_Pivot());
}

TEST_F(WeaponPreviewPartsTest, MinusOneFitsTheDefaultPartOrRemovesTheSlotsParts) {
    // Fits the options first, so that the -1 entries below have something to replace in slot 2 and
    // something to remove in slot 4.
    preview->ApplyModules(record, std::vector<std::int32_t>(18, 0));
    engine::GameObject* option2 = ModelOf(2);
    engine::GameObject* option4 = ModelOf(4);
    ASSERT_NE(option4, nullptr);
    // Handles: a destroyed part's memory goes with the frame.
    const engine::Ref<engine::GameObject> option2Handle(option2), option4Handle(option4);
    std::vector<std::int32_t> defaults(18, 0);
    // The list counts from zero while slots count from one: index 1 is slot 2 and index 3 is slot
    // 4.
    defaults[1] = -1;  // slot 2 has a default part
    defaults[3] = -1;  // slot 4 has none
    preview->ApplyModules(record, defaults);
    EXPECT_NE(ModelOf(2), nullptr);
    // Compared before the step on purpose. The old part's memory is still held at this point, so
    // the new part cannot have been given the same address and a differing pointer does prove a
    // replacement.
    EXPECT_NE(ModelOf(2), option2);
    EXPECT_EQ(preview->GetModuleSlot(4), nullptr);
    Step();
    EXPECT_EQ(option4Handle.get(), nullptr);
    EXPECT_EQ(option2Handle.get(), nullptr);
    // An empty list has no entry for a slot, which is different from an entry of -1: the default
    // part fitted above has to survive it.
    preview->ApplyModules(record, {});
    EXPECT_NE(ModelOf(2), nullptr) << "an empty list removes nothing";
}

TEST_F(WeaponPreviewPartsTest, TrackedApplyStoresEachSlotsPartAndNullForAPartWithoutModel) {
    preview->ApplyModules(record, std::vector<std::int32_t>(18, 0));
    // The applied list is indexed by the slot number itself, so slots 0 to 18 need 19 entries,
    // whereas the options list starts at slot 1. Filling it with part_1 beforehand separates an
    // entry that was written as null from one that was not written.
    std::vector<game::WeaponDefinition*> applied(19, Part("part_1"));
    std::vector<std::int32_t> options(18, 0);
    preview->ApplyModulesTracked(record, options, false, &applied);
    EXPECT_EQ(applied[6], nullptr) << "slot 6's part has no model reference";
    EXPECT_EQ(applied[4], Part("part_4"));
    // Slot 3 has no mount, so its part is not hung on the gun, yet the part is still recorded: the
    // list tells which part was chosen, not whether its model is visible.
    EXPECT_EQ(applied[3], Part("part_3"));
    EXPECT_EQ(applied[18], Part("part_18"));
    EXPECT_EQ(applied[0], Part("part_1")) << "slot 0 is not handled";
    EXPECT_NE(ModelOf(4), nullptr);
}

TEST_F(WeaponPreviewPartsTest, AShortAppliedListIsRefusedAndLogged) {
    // Eighteen options need 19 entries. Five would cover slots 0 to 4, but the call is refused as
    // a whole, so even slot 4, whose entry would fit, stays empty.
    std::vector<game::WeaponDefinition*> applied(5, nullptr);
    preview->ApplyModulesTracked(record, std::vector<std::int32_t>(18, 0), false, &applied);
    EXPECT_EQ(preview->GetModuleSlot(4), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "applied-part list"));
    // a list of three slots needs four entries
    std::vector<game::WeaponDefinition*> four(4, nullptr);
    // The smallest list that is accepted: three options reach slot 3, and index 3 is the last of
    // four entries. In general the applied list must hold at least one entry more than the
    // options.
    preview->ApplyModulesTracked(record, {0, 0, 0}, false, &four);
    EXPECT_EQ(four[2], Part("part_2"));
}

TEST_F(WeaponPreviewPartsTest, AnimatedPartsStartOffsetAlongTheirSlotsDirectionAndSlideHome) {
    // The preview starts with motion off, so it has to be switched on before parts are attached
    // with the animated flag.
    preview->motionDisabled = false;
    const float offset = 0.5f;  // the default settings' module offset
    ASSERT_TRUE(preview->AttachModule(4, Part("part_4"), nullptr, true));
    ASSERT_TRUE(preview->AttachModule(7, Part("part_7"), nullptr, true));
    ASSERT_TRUE(preview->AttachModule(11, Part("part_11"), nullptr, true));
    const engine::Transform* mount4 = ModelOf(4)->get_transform()->get_parent();
    const engine::Transform* mount7 = ModelOf(7)->get_transform()->get_parent();
    const engine::Transform* mount11 = ModelOf(11)->get_transform()->get_parent();
    // World positions are compared against the mount because the offset runs along a fixed
    // direction per slot: slot 4 starts 0.5 above its mount, slot 7 starts 0.5 below and slot 11
    // starts 0.5 further along z.
    EXPECT_NEAR(ModelOf(4)->get_transform()->get_position().y - mount4->get_position().y, offset, 1e-4f);
    EXPECT_NEAR(ModelOf(7)->get_transform()->get_position().y - mount7->get_position().y, -offset, 1e-4f);
    EXPECT_NEAR(ModelOf(11)->get_transform()->get_position().z - mount11->get_position().z, offset, 1e-4f);
    Step();
    // A single frame must already bring the part nearer, but the slide is not expected to be
    // finished by then.
    EXPECT_LT(ModelOf(4)->get_transform()->get_position().y - mount4->get_position().y, offset);
    StepSeconds(3.0f);
    // Exact equality: the slide has to end on the mount itself, not merely close to it, or a small
    // leftover offset would stay on the gun.
    EXPECT_EQ(ModelOf(4)->get_transform()->get_localPosition(), engine::Vector3::zero);
    EXPECT_EQ(ModelOf(7)->get_transform()->get_localPosition(), engine::Vector3::zero);
}

TEST_F(WeaponPreviewPartsTest, AKeptReplacedPartFliesOutAndIsDestroyedAtItsTarget) {
    preview->motionDisabled = false;
    // The flag decides what happens to the part being replaced. With it on, the old model becomes
    // the slot's outgoing model and flies away; with it off, the old model is destroyed in the
    // same frame.
    preview->keepReplacedModules = true;
    preview->AttachModule(4, Part("part_4"), nullptr, false);
    // A handle: the part's memory goes a frame after it is destroyed.
    const engine::Ref<engine::GameObject> first(ModelOf(4));
    const engine::Vector3 start = first->get_transform()->get_position();
    // The same definition is attached again, which still counts as a replacement: a new model is
    // made and the old one has to leave.
    preview->AttachModule(4, Part("part_4"), nullptr, true);
    // The entry belongs to the slot and is reused by the replacement, so this pointer can still be
    // read after the outgoing model has gone.
    const WeaponPreview::PreviewModuleSlot* entry = preview->GetModuleSlot(4);
    ASSERT_EQ(entry->OutgoingModel.get(), first.get());
    // The old part is taken off its mount before it flies, so it moves in world space and leaves
    // the mount to its successor.
    EXPECT_EQ(first->get_transform()->get_parent(), nullptr);
    // The target lies in the direction slot 4's parts arrive from, at the same distance of 0.5.
    // With the mount at height y, the part travels from y to y + 0.5.
    EXPECT_EQ(entry->OutgoingTarget, start + engine::Vector3::up * 0.5f);
    Step();
    // Still alive after one frame: it is the arrival at the target that destroys it, not the
    // replacement.
    ASSERT_NE(first.get(), nullptr);
    EXPECT_GT(first->get_transform()->get_position().y, start.y);
    StepSeconds(3.0f);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(entry->OutgoingModel.get(), nullptr);
    // without keeping, a replaced part goes at once
    preview->keepReplacedModules = false;
    const engine::Ref<engine::GameObject> second(ModelOf(4));
    preview->AttachModule(4, Part("part_4"), nullptr, true);
    Step();
    EXPECT_EQ(second.get(), nullptr);
}

TEST_F(WeaponPreviewPartsTest, PartModelsThatCannotBeHungAreDestroyedOrHandedToTheCaller) {
    // slot 3 has no mount: the caller gets the model; without a caller it goes
    std::vector<engine::GameObject*> received;
    // True means the request was accepted, not that the part was hung. With no mount for slot 3
    // the model goes to the callback, and ownership goes with it, so the test has to destroy it
    // itself.
    EXPECT_TRUE(preview->AttachModule(3, Part("part_3"), [&](engine::GameObject* part) { received.push_back(part); }, false));
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(preview->GetModuleSlot(3), nullptr);
    engine::Object::Destroy(received[0]);
    preview->AttachModule(3, Part("part_3"), nullptr, false);
    // a part that is not the shown record's is destroyed, without a callback
    game::WeaponDefinition* foreign = game::GameDatabase::get_Instance().GetWeapon("bow")->FindOption("bow_part");
    // The part fits slot 4 by category but is not among the rifle's options. Its model is
    // destroyed and the callback stays silent, so the count of received parts remains at one.
    preview->AttachModule(4, foreign, [&](engine::GameObject* part) { received.push_back(part); }, false);
    EXPECT_EQ(received.size(), 1U);
    EXPECT_EQ(preview->GetModuleSlot(4), nullptr);
    // a part arriving after the preview is gone is destroyed; the callback gets null
    engine::Ref<WeaponPreview> gone(preview);
    engine::Object::DestroyImmediate(preview->get_gameObject());
    engine::GameObject* late = engine::GameObject::Create("Piece late");
    const engine::Ref<engine::GameObject> lateHandle(late);
    // Delivery is a static function taking a handle, so an answer that comes after the preview's
    // end has something to run on. The callback is still answered, with null, so that a waiting
    // caller is not left hanging.
    WeaponPreview::DeliverModuleModel(gone, 4, false, [&](engine::GameObject* part) { received.push_back(part); }, late,
                                      Part("part_4"));
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[1], nullptr);
    Step();
    EXPECT_EQ(lateHandle.get(), nullptr);
    // Covers the parts the preview had to destroy itself: the one for slot 3 without a caller, the
    // one of the other gun and the late one.
    EXPECT_EQ(LoosePieces(), 0);
}

TEST_F(WeaponPreviewPartsTest, BadSlotsAndCategoriesAreRefusedAndANullPartChangesNothing) {
    preview->AttachModule(4, Part("part_4"), nullptr, false);
    auto stray = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    stray->set_Id("stray");
    // Categories run from 0 to 18, so 19 is the first value past the end. The slot argument below
    // is a valid 4, which shows that the part's own category is checked too.
    stray->set_Category(19);
    // Slot 4 is occupied while the bad requests are made, so the last part of the test also shows
    // that a refusal leaves the fitted part in place.
    EXPECT_FALSE(preview->AttachModule(4, stray.get(), nullptr, false));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "outside 0 to 18"));
    EXPECT_FALSE(preview->AttachModule(-1, Part("part_4"), nullptr, false));
    preview->RemoveModule(-1);
    preview->RemoveModule(19);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no module slot -1"));
    int calls = 0;
    // A null part is accepted but does nothing: the call returns true, no callback runs and the
    // fitted part stays. Emptying a slot is the task of RemoveModule.
    EXPECT_TRUE(preview->AttachModule(4, nullptr, [&](engine::GameObject*) { ++calls; }, false));
    EXPECT_EQ(calls, 0);
    EXPECT_NE(ModelOf(4), nullptr);
    preview->RemoveModule(4);
    EXPECT_EQ(preview->GetModuleSlot(4), nullptr);
}

// The preview turning by the scripted mouse, its motion on.
class WeaponPreviewRotationTest : public WeaponPreviewPartsTest {
protected:
    void SetUp() override {
        WeaponPreviewPartsTest::SetUp();
        // The cache outlives a single test, so it is emptied before as well as after; otherwise a
        // value stored by another test could be read here.
        game::EngineUtils::ResetCache();
        // Switched on only after the base set-up has installed the gun, so the set-up itself is
        // carried out without motion.
        preview->motionDisabled = false;
    }
    void TearDown() override {
        // Input is static: a button left down by a test would otherwise count as a held press in
        // the next one.
        engine::Input::Reset();
        game::EngineUtils::ResetCache();
        WeaponPreviewPartsTest::TearDown();
    }
    // Places the pointer before the button goes down in the same frame, so the press begins at
    // this point and the way there is not taken for a drag. The button stays down until Release.
    void Press(float x, float y) {
        engine::Input::SetMousePosition({x, y, 0.0f});
        engine::Input::SetMouseButton(0, true);
        Step();
    }
    // Moves by the given amount in each frame, not in total: MoveBy(30, 0, 20) drags 600 pixels.
    // The button state is left alone, so the same helper also moves a pointer that is not pressed.
    void MoveBy(float dx, float dy, int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            const engine::Vector3 at = engine::Input::get_mousePosition();
            engine::Input::SetMousePosition({at.x + dx, at.y + dy, 0.0f});
            Step();
        }
    }
    void Release() {
        engine::Input::SetMouseButton(0, false);
        Step();
    }
};

TEST_F(WeaponPreviewRotationTest, ASecondBeginChangesNothingAndAnUnknownKeyTakesTheDefaultRecord) {
    preview->BeginRotation(false, "relative");
    game::PreviewRotationSettings* relative = preview->get_RotationSettings();
    ASSERT_NE(relative, nullptr);
    // Ignored because a rotation is already running: neither the record nor the free-drag flag
    // changes. EndRotation has to come first for a new key to take effect.
    preview->BeginRotation(true, "pitch30");
    EXPECT_EQ(preview->get_RotationSettings(), relative);
    EXPECT_FALSE(preview->get_FreeDrag());
    preview->EndRotation(false);
    preview->BeginRotation(false, "no_such_record");
    ASSERT_NE(preview->get_RotationSettings(), nullptr);
    EXPECT_EQ(preview->get_RotationSettings()->get_Id(), game::PreviewRotationSettings::kDefaultKey);
    EXPECT_TRUE(preview->get_RotationActive());
}

TEST_F(WeaponPreviewRotationTest, TapsAreShortPressesThatStayWithinAQuarterInchOfAShownModel) {
    // 326 dpi: a quarter inch is 82 pixels. Each press starts on a whole second
    // of real time and the release brings the clock to the next one; 0.2 s is
    // held from 1 s and 0.19 s from 3 s, where the single-precision clock keeps
    // those distances.
    struct Case {
        float seconds;
        float moved;
        bool model;
        bool tap;
    };
    // The pairs sit on either side of the two limits. A press of 0.2 s is already too long while
    // 0.19 s is a tap; a quarter inch is 326 / 4 = 81.5 pixels, so 81 stays within it and 82 does
    // not. The case without a model must stay last, because it takes the gun away and nothing puts
    // it back.
    const Case cases[] = {{0.2f, 0.0f, true, false},  {0.19f, 0.0f, true, true}, {0.1f, 81.0f, true, true},
                          {0.1f, 82.0f, true, false}, {0.1f, 0.0f, false, false}};
    // The timing below only works from a clock at zero: the first press steps to 1 s, the hold to
    // 1.2 s and the release to 2 s, so the second press falls on 3 s.
    ASSERT_EQ(engine::Time::get_realtimeSinceStartup(), 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, " + std::to_string(c.moved) + " px");
        GetEngine().set_frameStep(1.0f);
        Press(100.0f, 100.0f);
        GetEngine().set_frameStep(c.seconds);
        engine::Input::SetMousePosition({100.0f + c.moved, 100.0f, 0.0f});
        if (!c.model) preview->SetModel(nullptr);
        Step();
        // Asked while the button is still down, so the answer depends on the time held and the
        // distance moved so far.
        EXPECT_EQ(preview->IsTap(), c.tap);
        // Fills the rest of the second, for example 0.8 s after a hold of 0.2 s, to bring the
        // clock back to a whole number before the next case.
        GetEngine().set_frameStep(1.0f - c.seconds);
        Release();
    }
}

TEST_F(WeaponPreviewRotationTest, WithoutAYawLimitTheModelTurnsOnPastHalfATurn) {
    Press(200.0f, 200.0f);
    preview->BeginRotation(false, "");
    Step();
    // These are the default angles. The default pitch of 345 shows as -15 here because pitch is
    // wrapped when its limit is not relative to the defaults.
    EXPECT_FLOAT_EQ(preview->get_Yaw(), 160.0f);
    EXPECT_FLOAT_EQ(preview->get_Pitch(), -15.0f);
    // At one degree per pixel, 20 frames of 30 pixels make 600 degrees. Dragging to the right
    // lowers the yaw, so it runs from 160 to -440.
    MoveBy(30.0f, 0.0f, 20);
    EXPECT_FLOAT_EQ(preview->get_Yaw(), 160.0f - 600.0f) << "neither clamped nor wrapped";
    EXPECT_EQ(preview->get_Rotator()->get_localRotation(), engine::Quaternion::Euler(-15.0f, -440.0f, 0.0f));
    Release();
    EXPECT_FALSE(preview->get_RotationActive()) << "without free drag the release ends the rotation";
    // The pointer goes on moving after the rotation has ended, and the angle must stay where the
    // release left it.
    MoveBy(30.0f, 0.0f, 3);
    EXPECT_FLOAT_EQ(preview->get_Yaw(), -440.0f);
}

TEST_F(WeaponPreviewRotationTest, ARelativeLimitHoldsAroundTheDefaultAngles) {
    Press(200.0f, 200.0f);
    preview->BeginRotation(false, "relative");
    // A drag of 150 pixels right and up asks for far more than the limits allow. A yaw limit of 20
    // around 160 gives 140 to 180, and a pitch limit of 10 around 345 gives 335 to 355.
    MoveBy(15.0f, 15.0f, 10);
    // the limits hold around 160 and 345
    EXPECT_FLOAT_EQ(preview->get_Yaw(), 140.0f);
    EXPECT_FLOAT_EQ(preview->get_Pitch(), 335.0f);
    // The same distance back reaches the opposite limits. If the drag beyond a limit were stored
    // up, the way back would first have to use it up and the yaw would end at 160 instead of 180.
    MoveBy(-15.0f, -15.0f, 10);
    EXPECT_FLOAT_EQ(preview->get_Yaw(), 180.0f);
    EXPECT_FLOAT_EQ(preview->get_Pitch(), 355.0f);
}

TEST_F(WeaponPreviewRotationTest, APitchLimitOfThirtySlowsTheTurnFromTwentyFourAndHolds) {
    Press(200.0f, 200.0f);
    preview->BeginRotation(false, "pitch30");
    Step();
    // The first entry is the pitch before a drag, so each later entry can be compared with the one
    // before it.
    std::vector<float> pitches{preview->get_Pitch()};
    for (int frame = 0; frame < 40; ++frame) {
        // A downward drag raises the pitch, here from -15 by two degrees a frame until the slowing
        // begins.
        MoveBy(0.0f, -2.0f);
        pitches.push_back(preview->get_Pitch());
    }
    for (std::size_t i = 1; i < pitches.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i) + " from " + std::to_string(pitches[i - 1]));
        const float step = pitches[i] - pitches[i - 1];
        // Up to 22 a full step of two ends at 24 at most, so it is not slowed. A frame that starts
        // between 22 and 24 may cross into the slowed stretch and is held only to the limit of 30.
        if (pitches[i - 1] <= 24.0f - 2.0f) {
            EXPECT_NEAR(step, 2.0f, 1e-4f);
        } else if (pitches[i - 1] > 24.0f) {
            // Over the last six degrees the step shrinks with the distance left. From 27 a drag of
            // two pixels may turn at most 2 * 3 / 6 = 1 degree, so the pitch creeps towards 30
            // without passing it.
            EXPECT_LT(step, 2.0f * (30.0f - pitches[i - 1]) / 6.0f + 1e-4f);
        }
        EXPECT_LE(pitches[i], 30.0f);
    }
    // Keeps the slowing from being too strong: 40 frames must be enough to come within a degree of
    // the limit.
    EXPECT_GT(pitches.back(), 29.0f);
}

TEST_F(WeaponPreviewRotationTest, EndingWithOrientationTurnsBackToTheDefaultsIgnoringDrags) {
    Press(200.0f, 200.0f);
    preview->BeginRotation(true, "");
    MoveBy(25.0f, 10.0f, 12);
    EXPECT_NE(preview->get_Yaw(), 160.0f);
    // Ending with orientation starts the turn back to the default angles. It takes precedence over
    // the pointer, which is still pressed and keeps moving during the frames that follow.
    preview->EndRotation(true);
    MoveBy(25.0f, 10.0f, 360);
    EXPECT_NEAR(preview->get_Pitch(), -15.0f, 1e-3f) << "345 wrapped";
    EXPECT_NEAR(preview->get_Yaw(), 160.0f, 1e-3f);
}

TEST_F(WeaponPreviewRotationTest, FreeDragOutlivesAnEndWithoutOrientationButNotOneWith) {
    Press(200.0f, 200.0f);
    preview->BeginRotation(true, "");
    // Ending without orientation stops the rotation but leaves the free-drag flag set, so the two
    // getters disagree from here on, and it is the flag that lets drags through.
    preview->EndRotation(false);
    EXPECT_FALSE(preview->get_RotationActive());
    EXPECT_TRUE(preview->get_FreeDrag());
    Step();
    MoveBy(10.0f, 0.0f, 5);
    // Five frames of ten pixels turn 50 degrees, from 160 to 110.
    EXPECT_FLOAT_EQ(preview->get_Yaw(), 110.0f) << "free drag still turns the model";
    Release();
    // The pointer jumps from x 250 back to 200 between the presses. That jump must not turn the
    // model: a new press starts from its own position, so the 20 pixels that follow lead from 110
    // to 90.
    Press(200.0f, 200.0f);
    MoveBy(10.0f, 0.0f, 2);
    EXPECT_FLOAT_EQ(preview->get_Yaw(), 90.0f) << "every press drags";
    // This ends the free drag as well, so the held and moving pointer no longer has an effect
    // while the model turns back.
    preview->EndRotation(true);
    MoveBy(-10.0f, 0.0f, 600);
    EXPECT_NEAR(preview->get_Yaw(), 160.0f, 1e-3f) << "it turns back instead";
}

// The screen answers the end of a press before the preview's next update, so
// the press is read as the preview last tracked it.
TEST_F(WeaponPreviewRotationTest, ATapTogglesTheInspectFramingWithItsRotationAndAHeldPressDoesNot) {
    // The order matters: the button goes up, the toggle is asked and only then does a frame run.
    // After the frame the preview would have taken note of the release.
    const auto endPress = [this] {
        engine::Input::SetMouseButton(0, false);
        const bool toggled = preview->ToggleInspectOnTap();
        Step();
        return toggled;
    };
    // A press held past the tap time changes nothing.
    Press(200.0f, 200.0f);
    StepSeconds(0.5f);
    EXPECT_FALSE(endPress());
    EXPECT_FALSE(preview->get_InspectMode());
    EXPECT_FALSE(preview->get_RotationActive());

    Press(200.0f, 200.0f);
    // The first tap switches inspection on and starts a rotation with free drag and the default
    // record, so each later press can turn the model without another call.
    EXPECT_TRUE(endPress());
    EXPECT_TRUE(preview->get_InspectMode());
    EXPECT_TRUE(preview->get_RotationActive());
    EXPECT_TRUE(preview->get_FreeDrag());
    ASSERT_NE(preview->get_RotationSettings(), nullptr);
    EXPECT_EQ(preview->get_RotationSettings()->get_Id(), game::PreviewRotationSettings::kDefaultKey);
    Press(200.0f, 200.0f);
    MoveBy(30.0f, 0.0f, 3);  // 90 pixels, past a quarter inch
    EXPECT_NE(preview->get_Yaw(), 160.0f) << "inspecting, drags turn the model";
    EXPECT_FALSE(endPress()) << "a drag is no tap";
    EXPECT_TRUE(preview->get_InspectMode());

    Press(200.0f, 200.0f);
    // The second tap undoes what the first one did and lets the model turn back, in the same way
    // as ending a rotation with orientation.
    EXPECT_TRUE(endPress());
    EXPECT_FALSE(preview->get_InspectMode());
    EXPECT_FALSE(preview->get_RotationActive());
    Press(200.0f, 200.0f);
    MoveBy(10.0f, 0.0f, 600);
    EXPECT_NEAR(preview->get_Yaw(), 160.0f, 1e-3f) << "out of inspection it turns back, ignoring drags";
    EXPECT_NEAR(preview->get_Pitch(), -15.0f, 1e-3f);
    Release();

    Press(200.0f, 200.0f);
    // The model goes while the button is down, so the press itself is short and still, and only
    // the absence of a model can be what refuses the tap.
    preview->SetModel(nullptr);
    EXPECT_FALSE(endPress()) << "no tap without a shown model";
    EXPECT_FALSE(preview->get_InspectMode());
}

TEST_F(WeaponPreviewRotationTest, WithMotionOffNothingTurns) {
    preview->motionDisabled = true;
    Press(200.0f, 200.0f);
    preview->BeginRotation(true, "");
    // The rotation has been started with free drag and the pointer is held, so the switched-off
    // motion is the only thing keeping the angles at their defaults.
    MoveBy(30.0f, 30.0f, 5);
    EXPECT_FLOAT_EQ(preview->get_Yaw(), 160.0f);
    EXPECT_FLOAT_EQ(preview->get_Pitch(), -15.0f);
}

TEST_F(WeaponPreviewRotationTest, TheVerticalDragTurnsTheSideOfTheModelTheCameraSees) {
    // The model faces along its pivot's flat forward f; a camera behind it (looking
    // along f) sees the drag mirrored, one in front of it does not.
    auto* camera = engine::GameObject::Create(game::AppRoot::kCameraObjectName)->AddComponent<engine::Camera>();
    BootRoot();
    ASSERT_EQ(root->get_Camera(), camera);
    // Shown once more now that the root and its camera exist; the set-up had shown the weapon
    // without calling BootRoot.
    preview->ShowWeapon(record, WeaponPreview::LoadedHandler());
    engine::Vector3 forward = preview->get_Pivot()->get_forward();
    // The pivot may be tilted. Dropping the y part keeps the camera level with the model, so that
    // only the side it stands on differs between the two passes.
    forward.y = 0.0f;
    forward = forward.get_normalized();
    const engine::Vector3 model = preview->get_Pivot()->get_position();
    // The first pass takes the pitch from -15 to -9 and the second takes it back to -15, well away
    // from the stretch near 30 where the turn slows. The release at the end of a pass ends the
    // rotation, so the next BeginRotation is not ignored.
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0.0f ? "camera behind the model" : "camera in front of the model");
        camera->get_transform()->set_position(model + forward * (5.0f * side));
        Press(200.0f, 200.0f);
        preview->BeginRotation(false, "pitch30");
        Step();
        const float before = preview->get_Pitch();
        MoveBy(0.0f, 3.0f, 2);
        // an upward drag lowers the pitch unless it is mirrored
        EXPECT_FLOAT_EQ(preview->get_Pitch() - before, side < 0.0f ? 6.0f : -6.0f);
        Release();
    }
}

TEST_F(WeaponPreviewRotationTest, ThePointerIsTheHeldMouseElseTheFirstTouch) {
    // The value for no pointer is -1 in all three components, which a real position with its z of
    // 0 cannot equal.
    EXPECT_EQ(WeaponPreview::GetPointerPosition(), engine::Vector3(-1.0f, -1.0f, -1.0f));
    engine::Input::SetMousePosition({7.0f, 8.0f, 0.0f});
    Step();
    EXPECT_EQ(WeaponPreview::GetPointerPosition(), engine::Vector3(-1.0f, -1.0f, -1.0f)) << "a mouse not held";
    engine::Input::SetMouseButton(0, true);
    Step();
    EXPECT_EQ(WeaponPreview::GetPointerPosition(), engine::Vector3(7.0f, 8.0f, 0.0f));
    engine::Input::SetMouseButton(0, false);
    // Two fingers go down in the same frame. The one that began first gives the pointer, and its z
    // is 0 as with the mouse.
    engine::Input::BeginTouch(3, {40.0f, 50.0f});
    engine::Input::BeginTouch(4, {90.0f, 10.0f});
    Step();
    EXPECT_EQ(WeaponPreview::GetPointerPosition(), engine::Vector3(40.0f, 50.0f, 0.0f));
    // a finger drags the model as the mouse does
    preview->BeginRotation(true, "");
    Step();
    // Moves the first finger 20 pixels to the right, which lowers the yaw from 160 to 140 just as
    // a mouse drag would.
    engine::Input::MoveTouch(3, {60.0f, 50.0f});
    Step();
    EXPECT_FLOAT_EQ(preview->get_Yaw(), 140.0f);
}

}  // namespace

namespace {

// Guns whose models the content tracker loads from the built-in resources:
// the rifle's model has the alignment mount (slot object 9), the pistol's
// prefab is missing; the bow and the shotgun have no model record, so their
// loads never start and a test delivers their models itself. The preview is
// framed before the application root's camera.
class WeaponPreviewLoadTest : public MissionRootFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        // Taken from the name table rather than written out, because the preview looks the mount
        // up by the same name.
        const std::string mount = WeaponSlotObjects::kNames[9];
        // The mount sits away from the model's origin. With a mount at zero, a preview that did no
        // aligning at all would pass as well.
        assets->Write("Resources/Weapons/Rifle.prefab.json",
                      R"({"objects": [{"id": 1, "name": "Rifle", "components": [{"id": 2, "type": "engine.Transform"}],)"
                      R"( "children": [{"id": 3, "name": ")" + mount +
                          R"(", "components": [{"id": 4, "type": "engine.Transform", "fields": {"localPosition": [0.3, 0.1, 0]}}]}]}]})");
        // The pistol's model record exists but points to a prefab that was not written, so its
        // load starts and then fails. The settings record "centred" has a screen x of 0, which
        // leaves the place on the screen to the anchors.
        LoadDatabase({{"Weapons",
                       "WeaponDefinition",
                       {{{"id", "rifle"}, {"modelKey", "rifle_model"}, {"weaponClass", "1"}},
                        {{"id", "pistol"}, {"modelKey", "broken_model"}},
                        {{"id", "bow"}},
                        {{"id", "shotgun"}, {"weaponClass", "2"}}}},
                      {"WeaponModels",
                       "WeaponModelDefinition",
                       {{{"key", "rifle_model"}, {"partName1", "Weapons/Rifle"}},
                        {{"key", "broken_model"}, {"partName1", "Weapons/Missing"}}}},
                      {"WeaponPreviews", "WeaponPreviewSettings", {{{"id", "centred"}, {"setting1", "0"}}}}});
        // The camera has to exist under this name before the root boots and looks for it, and the
        // preview is made only after that.
        camera = engine::GameObject::Create(game::AppRoot::kCameraObjectName)->AddComponent<engine::Camera>();
        BootRoot();
        preview = engine::GameObject::Create("Preview")->AddComponent<WeaponPreview>();
    }
    void TearDown() override {
        game::WeaponContentTracker::ClearInstance();
        MissionRootFixture::TearDown();
    }
    static game::WeaponRecord* Weapon(const char* id) { return game::GameDatabase::get_Instance().GetWeapon(id); }
    // A model measured by one skinned mesh of the given local bounds.
    static engine::GameObject* MeasuredModel(const char* name, const engine::Bounds& bounds) {
        // The mesh child keeps an identity transform, so its bounds hold unchanged in the model's
        // own space. The renderer is given no shared mesh and no root bone, so it is these local
        // bounds that measure the model. The caller takes over the object.
        engine::GameObject* object = engine::GameObject::Create(name);
        engine::GameObject* mesh = engine::GameObject::Create("Mesh");
        mesh->get_transform()->SetParent(object->get_transform(), false);
        mesh->AddComponent<engine::SkinnedMeshRenderer>()->set_localBounds(bounds);
        return object;
    }
    // Compares per component with a small tolerance, since the positions have gone through camera
    // and transform arithmetic in single precision.
    static void ExpectNear(const engine::Vector3& a, const engine::Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    engine::Camera* camera = nullptr;
    WeaponPreview* preview = nullptr;
    // Renderers only borrow their mesh, so the meshes are kept here until the fixture object
    // itself goes. Holding them by pointer keeps their addresses steady when the vector grows.
    std::vector<std::unique_ptr<engine::Mesh>> meshes;
};

TEST_F(WeaponPreviewLoadTest, TheLoaderDeliversTheModelWhichIsShownAlignedOnItsMountOrTheStateFails) {
    EXPECT_EQ(preview->get_State(), WeaponPreview::StateIdle);
    std::vector<engine::GameObject*> received;
    const auto keep = [&](engine::GameObject* model) { received.push_back(model); };
    preview->ShowWeapon(Weapon("rifle"), keep);
    // The built-in resource answers within the call, so the callback has already run when
    // ShowWeapon returns, without a frame in between.
    ASSERT_EQ(received.size(), 1U);
    engine::GameObject* rifle = received[0];
    ASSERT_NE(rifle, nullptr);
    const engine::Ref<engine::GameObject> rifleHandle(rifle);
    EXPECT_EQ(preview->get_State(), WeaponPreview::StateShown);
    EXPECT_EQ(preview->get_LoadState(), WeaponPreview::LoadStateLoaded);
    EXPECT_EQ(rifle->get_transform()->get_parent(), preview->get_Pivot());
    EXPECT_EQ(rifle->get_layer(), preview->modelLayer);
    // slot object 9 lands on the pivot
    const engine::Transform* mount = rifle->get_transform()->Find(WeaponSlotObjects::kNames[9]);
    ASSERT_NE(mount, nullptr);
    // The prefab puts the mount at (0.3, 0.1, 0), so both points can only meet if the model itself
    // was moved by the opposite amount.
    ExpectNear(mount->get_position(), preview->get_Pivot()->get_position());
    EXPECT_TRUE(camera->get_enabled()) << "the view enables the root camera";

    // no prefab: the load fails; with motion off the shown model goes at once
    preview->ShowWeapon(Weapon("pistol"), keep);
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[1], nullptr);
    EXPECT_EQ(preview->get_State(), WeaponPreview::StateFailed);
    EXPECT_EQ(preview->get_LoadState(), WeaponPreview::LoadStateNone);
    EXPECT_FALSE(preview->get_HasModel());
    Step();
    EXPECT_EQ(rifleHandle.get(), nullptr);

    // a load that never starts stays loading
    preview->ShowWeapon(Weapon("bow"), keep);
    EXPECT_EQ(preview->get_State(), WeaponPreview::StateLoading);
    EXPECT_FALSE(preview->CanSwitchView(false));
    EXPECT_EQ(received.size(), 2U);

    // by id: the rifle's load answers at once; an unknown id fails at once
    std::vector<bool> done;
    // This form takes an id and answers with a flag instead of the model. An unknown id finds no
    // record, yet it is still answered and leaves the preview in its failed state.
    preview->ShowWeapon("rifle", [&](bool loaded) { done.push_back(loaded); });
    preview->ShowWeapon("no_such_gun", [&](bool loaded) { done.push_back(loaded); });
    EXPECT_EQ(done, (std::vector<bool>{true, false}));
    EXPECT_EQ(preview->get_State(), WeaponPreview::StateFailed);
}

TEST_F(WeaponPreviewLoadTest, ALateModelForAnEarlierWeaponIsDestroyedAndOnlyTheLatestIsInstalled) {
    std::vector<std::string> answers;
    const auto note = [&](const char* who) {
        return [&answers, who](engine::GameObject* model) {
            answers.push_back(std::string(who) + (model != nullptr ? ":model" : ":null"));
        };
    };
    preview->ShowWeapon(Weapon("shotgun"), note("failed"));
    // Each ShowWeapon makes a new request, and keeping hold of it lets the test answer the loads
    // in an order of its own choosing.
    const std::shared_ptr<WeaponPreview::ModelRequest> failed = preview->get_Request();
    preview->ShowWeapon(Weapon("bow"), note("bow"));
    const std::shared_ptr<WeaponPreview::ModelRequest> first = preview->get_Request();
    // The same weapon as in the first request. Staleness is therefore judged by the request and
    // not by the weapon: an answer to the first one must not count for this one.
    preview->ShowWeapon(Weapon("shotgun"), note("shotgun"));
    const std::shared_ptr<WeaponPreview::ModelRequest> second = preview->get_Request();
    ASSERT_NE(first, second);

    // a superseded load that failed does not fail the newer one
    WeaponPreview::DeliverModel(failed, nullptr, Weapon("shotgun"));
    EXPECT_EQ(preview->get_State(), WeaponPreview::StateLoading);
    EXPECT_EQ(answers, std::vector<std::string>{"failed:null"});
    answers.clear();

    engine::GameObject* late = engine::GameObject::Create("BowModel");
    const engine::Ref<engine::GameObject> lateHandle(late);
    // The model did arrive, but for a weapon no longer wanted. The preview destroys it and answers
    // null, so the caller does not get hold of an object about to vanish.
    WeaponPreview::DeliverModel(first, late, Weapon("bow"));
    EXPECT_EQ(answers, std::vector<std::string>{"bow:null"});
    EXPECT_EQ(preview->get_State(), WeaponPreview::StateLoading) << "a stale answer changes nothing";
    EXPECT_FALSE(preview->get_HasModel());
    engine::GameObject* shotgun = engine::GameObject::Create("ShotgunModel");
    WeaponPreview::DeliverModel(second, shotgun, Weapon("shotgun"));
    EXPECT_EQ(answers, (std::vector<std::string>{"bow:null", "shotgun:model"}));
    EXPECT_EQ(preview->get_ModelTransform(), shotgun->get_transform());
    EXPECT_EQ(preview->get_State(), WeaponPreview::StateShown);
    Step();
    EXPECT_EQ(lateHandle.get(), nullptr);
    EXPECT_TRUE(shotgun->IsAlive());

    // an answer after the preview is gone: destroyed, the callback gets null
    preview->ShowWeapon(Weapon("bow"), note("again"));
    // The shared pointer keeps the request alive beyond its preview, and the static DeliverModel
    // needs nothing else to answer it.
    const std::shared_ptr<WeaponPreview::ModelRequest> orphan = preview->get_Request();
    engine::Object::DestroyImmediate(preview->get_gameObject());
    const engine::Ref<engine::GameObject> afterwards(engine::GameObject::Create("LateBow"));
    WeaponPreview::DeliverModel(orphan, afterwards.get(), Weapon("bow"));
    EXPECT_EQ(answers.back(), "again:null");
    Step();
    EXPECT_EQ(afterwards.get(), nullptr);
}

TEST_F(WeaponPreviewLoadTest, ALongAndAShortModelAreCentredOnTheRotatorAndFramedByTheirSize) {
    // Depth 1.35 frames a size of 0.8 (the fit size); a tiny model is zoomed in
    // no further than 2.3 times.
    const struct {
        const char* name;
        engine::Bounds bounds;
        // Half of the largest side counts as the size. For Long that is 2.0 / 2 = 1.0, giving 1.35
        // * 1.0 / 0.8 = 1.6875. For Short it is 0.1, which would give about 0.17, so the zoom
        // limit holds the distance at 1.35 / 2.3, about 0.587.
        float baseDistance;
    } cases[] = {{"Long", engine::Bounds({0.5f, 0.1f, 0.0f}, {2.0f, 0.2f, 0.1f}), 1.35f * 1.0f / 0.8f},
                 {"Short", engine::Bounds({-0.1f, 0.0f, 0.05f}, {0.2f, 0.1f, 0.1f}), 1.35f / 2.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
        engine::GameObject* model = MeasuredModel(c.name, c.bounds);
        WeaponPreview::DeliverModel(preview->get_Request(), model, Weapon("bow"));
        ASSERT_EQ(preview->get_ModelTransform(), model->get_transform());
        const engine::Bounds placed = preview->CalculateModelBounds(true);
        // Both cases have bounds whose centre is off the model's origin, so the centres can only
        // meet if the model was shifted; placing its origin on the rotator would not do.
        ExpectNear(placed.get_center(), preview->get_Rotator()->get_position());
        EXPECT_EQ(placed.get_size(), c.bounds.get_size());
        EXPECT_FLOAT_EQ(preview->get_BaseDistance(), c.baseDistance);
        ExpectNear(preview->get_PivotTarget(), engine::Vector3::zero);
        // a slot the model has no mount for frames the whole model too
        preview->FocusOnSlot(8);
        EXPECT_FLOAT_EQ(preview->get_BaseDistance(), c.baseDistance);
    }
}

TEST_F(WeaponPreviewLoadTest, TheModelIsCentredBetweenTheAnchorsOrAtTheSettingsScreenPoint) {
    // the UI's view camera, which measures the anchors
    auto* view = engine::GameObject::Create("UiCamera")->AddComponent<engine::Camera>();
    view->get_transform()->set_position({0.0f, 0.0f, -50.0f});
    root->set_ViewCamera(view);
    // Puts an anchor where the view camera sees it at the given share of the screen's width. The
    // height and depth are arbitrary, as only the horizontal place is checked.
    const auto anchorAt = [&](float fraction) {
        engine::GameObject* anchor = engine::GameObject::Create("Anchor");
        anchor->get_transform()->set_position(view->ScreenToWorldPoint(
            {static_cast<float>(view->get_pixelWidth()) * fraction, 100.0f, 10.0f}));
        return anchor;
    };
    const float width = static_cast<float>(engine::Screen::get_width());
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    EXPECT_NEAR(preview->get_FramingScreenPoint().x / width, 0.5f, 1e-4f) << "the default screen x";
    // the "centred" settings put the model at the anchors' midpoint
    preview->key = "centred";
    preview->leftAnchor = anchorAt(0.2f);
    preview->rightAnchor = anchorAt(0.6f);
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    // Halfway between the anchors: (0.2 + 0.6) / 2 = 0.4. The framing is worked out when a weapon
    // is shown, so changed anchors or a changed key need another ShowWeapon.
    EXPECT_NEAR(preview->get_FramingScreenPoint().x / width, 0.4f, 1e-4f);
    preview->rightAnchor = nullptr;
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    // With no right anchor the full width takes its place: (0.2 + 1.0) / 2 = 0.6.
    EXPECT_NEAR(preview->get_FramingScreenPoint().x / width, 0.6f, 1e-4f) << "the screen's right edge bounds it";
    EXPECT_FLOAT_EQ(preview->get_FramingScreenPoint().z, 1.35f);
    // The anchors are measured with the UI's view camera, but the screen point is turned into a
    // world position by the root's camera, which is the one that sees the weapon.
    ExpectNear(preview->get_NormalPosition(), camera->ScreenToWorldPoint(preview->get_FramingScreenPoint()));
}

TEST_F(WeaponPreviewLoadTest, WithMotionTheShownModelFliesOutWhileTheNextSlidesIn) {
    preview->motionDisabled = false;
    preview->ShowWeapon(Weapon("rifle"), WeaponPreview::LoadedHandler());
    ASSERT_TRUE(preview->get_HasModel());
    engine::GameObject* rifle = preview->get_ModelTransform()->get_gameObject();
    // A handle sees the model go; the raw pointer is read only while it lives.
    const engine::Ref<engine::GameObject> rifleHandle(rifle);
    // Lets the rifle's own slide-in come to rest, so that the movement seen afterwards is the
    // fly-out alone.
    StepSeconds(3.0f);
    const engine::Vector3 shownAt = rifle->get_transform()->get_position();
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    ASSERT_EQ(preview->get_OutgoingModel(), rifle);
    // Detached from the pivot, so that the slide of the new model does not carry the old one
    // along.
    EXPECT_EQ(rifle->get_transform()->get_parent(), nullptr);
    engine::GameObject* bow = engine::GameObject::Create("BowModel");
    WeaponPreview::DeliverModel(preview->get_Request(), bow, Weapon("bow"));
    // Read after the delivery and before a frame runs, so it is the place from which the new model
    // starts to slide in.
    const float slideStart = preview->GetHolderPosition().x;
    StepSeconds(0.2f);
    EXPECT_LT(rifle->get_transform()->get_position().x, shownAt.x) << "the old model leaves to the left";
    EXPECT_LT(preview->GetHolderPosition().x, slideStart) << "the new one slides in from the right";
    StepSeconds(5.0f);
    EXPECT_EQ(rifleHandle.get(), nullptr) << "the old model is destroyed once it has left";
    EXPECT_EQ(preview->get_OutgoingModel(), nullptr);
    // settled: the holder sits towards the framing point at the framed distance
    const engine::Vector3 eye = camera->get_transform()->get_position();
    // The distance is measured from the camera along the line to the framing point. A larger model
    // therefore moves away from the eye but keeps its place on the screen.
    ExpectNear(preview->GetHolderPosition(),
               eye + (preview->get_NormalPosition() - eye).get_normalized() * preview->get_BaseDistance());
}

// A second update in the same frame moves the outgoing model no further; it
// has not arrived, so it stays until a step with time passed no longer moves it.
TEST_F(WeaponPreviewLoadTest, AStepOfNoTimeDoesNotEndTheFlyOut) {
    preview->motionDisabled = false;
    preview->ShowWeapon(Weapon("rifle"), WeaponPreview::LoadedHandler());
    ASSERT_TRUE(preview->get_HasModel());
    engine::GameObject* rifle = preview->get_ModelTransform()->get_gameObject();
    StepSeconds(1.0f);
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    ASSERT_EQ(preview->get_OutgoingModel(), rifle);
    // One ordinary frame first, so that the fly-out is already under way when the step without
    // time comes.
    Step();
    const engine::Vector3 at = rifle->get_transform()->get_position();
    preview->Update();  // the same frame again: no time has passed
    EXPECT_EQ(rifle->get_transform()->get_position(), at);
    EXPECT_EQ(preview->get_OutgoingModel(), rifle) << "not moved is not arrived";
    StepSeconds(5.0f);
    EXPECT_EQ(preview->get_OutgoingModel(), nullptr);
}

// The preview's own record, else one with the defaults; none before a weapon is shown.
TEST_F(WeaponPreviewLoadTest, WithoutASettingsRecordTheWeaponIsFramedWithADefaultRecord) {
    EXPECT_EQ(preview->get_Settings(), nullptr);
    preview->key = "no_such_settings";
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    const game::WeaponPreviewSettings* defaults = preview->get_Settings();
    // The record is made up by the preview itself, since no row has this key. It carries the usual
    // defaults, so framing works without a null check on the settings.
    ASSERT_NE(defaults, nullptr);
    EXPECT_FLOAT_EQ(defaults->setting1, 0.5f) << "screen x";
    EXPECT_FLOAT_EQ(defaults->setting3, 1.35f) << "depth";
    EXPECT_FLOAT_EQ(defaults->setting10, 345.0f) << "default pitch";
    EXPECT_EQ(game::GameDatabase::get_Instance().GetWeaponPreviewSettings("no_such_settings"), nullptr)
        << "the game data is left alone";
    preview->key = "centred";
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    EXPECT_EQ(preview->get_Settings(), game::GameDatabase::get_Instance().GetWeaponPreviewSettings("centred"));
}

TEST_F(WeaponPreviewLoadTest, TheLoadingIndicatorShowsWhileLoadingAndTheFailureOneAfterAFailedLoad) {
    // Both indicator prefabs have to be written before the first weapon is shown, because the
    // preview makes its indicators then and keeps them.
    assets->Write(std::string("Resources/") + WeaponPreview::kLoadingIndicatorResource + ".prefab.json",
                  R"({"objects": [{"id": 1, "name": "Loading", "components": [{"id": 2, "type": "DownloadProgressView"}]}]})");
    assets->Write(std::string("Resources/") + WeaponPreview::kFailureIndicatorResource + ".prefab.json",
                  R"({"objects": [{"id": 1, "name": "Failed"}]})");
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    ASSERT_NE(preview->loadingIndicator, nullptr);
    ASSERT_NE(preview->failureIndicator, nullptr);
    EXPECT_NE(preview->progressDisplay, nullptr) << "the loading indicator's progress display";
    EXPECT_EQ(preview->loadingIndicator->get_transform()->get_parent(), preview->get_Holder());
    // Reads the loading indicator first and the failure one second. At most one of the two is
    // expected on at a time.
    const auto shown = [&] {
        return std::make_pair(preview->loadingIndicator->get_activeSelf(), preview->failureIndicator->get_activeSelf());
    };
    EXPECT_EQ(shown(), std::make_pair(true, false));
    // A null model for the current request is a failed load, which swaps the loading indicator for
    // the failure one.
    WeaponPreview::DeliverModel(preview->get_Request(), nullptr, Weapon("bow"));
    EXPECT_EQ(preview->get_State(), WeaponPreview::StateFailed);
    EXPECT_EQ(shown(), std::make_pair(false, true));
    preview->ShowWeapon(Weapon("rifle"), WeaponPreview::LoadedHandler());
    EXPECT_EQ(preview->get_State(), WeaponPreview::StateShown);
    EXPECT_EQ(shown(), std::make_pair(false, false));
    engine::GameObject* first = preview->loadingIndicator.get();
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    EXPECT_EQ(preview->loadingIndicator.get(), first) << "made once";
    // Setting the state by hand is enough to hide an indicator: visibility follows the state and
    // not the course of a load.
    preview->SetState(WeaponPreview::StateIdle);
    EXPECT_EQ(shown(), std::make_pair(false, false));
}

TEST_F(WeaponPreviewLoadTest, AClassWithoutItsOwnBoxUsesTheMountBoxAndWithoutAnyBoxTheRotatorTakesTheDefaults) {
    auto* box = engine::GameObject::Create("Box")->AddComponent<engine::BoxCollider>();
    box->set_size({1.0f, 0.5f, 0.5f});
    // Both fields must be set before the first ShowWeapon, which builds the pivot and adds the
    // motion to it.
    preview->mountBox = box;
    preview->addMotionComponent = true;
    preview->ShowWeapon(Weapon("shotgun"), WeaponPreview::LoadedHandler());
    // the pivot, made with the first view, bobs and sways on three channels
    auto* motion = preview->get_Pivot()->get_gameObject()->GetComponent<game::VromiWobble>();
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->positionY.enabled && motion->rotationX.enabled && motion->rotationY.enabled);
    EXPECT_FALSE(motion->positionX.enabled || motion->rotationZ.enabled);
    EXPECT_FLOAT_EQ(motion->positionY.amplitude, 0.01f);
    // Angles unlike the defaults of -15 and 160, so it can be seen below whether preparing the
    // next weapon keeps or resets them.
    preview->SetRotation(10.0f, 20.0f);
    engine::GameObject* model = MeasuredModel("Shotgun", engine::Bounds({0.0f, 0.0f, 0.0f}, {2.0f, 0.5f, 0.2f}));
    WeaponPreview::DeliverModel(preview->get_Request(), model, Weapon("shotgun"));
    EXPECT_EQ(preview->GetMountBox(), box) << "class 2 has no box of its own";
    EXPECT_NE(preview->get_Pivot()->Find(game::UiHelpers::kCloneName), nullptr) << "fitted into the box";
    // the preparation before the next weapon keeps the angles: the shown class has a box
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    EXPECT_EQ(preview->get_Rotator()->get_localRotation(), engine::Quaternion::Euler(10.0f, 20.0f, 0.0f));
    // Without this box the class shown has none to fall back on, so preparing the next weapon puts
    // the rotator back to its default angles.
    preview->mountBox = nullptr;
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    EXPECT_EQ(preview->get_Rotator()->get_localRotation(), engine::Quaternion::Euler(-15.0f, 160.0f, 0.0f));
    // The longest side is 1.6 and half of it is 0.8, which is exactly the fit size, so the
    // distance equals the depth of 1.35.
    WeaponPreview::DeliverModel(preview->get_Request(), MeasuredModel("Bow", engine::Bounds({}, {1.6f, 0.2f, 0.2f})),
                                Weapon("bow"));
    EXPECT_FLOAT_EQ(preview->get_BaseDistance(), 1.35f) << "focused on as a whole: a size of 0.8 at the depth";
}

TEST_F(WeaponPreviewLoadTest, AMountedSlotIsFramedByItsScaleAndInspectModeMovesInCloser) {
    preview->motionDisabled = false;
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    engine::GameObject* model = MeasuredModel("Bow", engine::Bounds({}, {2.0f, 0.4f, 0.2f}));
    engine::GameObject* scope = engine::GameObject::Create(WeaponSlotObjects::kNames[0]);
    scope->get_transform()->SetParent(model->get_transform(), false);
    scope->get_transform()->set_localPosition({0.4f, 0.2f, 0.0f});
    WeaponPreview::DeliverModel(preview->get_Request(), model, Weapon("bow"));
    // slot 4 (the scope) takes 0.3 of the size 1: 1.35 * 0.3 / 0.8
    preview->FocusOnSlot(4);
    // This comes to 0.50625, nearer than the 0.587 at which a small whole model is held, so that
    // zoom limit does not apply to a mounted slot.
    EXPECT_FLOAT_EQ(preview->get_BaseDistance(), 1.35f * 0.3f / 0.8f);
    // The target is the mount's place in the pivot's space with its sign turned: moving the pivot
    // by it brings the mount to the point where the pivot was. Working in pivot space makes the
    // result independent of how far the pivot has already moved.
    ExpectNear(preview->get_PivotTarget(),
               -preview->get_Pivot()->InverseTransformPoint(scope->get_transform()->get_position()));
    // settled, the holder sits at the framed distance; inspecting, at InspectDepth / Depth of it
    const engine::Vector3 eye = camera->get_transform()->get_position();
    StepSeconds(8.0f);
    EXPECT_NEAR((preview->GetHolderPosition() - eye).get_magnitude(), preview->get_BaseDistance(), 1e-3f);
    // Inspecting scales the framed distance by 1.2 / 1.35, here from 0.50625 to 0.45, and aims at
    // the inspect position instead of the normal one. The focus on the slot is kept.
    preview->SetInspectMode(true);
    StepSeconds(8.0f);
    ExpectNear(preview->GetHolderPosition(),
               eye + (preview->get_InspectPosition() - eye).get_normalized() * (preview->get_BaseDistance() * 1.2f / 1.35f));
}

TEST_F(WeaponPreviewLoadTest, TheMeshOnTheBodyBoneMeasuresTheModelAsAThinSliceOfItsLargestMesh) {
    preview->ShowWeapon(Weapon("bow"), WeaponPreview::LoadedHandler());
    // This mesh has no root bone. It would measure the model as a cube of 0.4, but the meshes tied
    // to the body bone take precedence over it.
    engine::GameObject* model = MeasuredModel("Bow", engine::Bounds({}, {0.4f, 0.4f, 0.4f}));
    engine::GameObject* bone = engine::GameObject::Create(WeaponSlotObjects::kNames[8]);
    bone->get_transform()->SetParent(model->get_transform(), false);
    // two meshes on the body bone: the larger one wins
    for (const float length : {1.0f, 3.0f}) {
        engine::GameObject* part = engine::GameObject::Create("Body");
        // The parts hang under the model and not under the bone. What ties them to the body is the
        // root bone set on their renderer.
        part->get_transform()->SetParent(model->get_transform(), false);
        auto* renderer = part->AddComponent<engine::SkinnedMeshRenderer>();
        auto& mesh = meshes.emplace_back(std::make_unique<engine::Mesh>());
        mesh->set_bounds(engine::Bounds({0.2f, 0.0f, 0.0f}, {length, 0.3f, 0.2f}));
        renderer->set_sharedMesh(mesh.get());
        renderer->set_rootBone(bone->get_transform());
    }
    WeaponPreview::DeliverModel(preview->get_Request(), model, Weapon("bow"));
    const engine::Bounds measured = preview->CalculateModelBounds(false);
    // The slice keeps height and depth but cuts the length along x to 0.01, so the barrel's
    // direction does not affect the size. The centre stays at the mesh's own centre.
    ExpectNear(measured.get_size(), {0.01f, 0.3f, 0.2f});
    ExpectNear(measured.get_center(), {0.2f, 0.0f, 0.0f});
    // framed by the slice's largest extent, 0.15: zoomed in no further than 2.3 times
    EXPECT_FLOAT_EQ(preview->get_BaseDistance(), 1.35f / 2.3f);
}

}  // namespace
