/*
 * Checks the memory inspector's labels, size filter, snapshots, sorted lists, type summary,
 * renderer lines and page actions against objects whose reported sizes the tests choose. A test
 * makes its objects, sets the inspector's options, runs a report and reads the written lines back
 * from the captured log through Lines(). The reports find objects by type among those currently
 * loaded, so an object's lifetime decides whether it can appear. The options and the snapshot are
 * static and outlive a test, which is why the fixture resets the inspector both before and after
 * each one.
 */
#include "core/MemoryReports.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"

namespace {

using game::MemoryInspector;

// An object of a chosen memory size.
class SizedObject : public engine::Object {
public:
    SizedObject(std::string name, std::int64_t bytes_) : bytes(bytes_) { set_name(std::move(name)); }
    [[nodiscard]] std::int64_t GetRuntimeMemorySize() const override { return bytes; }

private:
    std::int64_t bytes;
};

// A real 2x2 RGBA32 texture without a mip chain whose reported size is independent of its pixels,
// so a test can sit exactly on a size bound without allocating that much.
class SizedTexture : public engine::Texture2D {
public:
    SizedTexture(std::string name, std::int64_t bytes_)
        : engine::Texture2D(2, 2, engine::TextureFormat::RGBA32, false), bytes(bytes_) {
        set_name(std::move(name));
    }
    [[nodiscard]] std::int64_t GetRuntimeMemorySize() const override { return bytes; }

private:
    std::int64_t bytes;
};

class MemoryInspectorTest : public EngineFixture {
protected:
    // The engine must be up before the inspector is reset, and the build flag is read before it is
    // overwritten so that TearDown can put the old value back.
    void SetUp() override {
        EngineFixture::SetUp();
        wasDebug = engine::Debug::get_isDebugBuild();
        engine::Debug::SetDebugBuild(true);
        MemoryInspector::Reset();
    }
    // Undoes SetUp in reverse order, with the engine still running while the inspector lets go of
    // its state. The build flag is global, so leaving it changed would leak into other tests.
    void TearDown() override {
        MemoryInspector::Reset();
        engine::Debug::SetDebugBuild(wasDebug);
        EngineFixture::TearDown();
    }

    // Keeps only messages of plain Log type, in the order written. Warnings and errors are left
    // out, so the line counts in the tests speak of report output alone.
    [[nodiscard]] std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const engine::LogMessage& message : log.Messages())
            if (message.type == engine::LogType::Log) lines.push_back(message.message);
        return lines;
    }

    // Preserves the order of the list, so comparing the result checks the report's order as well
    // as its content.
    static std::vector<std::string> Names(const std::vector<SizedObject*>& objects) {
        std::vector<std::string> names;
        for (const SizedObject* object : objects) names.push_back(object->get_name());
        return names;
    }

    LogCapture log;
    bool wasDebug = false;
};

TEST_F(MemoryInspectorTest, LabelsFollowTheHierarchyAndAnEmptySizeKeepsItsSeparators) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* middle = engine::GameObject::Create("Middle");
    engine::GameObject* leaf = engine::GameObject::Create("Leaf");
    middle->get_transform()->SetParent(root->get_transform());
    leaf->get_transform()->SetParent(middle->get_transform());
    const SizedObject empty("Asset", 0);
    const SizedObject sized("Big", 2048);

    EXPECT_EQ(MemoryInspector::GetHierarchyPath(root, "."), "Root");
    EXPECT_EQ(MemoryInspector::GetHierarchyPath(leaf, "."), "Root.Middle.Leaf");
    EXPECT_EQ(MemoryInspector::GetObjectLabel(leaf->get_transform()), "Root/Middle/Leaf");
    EXPECT_EQ(MemoryInspector::GetGameObject(leaf->get_transform()), leaf);
    // A plain object belongs to no game object, so the lookup yields null instead of failing. The
    // cast only drops const for the call.
    EXPECT_EQ(MemoryInspector::GetGameObject(const_cast<SizedObject*>(&empty)), nullptr);
    // One kilobyte is 1024 bytes here: 1536 / 1024 = 1.5.
    EXPECT_FLOAT_EQ(MemoryInspector::BytesToKilobytes(1536), 1.5f);

    const std::string sep = MemoryInspector::kFieldSeparator;
    // A size of 0 is written as an empty field, so two separators stand side by side and the name
    // stays the third field.
    EXPECT_EQ(MemoryInspector::DescribeObject(&empty), empty.GetTypeName() + sep + sep + "Asset");
    // 2048 bytes are written as 2, followed directly by the unit.
    EXPECT_EQ(MemoryInspector::DescribeObject(&sized),
              sized.GetTypeName() + sep + "2" + MemoryInspector::kSizeUnit + sep + "Big");
    const SizedTexture texture("Tex", 4096);
    // Textures get extra details: width by height, mip count and format. Without a mip chain the
    // count is 1, the base level itself.
    EXPECT_NE(MemoryInspector::DescribeObject(&texture).find(" 2x2 mips:1 RGBA32"), std::string::npos);
}

