/*
 * Checks how weapon content is found, loaded and reported, and a few helpers that finish a loaded
 * model. In bundle mode the tests register scripted entries in a catalog and end each fetch by
 * hand, so the order of answers is fixed by the test. In built-in resource mode nothing is fetched
 * and the answer comes during the call. The loader's mode, its catalog and the tracker instance
 * are shared between tests, so the tests that change them put them back at the end. The later
 * tests cover the request that waits for several answers, the callback list, pending records, clip
 * and texture copying, and the tables that give part names.
 */
#include "weapons/WeaponContentTracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "engine/Animation.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "weapons/WeaponContentRequest.h"
#include "weapons/WeaponMagazine.h"
#include "weapons/ScriptedContentEntry.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::ContentLoader;
using game::WeaponContentTracker;

// Puts the loader in bundle mode with an empty catalog. Entries come from Add, and answers collect
// in call order through Record, so one comparison checks values, count and order together.
class WeaponContentTrackerBundles : public WeaponFixture {
protected:
    // The base fixture is set up first. The catalog and the initialised flag are set by hand here,
    // so the tracker sees just the entries a test adds.
    void SetUp() override {
        WeaponFixture::SetUp();
        ContentLoader::ResetLoadingMode();
        ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
        catalog = std::make_shared<game::ContentCatalog>();
        ContentLoader::set_Catalog(catalog);
        ContentLoader::SetInitialized(true);
    }
    // Undoes SetUp in reverse: the tracker instance goes before the loader state, and the base
    // fixture is torn down last.
    void TearDown() override {
        WeaponContentTracker::ClearInstance();
        ContentLoader::Reset();
        ContentLoader::ResetLoadingMode();
        WeaponFixture::TearDown();
    }
    // Name and asset name are the same, so one string serves for both lookups. An available entry
    // loads during the call; an unavailable one is fetched and answers when the test calls
    // Complete on it. The returned pointer lets the test read the load count and the loaded flag.
    std::shared_ptr<ScriptedEntry> Add(const std::string& name, bool available) {
        auto entry = std::make_shared<ScriptedEntry>();
        entry->set_Kind(game::ContentKind::Bundle);
        entry->set_Name(name);
        entry->set_AssetName(name);
        entry->available = available;
        catalog->Register(entry);
        return entry;
    }

    std::shared_ptr<game::ContentCatalog> catalog;
    // Bound when the fixture is constructed, which is before SetUp runs. GoogleTest builds a new
    // fixture object for each test, so the reference is taken again after the previous TearDown
    // cleared the instance.
    WeaponContentTracker& tracker = WeaponContentTracker::get_Instance();
    std::vector<bool> answers;
    // The callback captures the fixture itself, so it must not be called once the test object is
    // gone.
    WeaponContentTracker::Done Record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
};

TEST_F(WeaponContentTrackerBundles, EnsureLoadsFetchesAndReleaseLeavesNothingLoaded) {
    auto present = Add("guns/present", true);
    auto remote = Add("guns/remote", false);
    auto failing = Add("guns/failing", false);

    EXPECT_FALSE(tracker.EnsureContent("", Record()));
    EXPECT_TRUE(answers.empty()) << "an empty name never calls back";

    // Both calls answer true, but the second finds the entry loaded, so the load count stays at 1
    // while two answers are recorded.
    EXPECT_TRUE(tracker.EnsureContent("guns/present", Record()));
    EXPECT_TRUE(tracker.EnsureContent("guns/present", Record()));  // loaded already
    EXPECT_EQ(present->loads, 1);
    // A name the catalog does not know counts as available; false is given for a registered entry
    // that still has to be fetched.
    EXPECT_TRUE(WeaponContentTracker::IsContentAvailable("guns/present"));
    EXPECT_FALSE(WeaponContentTracker::IsContentAvailable("guns/remote"));
    EXPECT_TRUE(WeaponContentTracker::IsContentAvailable("guns/unknown"));

    EXPECT_TRUE(tracker.EnsureContent("guns/remote", Record()));
    EXPECT_TRUE(tracker.EnsureContent("guns/failing", Record()));
    EXPECT_EQ(answers, (std::vector<bool>{true, true})) << "fetches answer when they end";
    // The fetches end in the opposite order to their requests, so false from the failing entry
    // lands before true from the remote one. This shows that answers follow completion, not
    // request order.
    failing->Complete(game::ContentRequestStatus::Failed);
    remote->Complete(game::ContentRequestStatus::Ok);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, true}));
    // The failed entry is not listed, so a release will not try to unload it.
    EXPECT_EQ(tracker.get_Loaded(), (std::vector<std::string>{"guns/present", "guns/remote"}));
    EXPECT_TRUE(remote->loaded);
    EXPECT_FALSE(failing->loaded);

    tracker.ReleaseLoaded();
    EXPECT_TRUE(tracker.get_Loaded().empty());
    EXPECT_FALSE(present->loaded);
    EXPECT_FALSE(remote->loaded);
    tracker.ReleaseLoaded();  // nothing left to unload
    EXPECT_FALSE(present->loaded);
}

