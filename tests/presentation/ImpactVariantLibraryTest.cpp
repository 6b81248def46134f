/*
 * Checks how ImpactVariantLibrary turns effect definitions into sets of loaded prefabs and hands
 * them out by id. A set enters either straight from a definition or through Ensure, which looks
 * its id up in the game database. Lookups of an unknown id fall back to the first set, so the
 * order of adding matters. A set goes stale when its resources are unloaded, and the next Ensure
 * rebuilds it.
 */
#include "presentation/ImpactVariantLibrary.h"

#include <gtest/gtest.h>

#include <set>

#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ImpactEffectDefinition.h"

namespace {

using game::ImpactVariantLibrary;

// Prefabs Effects/<id>V0..V3, <id>A, <id>B, <id>C for the sets "blood" and "dust".
class ImpactVariantLibraryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        for (const std::string id : {"blood", "dust"})
            for (const std::string suffix : {"V0", "V1", "V2", "V3", "A", "B", "C"})
                assets->Write("Resources/Effects/" + id + suffix + ".prefab.json",
                              R"({"objects": [{"id": 1, "name": ")" + id + suffix + R"(", "components": []}]})");
        library = engine::GameObject::Create("Library")->AddComponent<ImpactVariantLibrary>();
    }
    // The database is shared between tests and must not keep this test's tables. The files go
    // last, once the scene that loaded from them is gone.
    void TearDown() override {
        game::GameDatabase::ResetInstance();
        EngineFixture::TearDown();
        assets.reset();
    }
    // Fills a definition in memory, so tests that use it need no database tables.
    static std::shared_ptr<game::ImpactEffectDefinition> Definition(const std::string& id) {
        auto definition = engine::ScriptableObject::CreateInstance<game::ImpactEffectDefinition>();
        definition->set_Id(id);
        for (int kind = 0; kind < 4; ++kind) definition->SetVariantPath(kind, "Effects/" + id + "V" + std::to_string(kind));
        definition->set_PrefabPathA("Effects/" + id + "A");
        definition->set_PrefabPathB("Effects/" + id + "B");
        definition->set_PrefabPathC("Effects/" + id + "C");
        return definition;
    }
    // Turns null into text, so a prefab that failed to load shows up as a readable mismatch
    // instead of a crash.
    [[nodiscard]] static std::string NameOf(const engine::GameObject* prefab) {
        return prefab != nullptr ? prefab->get_name() : "(null)";
    }

    std::unique_ptr<TempAssets> assets;
    ImpactVariantLibrary* library = nullptr;
};

TEST_F(ImpactVariantLibraryTest, FindFallsBackToTheFirstSetAndNothingWithoutSets) {
    EXPECT_EQ(library->Find("blood"), nullptr);
    EXPECT_EQ(library->GetPrefabA("blood"), nullptr);
    EXPECT_EQ(library->GetRandomVariantPrefab(""), nullptr);
    // The definition is a temporary that dies at the end of this statement, so the set may not
    // depend on it later. "blood" is added first and thereby becomes the fallback.
    library->AddFromDefinition(Definition("blood").get());
    library->AddFromDefinition(Definition("dust").get());
    const std::pair<const char*, const char*> cases[] = {{"dust", "dust"}, {"blood", "blood"}, {"", "blood"}, {"snow", "blood"}};
    for (const auto& [asked, found] : cases) {
        SCOPED_TRACE(asked);
        ASSERT_NE(library->Find(asked), nullptr);
        EXPECT_EQ(library->Find(asked)->id, found);
    }
    EXPECT_EQ(NameOf(library->GetVariantPrefab(2, "dust")), "dustV2");
    // Variants run from 0 to 3. A number outside that range gives null, while an unknown id gives
    // the first set.
    EXPECT_EQ(library->GetVariantPrefab(4, "dust"), nullptr);
    EXPECT_EQ(NameOf(library->GetPrefabA("dust")), "dustA");
    EXPECT_EQ(NameOf(library->GetPrefabB("snow")), "bloodB");
    EXPECT_EQ(NameOf(library->GetPrefabC("dust")), "dustC");
    // With the first set removed, the fallback moves on to the next one.
    library->Remove("blood");
    EXPECT_EQ(library->Find("")->id, "dust");
}

TEST_F(ImpactVariantLibraryTest, TheRandomVariantIsEachOfTheFour) {
    library->AddFromDefinition(Definition("blood").get());
    std::set<std::string> seen;
    // If the draw is even, the chance that a given variant is absent from 200 draws is 0.75 to the
    // power 200, about 1e-25, so the test does not fail by bad luck.
    for (int i = 0; i < 200; ++i) seen.insert(NameOf(library->GetRandomVariantPrefab("blood")));
    EXPECT_EQ(seen, (std::set<std::string>{"bloodV0", "bloodV1", "bloodV2", "bloodV3"}));
}

TEST_F(ImpactVariantLibraryTest, AMissingPathIsNotStaleButAnUnloadedSetIsRebuiltByEnsure) {
    assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"ImpactEffects", "ImpactEffects"}}));
    // The row mixes a path that loads, one that loads nothing and several left unset, and the set
    // must still count as valid.
    assets->WriteResource("GameData/ImpactEffects",
                          DataAssetDocument("ImpactEffectDefinition",
                                            {{{"id", "blood"}, {"variantPath0", "Effects/bloodV0"},
                                              {"variantPath1", "Effects/nothing"}, {"prefabPathA", "Effects/bloodA"}}}));
    TempAssets::ForgetLoaded();
    game::GameDatabase::get_Instance().LoadAllTables();
    library->Ensure("");
    EXPECT_EQ(library->get_SetCount(), 0u);
    // Ensure does not use the fallback: an id absent from the tables adds no set.
    library->Ensure("unknown");
    EXPECT_EQ(library->get_SetCount(), 0u);
    library->Ensure("blood");
    ASSERT_EQ(library->get_SetCount(), 1u);
    // Kept to compare addresses: the same pointer after a second Ensure means the set was not
    // rebuilt.
    game::ImpactEffectSet* first = library->Find("blood");
    EXPECT_FALSE(first->IsStale());  // the path that loads nothing is just null
    EXPECT_EQ(library->GetVariantPrefab(1, "blood"), nullptr);
    library->Ensure("blood");
    EXPECT_EQ(library->Find("blood"), first);  // valid: kept
    // Prefabs that had been loaded are now gone, which is what makes a set stale; a slot that was
    // null from the start does not.
    engine::Resources::UnloadAll();
    EXPECT_TRUE(first->IsStale());
    // The rebuilt set replaces the old one, so the count stays at 1. It is looked up again below
    // because the earlier pointer may no longer be valid.
    library->Ensure("blood");
    ASSERT_EQ(library->get_SetCount(), 1u);
    EXPECT_FALSE(library->Find("blood")->IsStale());
    EXPECT_EQ(NameOf(library->GetVariantPrefab(0, "blood")), "bloodV0");
}

}  // namespace