TEST_F(MemoryInspectorTest, TheSizeFilterFollowsBothOptions) {
    struct Case {
        bool skipEmpty;
        bool largeOnly;
        std::int64_t bytes;
        bool passes;
    };
    // The large bound is 102400 bytes (100 * 1024) and is inclusive: 102400 passes and 102399 does
    // not. The skip option drops only a size of 0, as 1 byte already passes. Large-only rejects 0
    // by itself, even with the skip option off.
    const Case cases[] = {
        {false, false, 0, true},   {true, false, 0, false},         {true, false, 1, true},
        {false, true, 0, false},   {true, true, 102400, true},      {true, true, 102399, false},
        {false, true, 102401, true},
    };
    for (const Case& c : cases) {
        MemoryInspector::get_SkipEmpty().SetValue(c.skipEmpty, false);
        MemoryInspector::get_LargeOnly().SetValue(c.largeOnly, false);
        const SizedObject object("Object", c.bytes);
        EXPECT_EQ(MemoryInspector::PassesReportFilter(&object), c.passes)
            << "skip " << c.skipEmpty << " large " << c.largeOnly << " bytes " << c.bytes;
    }
    // Null is rejected, so callers may pass an empty slot without checking it first.
    EXPECT_FALSE(MemoryInspector::PassesReportFilter(nullptr));
}

TEST_F(MemoryInspectorTest, SnapshotsHoldNoObjectAndTheNewObjectsSnapshotKeepsOnlyNewOnes) {
    MemoryInspector::TakeNewObjectsSnapshot<SizedObject>();  // no snapshot yet: nothing
    EXPECT_FALSE(MemoryInspector::get_Snapshot().has_value());
    EXPECT_FALSE(MemoryInspector::get_FilterBySnapshot());

    // Both options are on after a reset, and objects of 10 bytes would fall under the large bound,
    // so they are switched off to leave the snapshot as the only filter.
    MemoryInspector::get_SkipEmpty().SetValue(false, false);
    MemoryInspector::get_LargeOnly().SetValue(false, false);
    // Held by pointer so that a single object can be destroyed in the middle of the test.
    auto old = std::make_unique<SizedObject>("Old", 10);
    auto kept = std::make_unique<SizedObject>("Kept", 10);
    MemoryInspector::TakeSnapshot<SizedObject>();
    EXPECT_TRUE(MemoryInspector::get_FilterBySnapshot());
    // Created after the snapshot, so it is loaded but must stay out of the list while the snapshot
    // filter is on.
    auto added = std::make_unique<SizedObject>("Added", 10);
    EXPECT_EQ(Names(MemoryInspector::GetReportObjects<SizedObject>()), (std::vector<std::string>{"Old", "Kept"}));

    old.reset();  // an object gone since the snapshot drops out
    EXPECT_EQ(Names(MemoryInspector::GetReportObjects<SizedObject>()), (std::vector<std::string>{"Kept"}));

    // Compares the loaded objects, Kept and Added, with the previous snapshot, which knew Old and
    // Kept. Added is the only new one, yet the snapshot has two slots, so its size must not be
    // read as the number of reported objects.
    MemoryInspector::TakeNewObjectsSnapshot<SizedObject>();
    ASSERT_TRUE(MemoryInspector::get_Snapshot().has_value());
    EXPECT_EQ(MemoryInspector::get_Snapshot()->size(), 2U);  // one slot per loaded object
    EXPECT_EQ(Names(MemoryInspector::GetReportObjects<SizedObject>()), (std::vector<std::string>{"Added"}));

    // With the filter off the snapshot is ignored and both living objects are listed again.
    MemoryInspector::get_FilterBySnapshot().SetValue(false, false);
    EXPECT_EQ(Names(MemoryInspector::GetReportObjects<SizedObject>()), (std::vector<std::string>{"Kept", "Added"}));
}