// The return value and the set differ on purpose. An unknown name returns true and answers true
// but adds no entry, while an empty name returns false and gives no answer. Three calls therefore
// leave two answers and one entry.
TEST_F(WeaponContentTrackerBundles, EnsureEntryCollectsTheEntriesItFinds) {
    auto present = Add("guns/present", true);
    std::set<WeaponContentTracker::EntryPtr> entries;
    EXPECT_TRUE(tracker.EnsureEntry("guns/present", Record(), &entries));
    EXPECT_TRUE(tracker.EnsureEntry("guns/unknown", Record(), &entries));
    EXPECT_FALSE(tracker.EnsureEntry("", Record(), &entries));
    EXPECT_EQ(entries, (std::set<WeaponContentTracker::EntryPtr>{present}));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

// Uses no fixture, so the loader state and the tracker instance are set up and cleared inside the
// test body.
TEST(WeaponContentTrackerResources, EverythingIsPresentAndEnsureAnswersAtOnce) {
    ContentLoader::ResetLoadingMode();
    ContentLoader::SetLoadingMode(ContentLoader::kBuiltInResources);
    ContentLoader::SetInitialized(true);
    WeaponContentTracker& tracker = WeaponContentTracker::get_Instance();
    int answers = 0;
    // The sum tells the outcomes apart: one success gives 1, two give 2, and a failure adds 100. A
    // total of 1 therefore means exactly one successful answer, and it is there as soon as the
    // call returns.
    EXPECT_TRUE(tracker.EnsureContent("Weapons/Anything", [&](bool ok) { answers += ok ? 1 : 100; }));
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(WeaponContentTracker::IsContentAvailable("Weapons/Anything"));
    // An empty name is unavailable even in this mode, and content that was answered this way is
    // not listed as loaded, so there is nothing to release.
    EXPECT_FALSE(WeaponContentTracker::IsContentAvailable(""));
    EXPECT_TRUE(tracker.get_Loaded().empty());
    WeaponContentTracker::ClearInstance();
    ContentLoader::Reset();
    ContentLoader::ResetLoadingMode();
}

TEST(WeaponContentRequest, OneFailedAnswerGivesANullModelOnceAfterTheLast) {
    int calls = 0;
    // A non-null marker that is never dereferenced. If it started as null, the later check could
    // not tell a delivered null from a callback that never ran.
    engine::GameObject* delivered = reinterpret_cast<engine::GameObject*>(1);
    // The 3 is the number of answers to wait for before the model callback runs.
    game::WeaponContentRequest request(
        3, nullptr,
        [&](engine::GameObject* model, game::WeaponRecord*) {
            ++calls;
            delivered = model;
        },
        nullptr, nullptr);
    // Traced: true, false, true brings the count to 3, and the callback runs once with null
    // because one answer was false. The fourth answer raises the count to 4 but does not run the
    // callback again.
    request.OnEntryReady(true);
    request.OnEntryReady(false);
    EXPECT_EQ(calls, 0) << "an answer is still awaited";
    request.OnEntryReady(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(delivered, nullptr);
    EXPECT_FALSE(request.get_AllOk());
    request.OnEntryReady(true);  // late answers only count
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request.get_Answered(), 4);
}

TEST(PendingContentRecord, TheTextNamesContentWeaponAndPart) {
    auto weapon = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    weapon->set_Id("rifle");
    auto part = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    part->set_Id("scope");
    // No part makes the record a model record, and an empty content name is printed as (none), the
    // same text used for the absent part.
    const game::PendingContentRecord model("", weapon.get(), nullptr);
    EXPECT_TRUE(model.get_IsModel());
    EXPECT_EQ(model.ToString(), "content '(none)' of weapon rifle, part (none)");
    const game::PendingContentRecord missingPart("Parts/Scope", weapon.get(), part.get());
    EXPECT_TRUE(missingPart.get_IsPart());
    EXPECT_EQ(missingPart.ToString(), "content 'Parts/Scope' of weapon rifle, part scope");
}

// Adds nothing to the base fixture; it gives the callback tests a suite name of their own with the
// same scene setup.
class WeaponCallbacks : public WeaponFixture {};

TEST_F(WeaponCallbacks, EveryTargetIsCalledInTheOrderAddedWithTheSameArguments) {
    std::vector<std::string> calls;
    engine::GameObject* seen = nullptr;
    game::WeaponModelLoadedCallback callback;
    EXPECT_FALSE(callback) << "no target yet";
    callback.Invoke(nullptr, nullptr);  // nothing to call
    // Assignment sets the first target and Add appends after it, which gives the call order
    // checked at the end.
    callback = [&](engine::GameObject* object, game::WeaponDefinition*) {
        calls.emplace_back("first");
        seen = object;
    };
    callback.Add([&](engine::GameObject* object, game::WeaponDefinition* part) {
        // The text carries the check: it reads "second, same" when this target got the object the
        // first one stored and a null part. It relies on the first target having run already.
        calls.emplace_back(object == seen && part == nullptr ? "second, same" : "second, other");
    });
    callback.Add(nullptr);  // an empty target is not added
    ASSERT_TRUE(callback);
    EXPECT_EQ(callback.get_TargetCount(), 2u);
    engine::GameObject* object = engine::GameObject::Create("Model");
    callback.Invoke(object, nullptr);
    EXPECT_EQ(seen, object);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second, same"}));
}

class WeaponContentClips : public WeaponFixture {};

TEST_F(WeaponCallbacks, ADestroyedPartCountsAsNoneInAPendingRecord) {
    auto weapon = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    weapon->set_Id("rifle");
    auto part = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    part->set_Id("scope");
    const game::PendingContentRecord record("Parts/Scope", weapon.get(), part.get());
    EXPECT_TRUE(record.get_IsPart());
    // The shared pointer still holds the part here, so the record must notice the engine's
    // destroyed state and not just a null pointer. The same record turns from a part record into a
    // model record, and its text changes with it.
    engine::Object::DestroyImmediate(part.get());
    EXPECT_TRUE(record.get_IsModel());
    EXPECT_FALSE(record.get_IsPart());
    EXPECT_EQ(record.ToString(), "content 'Parts/Scope' of weapon rifle, part (none)");
}

TEST_F(WeaponContentClips, OnlyTheMissingClipsAreCopied) {
    engine::GameObject* source = engine::GameObject::Create("Source");
    auto* from = source->AddComponent<engine::Animation>();
    from->AddClip(engine::AnimationClip::Create("fire", 0.5f), "fire");
    from->AddClip(engine::AnimationClip::Create("reload", 2.0f), "reload");
    engine::GameObject* target = engine::GameObject::Create("Target");
    auto* to = target->AddComponent<engine::Animation>();
    // The target's fire clip is 0.25 s and the source's is 0.5 s, so the length read afterwards
    // shows which of the two was kept.
    to->AddClip(engine::AnimationClip::Create("fire", 0.25f), "fire");

    WeaponContentTracker::CopyMissingAnimationClips(target, source);
    ASSERT_EQ(to->GetClipCount(), 2);
    EXPECT_FLOAT_EQ(to->GetState("fire")->get_length(), 0.25f) << "a clip the target has stays";
    ASSERT_NE(to->GetState("reload"), nullptr);
    EXPECT_FLOAT_EQ(to->GetState("reload")->get_length(), 2.0f);

    // A null source and a target without an Animation component are both accepted and leave the
    // first target's two clips as they were.
    WeaponContentTracker::CopyMissingAnimationClips(target, nullptr);
    WeaponContentTracker::CopyMissingAnimationClips(engine::GameObject::Create("Bare"), source);
    EXPECT_EQ(to->GetClipCount(), 2);
}

TEST_F(WeaponContentClips, TheModelTextureGoesOnEveryRendererButTheMarkedOnes) {
    engine::Material shared(static_cast<engine::Shader*>(nullptr));
    engine::Texture2D old(1, 1);
    shared.set_mainTexture(&old);
    engine::GameObject* model = engine::GameObject::Create("Model");
    // Gives the children one shared material. A write to that material itself would also change
    // the kept renderer, so the checks below can tell a separate material from a shared one.
    auto add = [&](const std::string& name, bool active) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->get_transform()->SetParent(model->get_transform(), false);
        auto* renderer = child->AddComponent<engine::MeshRenderer>();
        renderer->set_sharedMaterial(&shared);
        child->SetActive(active);
        return renderer;
    };
    engine::MeshRenderer* body = add("Body", true);
    engine::MeshRenderer* hidden = add("Stock", false);
    // The _KEEP in the object's name is what sets this renderer apart from the other two; it keeps
    // the old texture.
    engine::MeshRenderer* kept = add("Lens_KEEP", true);
    engine::Texture2D skin(2, 2);

    game::WeaponContentRequest::ApplyModelTexture(model, &skin);
    EXPECT_EQ(body->get_sharedMaterial()->get_mainTexture(), &skin);
    EXPECT_EQ(hidden->get_sharedMaterial()->get_mainTexture(), &skin) << "inactive renderers too";
    EXPECT_EQ(kept->get_sharedMaterial()->get_mainTexture(), &old);
    EXPECT_EQ(shared.get_mainTexture(), &old) << "each renderer gets its own material";
}