TEST_F(MemoryInspectorTest, SortedListsAreWrittenInTheChosenOrderWithTheirTotal) {
    // Created out of order on purpose: b comes before a, so neither the label order nor the size
    // order can come from the order of creation.
    const SizedObject b("b", 300000);
    const SizedObject a("a", 200000);
    const SizedObject c("c", 100000);  // under the large bound: left out
    const SizedObject d("d", 400000);
    // 200000 + 300000 + 400000 = 900000; the 100000 bytes of the object that was left out are not
    // counted.
    const std::string total = "Total: 900000 bytes";
    struct Case {
        bool byLabel;
        bool reverse;
        std::vector<std::string> order;
    };
    // Size and label give the same order for these three objects, so this table checks mainly the
    // reverse switch. The object added after the loop tells the two orders apart.
    const Case cases[] = {{false, false, {"a", "b", "d"}}, {false, true, {"d", "b", "a"}}, {true, false, {"a", "b", "d"}},
                          {true, true, {"d", "b", "a"}}};
    for (const Case& test : cases) {
        MemoryInspector::get_AlternateOrder().SetValue(test.byLabel, false);
        MemoryInspector::get_ReverseOrder().SetValue(test.reverse, false);
        // Each run is judged by its own lines, so those of the previous case have to go first.
        log.Clear();
        MemoryInspector::ReportSorted<SizedObject>();
        const std::vector<std::string> lines = Lines();
        // Three objects and the total line.
        ASSERT_EQ(lines.size(), 4U) << log.Dump();
        // The label is what follows the last space of a line, which works because the names used
        // here contain no spaces.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(lines[i].substr(lines[i].rfind(' ') + 1), test.order[i]) << lines[i];
        EXPECT_EQ(lines[3], total);
    }
    // Label order differs from size order.
    const SizedObject e("aa", 500000);
    MemoryInspector::get_AlternateOrder().SetValue(true, false);
    MemoryInspector::get_ReverseOrder().SetValue(false, false);
    log.Clear();
    MemoryInspector::ReportSorted<SizedObject>();
    ASSERT_EQ(Lines().size(), 5U);
    // With 500000 bytes this object would come last by size; by label it comes second, right after
    // "a".
    EXPECT_EQ(Lines()[1].substr(Lines()[1].rfind(' ') + 1), "aa");
    // Labels sort as people read them: case is ignored before it decides a tie.
    const SizedObject upper("C", 600000);
    // Created after its upper-case twin and larger than it, so finding it first shows that neither
    // creation nor size order decided.
    const SizedObject lowerTwin("c", 700000);
    log.Clear();
    MemoryInspector::ReportSorted<SizedObject>();
    std::vector<std::string> order;
    for (const std::string& line : Lines()) order.push_back(line.substr(line.rfind(' ') + 1));
    // "c" and "C" tie when case is ignored, and the tie puts the lower-case one first. Both still
    // come before "d", which a plain byte comparison would not give, since "C" would then lead the
    // list. The closing "bytes" is the last word of the total line.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "aa", "b", "c", "C", "d", "bytes"}));
}

TEST_F(MemoryInspectorTest, TheTypeSummaryCountsPerType) {
    MemoryInspector::get_SkipEmpty().SetValue(false, false);
    MemoryInspector::get_LargeOnly().SetValue(false, false);
    const SizedObject one("one", 5);
    const SizedObject two("two", 7);
    // The null entry is passed over and adds nothing to the count: two objects, 5 + 7 = 12 bytes.
    // The casts are there because the list holds non-const pointers.
    MemoryInspector::WriteTypeSummary({const_cast<SizedObject*>(&one), const_cast<SizedObject*>(&two), nullptr});
    ASSERT_EQ(Lines().size(), 1U);
    EXPECT_EQ(Lines()[0], one.GetTypeName() + ": 2 objects, 12 bytes");
}

TEST_F(MemoryInspectorTest, RendererLinesListOnlyTexturesAboveTheBoundAndTheOptionsComeBack) {
    engine::Shader* shader = engine::Shader::Find("Diffuse");
    // These two sit on either side of the renderer bound, which is exclusive, unlike that of the
    // size filter: 102400 is not listed, 102401 is.
    SizedTexture atBound("AtBound", 102400);
    SizedTexture above("Above", 102401);
    engine::Material small(shader);
    small.set_mainTexture(&atBound);
    engine::Material large(shader);
    large.set_mainTexture(&above);
    engine::Material bare(shader);

    engine::GameObject* listed = engine::GameObject::Create("Listed");
    // The empty material slot and the material without a texture must be passed over without
    // stopping the walk, since the only texture to list comes last.
    listed->AddComponent<engine::MeshRenderer>()->set_sharedMaterials({nullptr, &bare, &small, &large});
    engine::GameObject* unlisted = engine::GameObject::Create("Unlisted");
    // Its only texture is at the bound, so this renderer must not produce a line at all.
    unlisted->AddComponent<engine::MeshRenderer>()->set_sharedMaterials({&small});

    int notices = 0;
    // Counts the changes that the report itself makes to the option, which shows that it is really
    // switched and not merely left as it was.
    MemoryInspector::get_LargeOnly().SetBoolCallback([&notices](bool, game::DebugOptionBool&) { ++notices; });
    MemoryInspector::ReportRenderers();
    EXPECT_EQ(notices, 2);  // switched off and back on
    EXPECT_TRUE(MemoryInspector::get_SkipEmpty());
    EXPECT_TRUE(MemoryInspector::get_LargeOnly());

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1U) << log.Dump();
    EXPECT_NE(lines[0].find("Listed"), std::string::npos);
    EXPECT_NE(lines[0].find("Above"), std::string::npos);
    EXPECT_EQ(lines[0].find("AtBound"), std::string::npos);
    // The line also describes the shader of the material, in the same form DescribeObject gives.
    EXPECT_NE(lines[0].find(MemoryInspector::DescribeObject(shader)), std::string::npos);

    // Without the large-only option the bound no longer applies, so the renderer that the report
    // passed over now shows its texture of exactly 102400 bytes.
    MemoryInspector::get_LargeOnly().SetValue(false, false);
    const std::optional<std::string> all =
        MemoryInspector::DescribeRenderer(unlisted->GetComponent<engine::MeshRenderer>());
    ASSERT_TRUE(all.has_value());
    EXPECT_NE(all->find("AtBound"), std::string::npos);
}

TEST_F(MemoryInspectorTest, PageActionsDisableAndDestroySceneObjectsInAnyBuild) {
    engine::GameObject* object = engine::GameObject::Create("Box");
    auto* box = object->AddComponent<engine::BoxCollider>();
    game::DebugOptionGroup& page = MemoryInspector::get_Page();
    // Options are looked up by their display name. The pointer stays null if the name is not found
    // or the option is not a bool, and the assertion then ends the test before it is used.
    game::DebugOptionBool* disable = nullptr;
    for (int i = 0; i < page.get_Count(); ++i)
        if (page.GetOption(i).get_Name() == "Disable colliders")
            disable = dynamic_cast<game::DebugOptionBool*>(&page.GetOption(i));
    ASSERT_NE(disable, nullptr);

    // Switching the option on disables the collider and switching it off enables it again, so both
    // rounds start from the same state.
    for (const bool debugBuild : {false, true}) {
        engine::Debug::SetDebugBuild(debugBuild);
        disable->Toggle();
        EXPECT_FALSE(box->get_enabled()) << "debug build " << debugBuild;
        disable->Toggle();
        EXPECT_TRUE(box->get_enabled()) << "debug build " << debugBuild;
    }

    // The page's own buttons run their action in a release build too, and switch back off.
    engine::Debug::SetDebugBuild(false);
    game::DebugOptionBool* destroy = nullptr;
    for (int i = 0; i < page.get_Count(); ++i)
        if (page.GetOption(i).get_Name() == "Destroy particle systems")
            destroy = dynamic_cast<game::DebugOptionBool*>(&page.GetOption(i));
    ASSERT_NE(destroy, nullptr);
    engine::GameObject* smoke = engine::GameObject::Create("Smoke");
    smoke->AddComponent<engine::ParticleSystem>();
    destroy->Toggle();
    // The option acts as a button: one toggle runs the action and it reads as off again
    // afterwards.
    EXPECT_FALSE(static_cast<bool>(*destroy));
    // Destruction takes effect at the end of the frame, so the component can only be expected gone
    // after a step.
    Step();
    EXPECT_EQ(smoke->GetComponent<engine::ParticleSystem>(), nullptr);
    engine::Debug::SetDebugBuild(true);

    MemoryInspector::DestroyAll<engine::BoxCollider>();
    Step();
    EXPECT_EQ(object->GetComponent<engine::BoxCollider>(), nullptr);
}

}  // namespace