// A part's model is named by the record of its module kind: muzzle, scope or
// any other part; a generated part names it itself.
class PartAssetNames : public WeaponFixture {
protected:
    // The order matters. The temporary assets must exist before anything is written, and the index
    // and its three tables are written before the database loads. ForgetLoaded comes after the
    // last write, so the load reads these documents and not results remembered from earlier.
    void SetUp() override {
        WeaponFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        game::GameDatabase::ResetInstance();
        ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex",
                              DataAssetIndexDocument({{"MuzzleRecords", "MuzzleRecords"},
                                                      {"Scopes", "Scopes"},
                                                      {"PartModels", "PartModels"}}));
        assets->WriteResource("GameData/MuzzleRecords",
                              DataAssetDocument("MuzzleRecord", {{{"key", "long"},
                                                                  {"assetName", "Parts/LongBarrel"},
                                                                  {"forwardOffset", "0.25"}}}));
        assets->WriteResource("GameData/Scopes",
                              DataAssetDocument("ScopeDefinition", {{{"key", "x8"}, {"assetName", "Parts/Scope8x"}}}));
        assets->WriteResource("GameData/PartModels",
                              DataAssetDocument("PartModelRecord", {{{"key", "grip"}, {"assetName", "Parts/Grip"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    // The temporary assets are released last, after the database and loader that read from them
    // have been reset.
    void TearDown() override {
        game::GameDatabase::ResetInstance();
        ContentLoader::Reset();
        WeaponFixture::TearDown();
        assets.reset();
    }
    std::unique_ptr<TempAssets> assets;
};

TEST_F(PartAssetNames, EachModuleKindReadsItsOwnRecord) {
    struct Case {
        int category;
        const char* reference;
        const char* expected;
    };
    // The category picks the table: 2 reads muzzle records, 4 reads scopes, and 12 and 3 both read
    // part models. Category 17 returns the reference unchanged. So "grip" gives Parts/Grip under
    // 12 but an empty name under 2, as no muzzle record has that key.
    const Case cases[] = {
        {2, "long", "Parts/LongBarrel"},
        {4, "x8", "Parts/Scope8x"},
        {12, "grip", "Parts/Grip"},
        {3, "grip", "Parts/Grip"},
        {17, "Generated/Part", "Generated/Part"},
        // a key of another kind's record is no record of this kind
        {2, "grip", ""},
        {4, "long", ""},
        {12, "x8", ""},
        {12, "", ""},
        {17, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + " " + c.reference);
        EXPECT_EQ(WeaponContentTracker::ResolveAssetName(c.category, c.reference), c.expected);
    }
}

TEST_F(PartAssetNames, TheMuzzleTakesItsForwardOffsetFromItsRecord) {
    auto* muzzle = engine::GameObject::Create("Muzzle")->AddComponent<game::MuzzleAttachment>();
    muzzle->Configure("long");
    ASSERT_NE(muzzle->get_Record(), nullptr);
    EXPECT_FLOAT_EQ(muzzle->GetForwardOffset(), 0.25f);
    // The muzzle still holds the "long" record with offset 0.25 when the loop starts, so these
    // keys also show that a failed lookup drops the old record and brings the offset back to 0.
    for (const char* key : {"", "grip"}) {
        muzzle->Configure(key);
        EXPECT_EQ(muzzle->get_Record(), nullptr) << key;
        EXPECT_FLOAT_EQ(muzzle->GetForwardOffset(), 0.0f) << key;
    }
}

}  // namespace
