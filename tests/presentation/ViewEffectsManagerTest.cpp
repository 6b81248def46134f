/*
 * Checks how ViewEffectsManager swaps the materials of registered renderers for copies with
 * another shader and puts the base materials back. ApplyEffect registers the renderers under an
 * object with their attributes, a mode switch such as EnableThermal or StartFadeOut changes what
 * they show, and ClearEffect restores them. The tests follow a renderer's shared material through
 * these calls, because the copies are shared while the base material must stay untouched. The fade
 * also needs a table of shader names, loaded from built-in resources or from a bundle, so those
 * tests set up the static content loader and reset it afterwards. The remaining tests cover the
 * debug switches, the temporary cache and the mip bias.
 */
#include "presentation/ViewEffectsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleWriter.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"

namespace {

using game::ViewEffectsManager;
using Attributes = ViewEffectsManager::EffectAttributes;

// Gives each test a manager with known thermal shaders and one base material. The material belongs
// to the fixture and renderers get a plain pointer to it, so it outlives the TearDown that ends
// the engine objects.
class ViewEffectsManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The shaders only need to be found by name, so an empty body is enough. They are told
        // apart later by comparing the shader or its name, not by what they draw.
        engine::Shader::Register("Shader \"Test/Thermal\" { }");
        engine::Shader::Register("Shader \"Test/ThermalScene\" { }");
        engine::Shader::Register("Shader \"Test/Fade\" { }");
        manager = engine::GameObject::Create("Effects")->AddComponent<ViewEffectsManager>();
        manager->thermalShaderNames = {"Test/Thermal", "Test/ThermalScene"};
        base = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
        base->set_name("Base");
    }
    void TearDown() override {
        // Global shader values are static, and the thermal view sets one to 1. Without this a test
        // that ends in that view would pass the value on to the next.
        engine::Shader::ClearGlobals();
        EngineFixture::TearDown();
    }
    // A renderer on `parent` (tagged), drawing the given materials.
    engine::MeshRenderer* AddRenderer(engine::GameObject* parent, const std::string& tag,
                                      const std::vector<engine::Material*>& materials) {
        // Every renderer gets a child object of its own, so renderers under one root can carry
        // different tags. An empty tag leaves the child with its default one, and a null entry in
        // the materials makes an empty slot.
        engine::GameObject* child = engine::GameObject::Create("Part");
        child->get_transform()->SetParent(parent->get_transform(), false);
        if (!tag.empty()) child->set_tag(tag);
        auto* renderer = child->AddComponent<engine::MeshRenderer>();
        renderer->set_sharedMaterials(materials);
        return renderer;
    }
    [[nodiscard]] static bool Thermal(const engine::Renderer* renderer) {
        // Looks at the first slot only, and a renderer without a material counts as not thermal.
        // The shader checked is the one for objects, so a renderer showing the scene variant gives
        // false.
        const engine::Material* material = renderer->get_sharedMaterial();
        return material != nullptr && material->get_shader() == engine::Shader::Find("Test/Thermal");
    }

    ViewEffectsManager* manager = nullptr;
    std::unique_ptr<engine::Material> base;
    LogCapture log;
};

// An include tag limits the effect to the renderers that carry it and an exclude tag spares those
// that do. When both are set the include tag is ignored: with "Hot" in both, the plain renderer is
// still affected and the tagged one is not.
TEST_F(ViewEffectsManagerTest, TheTagsChooseTheRenderersTheThermalViewChangesAndHides) {
    struct Case {
        const char* name;
        std::string includeTag, excludeTag;
        bool plainAffected, taggedAffected;
    };
    const Case cases[] = {
        {"no tags", "", "", true, true},
        {"include", "Hot", "", false, true},
        {"exclude", "", "Hot", true, false},
        {"exclude wins, include ignored", "Hot", "Hot", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the registration of the pass before, whose attributes and renderers ended with
        // that pass.
        manager->ResetAll();
        Attributes attributes;
        attributes.includeTag = c.includeTag;
        attributes.excludeTag = c.excludeTag;
        engine::GameObject* root = engine::GameObject::Create("Root");
        engine::MeshRenderer* plain = AddRenderer(root, "", {base.get()});
        engine::MeshRenderer* tagged = AddRenderer(root, "Hot", {base.get()});
        // Both renderers are registered whatever the tags say; the tags decide only when the view
        // is switched on.
        EXPECT_EQ(manager->ApplyEffect(root, &attributes, true).size(), 2u);
        manager->EnableThermal(false);
        EXPECT_EQ(Thermal(plain), c.plainAffected);
        EXPECT_EQ(Thermal(tagged), c.taggedAffected);
        // An unaffected renderer is hidden; an affected one forced visible.
        EXPECT_EQ(plain->get_enabled(), c.plainAffected);
        EXPECT_EQ(tagged->get_enabled(), c.taggedAffected);
        // Clearing has to undo the hiding as well as the material, so both renderers must be
        // enabled again, also the one that was never changed.
        manager->ClearEffect(false);
        EXPECT_EQ(plain->get_sharedMaterial(), base.get());
        EXPECT_EQ(tagged->get_sharedMaterial(), base.get());
        EXPECT_TRUE(plain->get_enabled());
        EXPECT_TRUE(tagged->get_enabled());
        engine::Object::DestroyImmediate(root);
    }
}

// Copies are kept per base material, not per renderer. Two renderers with the same base therefore
// show the same copy, and the attributes of one overwrite those of the other: a writes 0.25, b
// then writes 0.93, and both show 0.93.
TEST_F(ViewEffectsManagerTest, RenderersSharingAMaterialShareOneCopyAndNullSlotsStayNull) {
    Attributes first;
    first.paramA = 0.25f;
    Attributes second;
    second.paramA = 0.93f;
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    engine::MeshRenderer* ra = AddRenderer(a, "", {base.get(), nullptr});
    engine::MeshRenderer* rb = AddRenderer(b, "", {base.get()});
    manager->ApplyEffect(a, &first, true);
    manager->ApplyEffect(b, &second, true);
    manager->EnableThermal(false);
    ASSERT_EQ(ra->get_sharedMaterials().size(), 2u);
    EXPECT_EQ(ra->get_sharedMaterials()[0], rb->get_sharedMaterials()[0]);
    EXPECT_NE(ra->get_sharedMaterials()[0], base.get());
    EXPECT_EQ(ra->get_sharedMaterials()[1], nullptr);
    EXPECT_EQ(manager->get_CopyCount(), 1u);
    // The parameters written last win for both.
    EXPECT_FLOAT_EQ(ra->get_sharedMaterials()[0]->GetFloat(ViewEffectsManager::kParamA), 0.93f);
    // Switching again allocates nothing new; the base material is untouched.
    manager->ClearEffect(false);
    // A second switch has to reuse the copy from the first, or the count would grow with every
    // change of view.
    manager->EnableThermal(false);
    EXPECT_EQ(manager->get_CopyCount(), 1u);
    EXPECT_EQ(base->get_shader(), engine::Shader::Find("Diffuse"));
}

// The same ApplyEffect call acts differently by mode. In the surface-map view a new renderer keeps
// its base material until the next switch, while in the thermal view it gets its copy within the
// call.
TEST_F(ViewEffectsManagerTest, RegisteringDuringTheThermalViewShowsItAtOnceOtherwiseAtTheNextSwitch) {
    Attributes attributes;
    manager->EnableSurfaceMap();
    engine::GameObject* early = engine::GameObject::Create("Early");
    engine::MeshRenderer* earlyRenderer = AddRenderer(early, "", {base.get()});
    manager->ApplyEffect(early, &attributes, true);
    EXPECT_EQ(earlyRenderer->get_sharedMaterial(), base.get());
    manager->EnableThermal(false);
    EXPECT_TRUE(Thermal(earlyRenderer));
    engine::GameObject* late = engine::GameObject::Create("Late");
    engine::MeshRenderer* lateRenderer = AddRenderer(late, "", {base.get()});
    manager->ApplyEffect(late, &attributes, true);
    EXPECT_TRUE(Thermal(lateRenderer));
}

TEST_F(ViewEffectsManagerTest, TheOnSoundPlaysOnceAndOnlyTheThermalViewHasAnOffSound) {
    manager->EnableThermal(true);
    // The view is already on, so the second call must not play the sound again. The argument only
    // asks for a sound; a real change of mode is needed too.
    manager->EnableThermal(true);
    EXPECT_EQ(manager->get_StartSounds(), 1);
    manager->ClearEffect(true);
    EXPECT_EQ(manager->get_StopSounds(), 1);
    manager->EnableSurfaceMap();
    // Leaving the surface-map view also asks for the sound, but the count stays at the 1 from the
    // thermal view.
    manager->ClearEffect(true);
    EXPECT_EQ(manager->get_StopSounds(), 1);
    EXPECT_EQ(manager->GetMode(), ViewEffectsManager::kNone);
}

TEST_F(ViewEffectsManagerTest, LeavingTheThermalViewLowersTheGlobalAgain) {
    manager->EnableThermal(false);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(ViewEffectsManager::kThermalGlobal), 1.0f);
    manager->ClearEffect(false);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(ViewEffectsManager::kThermalGlobal), 0.0f);
    manager->EnableThermal(false);
    // Goes from one view to the next without ClearEffect in between, so the switch itself has to
    // lower the global; otherwise shaders reading it would still draw as in the thermal view.
    manager->EnableSurfaceMap();
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(ViewEffectsManager::kThermalGlobal), 0.0f);
}

TEST_F(ViewEffectsManagerTest, TheFadeLowersTheCopiesAlphaAndNeedsItsTable) {
    Attributes attributes;
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::MeshRenderer* renderer = AddRenderer(root, "", {base.get()});
    manager->ApplyEffect(root, &attributes, true);
    // Without a table the call is refused and the mode stays as it was, so nothing is left half
    // faded.
    manager->StartFadeOut(1.0f);
    EXPECT_EQ(manager->GetMode(), ViewEffectsManager::kNone);  // no table yet
    auto* table = engine::GameObject::Create("Table")->AddComponent<game::FadeShaderTable>();
    table->get_Entries().push_back({"Diffuse", "Test/Fade"});
    // This entry matches the second material but names a shader that is not registered, which
    // separates a missing entry from a missing shader.
    table->get_Entries().push_back({"Unlit/Texture", "Missing/Shader"});
    manager->set_FadeTable(table);
    auto unlit = std::make_unique<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    engine::MeshRenderer* unmatched = AddRenderer(root, "", {unlit.get()});
    // The second renderer was added after the first registration, so the root is registered again
    // to include it.
    manager->ApplyEffect(root, &attributes, true);
    (void)renderer;
    manager->StartFadeOut(1.0f);
    ASSERT_EQ(manager->GetMode(), ViewEffectsManager::kFadeOut);
    // The first child is the first renderer added, the one on the base material. The copy is read
    // after the fade has started, as the slot holds the base material before that.
    engine::Material* faded = root->get_transform()->GetChild(0)->get_gameObject()->GetComponent<engine::Renderer>()
                                  ->get_sharedMaterial();
    ASSERT_NE(faded, base.get());
    EXPECT_EQ(faded->get_shader(), engine::Shader::Find("Test/Fade"));
    // A fade shader that is not found leaves the slot on its base material.
    EXPECT_EQ(unmatched->get_sharedMaterial(), unlit.get());
    // A fade over 1 s has brought the alpha from 1 to about 0.5 after half a second. After 1.5 s
    // in all it would be -0.5 without a limit, and must rest at 0.
    StepSeconds(0.5f);
    EXPECT_NEAR(faded->get_color().a, 0.5f, 0.03f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(faded->get_color().a, 0.0f);
}

TEST_F(ViewEffectsManagerTest, InTheThermalViewACallbackThatReportsAChangeHasTheFloatsWrittenAgain) {
    Attributes attributes;
    attributes.paramA = 0.25f;
    attributes.objectParamC = 0.5f;
    bool changed = false;
    int calls = 0;
    // The callback reads the flag through its capture, so the test can change the answer between
    // frames. It runs once per frame, and the values are written again only when it returns true.
    attributes.callback = [&](Attributes&) {
        ++calls;
        return changed;
    };
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::MeshRenderer* renderer = AddRenderer(root, "", {base.get()});
    manager->ApplyEffect(root, &attributes, true);
    // The object is registered but no view is on, so this frame must not ask the callback.
    Step();
    EXPECT_EQ(calls, 0) << "asked only in the thermal view";
    manager->EnableThermal(false);
    engine::Material* copy = renderer->get_sharedMaterial();
    ASSERT_NE(copy, base.get());
    EXPECT_FLOAT_EQ(copy->GetFloat(ViewEffectsManager::kParamA), 0.25f);
    // The attributes are kept by reference: a change shows once the callback reports it.
    attributes.paramA = 0.9f;
    attributes.objectParamC = 0.1f;
    // The new values are already in the attributes, but the callback returns false, so the copy
    // keeps 0.25. This spares the writes for objects that did not change.
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(copy->GetFloat(ViewEffectsManager::kParamA), 0.25f);
    changed = true;
    Step();
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(copy->GetFloat(ViewEffectsManager::kParamA), 0.9f);
    // For an object the value of objectParamC ends up in the shader's kParamC, and both floats are
    // written again in the same frame.
    EXPECT_FLOAT_EQ(copy->GetFloat(ViewEffectsManager::kParamC), 0.1f);
    EXPECT_FLOAT_EQ(base->GetFloat(ViewEffectsManager::kParamA), 0.0f) << "the base material is never written";
    manager->ClearEffect(false);
    Step();
    EXPECT_EQ(calls, 2);
}

// Walks five materials on four objects through the surface-map view, then straight into the debug
// view, then back. Because nothing is cleared between the two views, a renderer that the debug
// view skips shows what the surface map left on it.
TEST_F(ViewEffectsManagerTest, TheSurfaceMapAndDebugViewsChangeObjectRenderersOnly) {
    engine::Shader::Register("Shader \"Test/SurfaceMap\" { }");
    engine::Shader::Register("Shader \"Test/SurfaceMapAlt\" { }");
    engine::Shader::Register("Shader \"Test/Debug\" { }");
    engine::Shader::Register("Shader \"Level/Decal\" { }");
    manager->surfaceMapShaderName = "Test/SurfaceMap";
    manager->surfaceMapAltShaderName = "Test/SurfaceMapAlt";
    manager->debugShaderName = "Test/Debug";
    auto decal = std::make_unique<engine::Material>(engine::Shader::Find("Level/Decal"));
    Attributes object;
    object.debugParam = 2.0f;
    Attributes excluded;
    excluded.excludeTag = "Hot";
    Attributes scene;
    // Marks the level as scene and not as object. The surface-map and debug views pass it by, so
    // the ground keeps its base material through the whole test.
    scene.targetKind = 1;
    engine::GameObject* actor = engine::GameObject::Create("Actor");
    engine::MeshRenderer* body = AddRenderer(actor, "", {base.get(), decal.get()});
    engine::GameObject* sparks = engine::GameObject::Create("Sparks");
    engine::MeshRenderer* particles = AddRenderer(sparks, "", {base.get()});
    // The particle system on the same object is what makes this a particle renderer. It is treated
    // like the others in the surface-map view and skipped in the debug view.
    particles->get_gameObject()->AddComponent<engine::ParticleSystem>();
    engine::GameObject* gun = engine::GameObject::Create("Gun");
    engine::MeshRenderer* hot = AddRenderer(gun, "Hot", {base.get()});
    engine::GameObject* level = engine::GameObject::Create("Level");
    engine::MeshRenderer* ground = AddRenderer(level, "", {base.get()});
    manager->ApplyEffect(actor, &object, false);
    manager->ApplyEffect(sparks, &object, false);
    manager->ApplyEffect(gun, &excluded, false);
    manager->ApplyEffect(level, &scene, true);
    // Reads one slot of a renderer, since the two slots of the body take different shaders. A slot
    // that does not exist throws instead of reading past the end.
    const auto shaderOf = [](const engine::Renderer* renderer, std::size_t slot) {
        return renderer->get_sharedMaterials().at(slot)->get_shader()->get_name();
    };

    manager->EnableSurfaceMap();
    EXPECT_EQ(shaderOf(body, 0), "Test/SurfaceMap");
    EXPECT_EQ(shaderOf(body, 1), "Test/SurfaceMapAlt") << "a decal shader takes the alternative";
    EXPECT_EQ(shaderOf(particles, 0), "Test/SurfaceMap");
    EXPECT_EQ(shaderOf(hot, 0), "Test/SurfaceMap") << "no tag test in the surface-map view";
    EXPECT_EQ(ground->get_sharedMaterial(), base.get()) << "scene renderers keep their look";

    manager->EnableDebugShader();
    EXPECT_EQ(shaderOf(body, 0), "Test/Debug");
    // The debug view writes the attribute debugParam into the same shader value that the thermal
    // view fills from objectParamC.
    EXPECT_FLOAT_EQ(body->get_sharedMaterials().at(0)->GetFloat(ViewEffectsManager::kParamC), 2.0f);
    EXPECT_EQ(shaderOf(particles, 0), "Test/SurfaceMap") << "particle renderers keep what they showed";
    EXPECT_EQ(shaderOf(hot, 0), "Test/SurfaceMap") << "unaffected renderers keep what they showed";
    EXPECT_EQ(ground->get_sharedMaterial(), base.get());

    // Restores each slot to its own base material, also on renderers that still showed the surface
    // map under the debug view.
    manager->ClearEffect(true);
    EXPECT_EQ(manager->get_StopSounds(), 0) << "only the thermal view has an off sound";
    EXPECT_EQ(shaderOf(body, 0), "Diffuse");
    EXPECT_EQ(shaderOf(body, 1), "Level/Decal");
    EXPECT_EQ(shaderOf(hot, 0), "Diffuse");
}

TEST_F(ViewEffectsManagerTest, TheFadeTableLoadsFromTheContentOnceTheContentLoaderIsReady) {
    TempAssets assets;
    assets.Write("Resources/Effects/FadeShaderTable.prefab.json",
                 R"({"objects": [{"id": 1, "name": "Table", "components": [{"id": 2, "type": "FadeShaderTable",)"
                 R"( "fields": {"entries": [{"shaderName": "Diffuse", "fadeShaderName": "Test/Fade"}]}}]}]})");
    // The loader keeps its state in statics, so both resets come first: a loader left ready by
    // earlier code would let the table load before the check that expects none.
    game::ContentLoader::Reset();
    game::ContentLoader::ResetLoadingMode();
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    Step(3);
    EXPECT_EQ(manager->get_FadeTable(), nullptr) << "nothing loads before the content loader is ready";
    // The manager keeps waiting and asks again in later frames, so one frame after the loader
    // becomes ready the table is there. It then hangs below the manager's own transform.
    game::ContentLoader::SetInitialized(true);
    Step();
    game::FadeShaderTable* table = manager->get_FadeTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->get_transform()->get_parent(), manager->get_transform());
    ASSERT_EQ(table->get_Entries().size(), 1u);
    EXPECT_EQ(table->FindEntry("Diffuse")->fadeShaderName, "Test/Fade");
    // With the table the fade-out runs.
    Attributes attributes;
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::MeshRenderer* renderer = AddRenderer(root, "", {base.get()});
    manager->ApplyEffect(root, &attributes, true);
    manager->StartFadeOut(1.0f);
    EXPECT_EQ(manager->GetMode(), ViewEffectsManager::kFadeOut);
    EXPECT_EQ(renderer->get_sharedMaterial()->get_shader(), engine::Shader::Find("Test/Fade"));
    // Puts the static loader back for the tests that follow.
    game::ContentLoader::Reset();
    game::ContentLoader::ResetLoadingMode();
}

// A bundle entry whose download the test completes by hand.
class FetchedBundle : public game::BundleEntry {
public:
    // Only keeps the callback and counts the call, so the fetch stays open until the test ends it.
    // This makes the time between request and arrival visible, in which the manager must have no
    // table.
    void Download(CompletedCallback onCompleted, StartedCallback, int, bool) override {
        ++fetches;
        completed = std::move(onCompleted);
    }
    // Needs an earlier Download, which supplies the callback. The file has to be at the local path
    // before this is called, because the receiver loads from it within the call and no frame
    // passes.
    void CompleteFetch() {
        game::ContentRequest request(get_Name(), "", game::ContentRequestKind::Download, get_LocalPath(), 0, 0);
        request.set_Status(game::ContentRequestStatus::Ok);
        completed(*this, request);
    }
    CompletedCallback completed;
    int fetches = 0;
};

std::string FadeTableJson(const std::string& fadeShader) {
    // The name goes into the JSON as it is, so it must not contain quotes or backslashes.
    return R"({"objects": [{"id": 1, "name": "Table", "components": [{"id": 2, "type": "FadeShaderTable",)"
           R"( "fields": {"entries": [{"shaderName": "Diffuse", "fadeShaderName": ")" +
           fadeShader + R"("}]}}]}]})";
}

// In asset-bundle mode the table comes from the catalogue's bundle that holds it, fetched first
// when the device lacks it; the built-in copy is not used, not even when no bundle holds the table.
TEST_F(ViewEffectsManagerTest, InBundleModeTheFadeTableComesFromItsBundleFetchedWhenMissing) {
    struct Case {
        const char* name;
        bool cached;
        int fetches;
        bool listed;
    };
    const Case cases[] = {
        {"already on the device", true, 0, true}, {"fetched first", false, 1, true}, {"no bundle holds it", true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the static state from a destructor, so it also happens when an ASSERT leaves the
        // test early or the loop continues. It is declared before the other locals of the pass and
        // therefore runs after they are gone.
        struct Restore {
            ~Restore() {
                engine::AssetBundle::UnloadAllAssetBundles(true);
                game::ContentLoader::Reset();
                game::ContentLoader::ResetLoadingMode();
            }
        } restore;
        TempAssets assets;
        // The built-in copy names another fade shader than the bundle's table. The name found at
        // the end thus tells which of the two was loaded.
        assets.Write("Resources/Effects/FadeShaderTable.prefab.json", FadeTableJson("Test/Fade"));
        engine::Shader::Register("Shader \"Test/BundleFade\" { }");
        game::ContentLoader::Reset();
        game::ContentLoader::ResetLoadingMode();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
        auto catalog = std::make_shared<game::ContentCatalog>();
        auto bundle = std::make_shared<FetchedBundle>();
        bundle->set_Kind(game::ContentKind::Bundle);
        bundle->set_Name("effects");
        bundle->set_AssetName("effects");
        const std::string path = assets.get_path() + "/effects.bundle";
        bundle->set_LocalPath(path);
        // The catalogue decides which bundle holds the table. In the last case the bundle file
        // does contain it but is listed with another path, so it must not be found.
        catalog->RegisterBundle(bundle, {c.listed ? ViewEffectsManager::kFadeTablePath : "Effects/Other"});
        game::ContentLoader::set_Catalog(catalog);
        // Kept as a function because the moment differs: before the manager starts when the bundle
        // is already on the device, and only after the request when it has to be fetched.
        const auto writeBundle = [&] {
            engine::AssetBundleWriter::Write(
                path, {{ViewEffectsManager::kFadeTablePath, "engine.GameObject", FadeTableJson("Test/BundleFade")}},
                false);
        };
        if (c.cached) writeBundle();

        auto* effects = engine::GameObject::Create("BundleEffects")->AddComponent<ViewEffectsManager>();
        // Comes after the catalogue is set and the manager exists, so the first frame below
        // already finds everything it needs to ask for the table.
        game::ContentLoader::SetInitialized(true);
        Step();
        EXPECT_EQ(bundle->fetches, c.fetches);
        if (!c.listed) {
            // Gives a late load two more frames to show up before the test concludes that there is
            // none, although the built-in copy exists.
            Step(2);
            EXPECT_EQ(effects->get_FadeTable(), nullptr) << "no table without its content entry";
            engine::Object::Destroy(effects->get_gameObject());
            Step();
            continue;
        }
        if (!c.cached) {
            EXPECT_EQ(effects->get_FadeTable(), nullptr) << "nothing until the bundle is there";
            writeBundle();
            bundle->CompleteFetch();
        }
        game::FadeShaderTable* table = effects->get_FadeTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->get_transform()->get_parent(), effects->get_transform());
        ASSERT_NE(table->FindEntry("Diffuse"), nullptr);
        EXPECT_EQ(table->FindEntry("Diffuse")->fadeShaderName, "Test/BundleFade") << "the bundle's table, not the built-in one";
        // The count is back at 0 although the table is in use: the loaded object lives on without
        // a hold on its bundle. A count that stayed up would keep the bundle in use for good.
        EXPECT_EQ(game::ContentEntry::GetUseCount(bundle->get_AssetName()), 0)
            << "the table's load lets go of the bundle again";
        engine::Object::Destroy(effects->get_gameObject());
        Step();
    }
}

TEST_F(ViewEffectsManagerTest, ANullTargetOrAttributesIsALoggedErrorAndRegistersNothing) {
    Attributes attributes;
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::MeshRenderer* renderer = AddRenderer(root, "", {base.get()});
    EXPECT_TRUE(manager->ApplyEffect(nullptr, &attributes, true).empty());
    EXPECT_TRUE(manager->ApplyEffect(root, nullptr, true).empty());
    // One error for each of the two refused calls. The empty results alone would not show that
    // nothing was registered, so the thermal view is switched on afterwards and must leave the
    // renderer alone.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    manager->EnableThermal(false);
    EXPECT_EQ(renderer->get_sharedMaterial(), base.get());
}

// With a cache at /tmp/app and a folder named Fx, the call empties /tmp/app/Fx and leaves
// /tmp/appFx and /tmp/app/Other as they are. The folder itself stays, so later writes into it need
// not create it again.
TEST_F(ViewEffectsManagerTest, ClearingTheTemporaryCacheEmptiesItsFolderAndNothingBeside) {
    namespace fs = std::filesystem;
    const fs::path cache = engine::Application::get_temporaryCachePath();
    const fs::path folder = cache / ViewEffectsManager::kTemporaryCacheFolder;
    // What plain concatenation of the two names would reach instead.
    const fs::path sibling = cache.string() + ViewEffectsManager::kTemporaryCacheFolder;
    const fs::path kept = cache / "Other";
    // A nested folder is included so that a clearing which only removes plain files at the top
    // would fail.
    for (const fs::path& path : {folder / "sub" / "deep", sibling, kept}) fs::create_directories(path);
    for (const fs::path& file : {folder / "a.tmp", folder / "sub" / "deep" / "b.tmp", sibling / "c.tmp", kept / "d.tmp"})
        std::ofstream(file) << "x";
    ViewEffectsManager::ClearTemporaryCache();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::exists(sibling / "c.tmp"));
    EXPECT_TRUE(fs::exists(kept / "d.tmp"));
}

TEST_F(ViewEffectsManagerTest, TheDebugSwitchesStopParticlesShowTheDebugShaderAndClearTheCache) {
    const auto option = [](const std::string& name) -> game::DebugOptionBool* {
        game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
        // Searches the default page by name. The cast gives null for an option of another type, so
        // the assertions below catch a missing option as well as one that is no longer a switch.
        for (int at = 0; at < page.get_Count(); ++at)
            if (page.GetOption(at).get_Name() == name) return dynamic_cast<game::DebugOptionBool*>(&page.GetOption(at));
        return nullptr;
    };
    auto* particlesOff = option("View effects: particles off");
    auto* debugView = option("View effects: debug shader view");
    auto* clearCache = option("View effects: clear temporary cache");
    ASSERT_NE(particlesOff, nullptr);
    ASSERT_NE(debugView, nullptr);
    ASSERT_NE(clearCache, nullptr);

    // Only emitting systems are stopped, and only those are started again.
    auto* smoke = engine::GameObject::Create("Smoke")->AddComponent<engine::ParticleSystem>();
    auto* idle = engine::GameObject::Create("Idle")->AddComponent<engine::ParticleSystem>();
    idle->set_enableEmission(false);
    particlesOff->SetValue(true, true);
    EXPECT_FALSE(smoke->get_enableEmission());
    // Created while particles are off and emitting by default. Switching back on must not disturb
    // it, just as it must not start the idle system, which was off from the beginning.
    auto* later = engine::GameObject::Create("Later")->AddComponent<engine::ParticleSystem>();
    particlesOff->SetValue(false, true);
    EXPECT_TRUE(smoke->get_enableEmission());
    EXPECT_FALSE(idle->get_enableEmission());
    EXPECT_TRUE(later->get_enableEmission());

    // The switch drives the manager's mode in both directions: on selects the debug view, off
    // clears it again.
    debugView->SetValue(true, true);
    EXPECT_EQ(manager->GetMode(), ViewEffectsManager::kDebugShader);
    debugView->SetValue(false, true);
    EXPECT_EQ(manager->GetMode(), ViewEffectsManager::kNone);

    namespace fs = std::filesystem;
    const fs::path folder = fs::path(engine::Application::get_temporaryCachePath()) / ViewEffectsManager::kTemporaryCacheFolder;
    fs::create_directories(folder);
    std::ofstream(folder / "a.tmp") << "x";
    clearCache->Toggle();
    EXPECT_FALSE(fs::exists(folder / "a.tmp"));
    clearCache->SetValue(true, false);
}

TEST_F(ViewEffectsManagerTest, TheMipBiasSharpensOrSoftensTheTexturesOfActiveRenderersUnderTheRoot) {
    engine::Texture2D main(4, 4), detail(4, 4), bump(4, 4), elsewhere(4, 4), hidden(4, 4);
    engine::Material dressed(engine::Shader::Find("Diffuse"));
    dressed.set_mainTexture(&main);
    dressed.SetTexture(ViewEffectsManager::kMipBiasTextures[0], &detail);
    dressed.SetTexture(ViewEffectsManager::kMipBiasTextures[1], &bump);
    // A texture under a name that is not in the list, to show that the bias reaches the main
    // texture and the listed slots only.
    dressed.SetTexture("_Unlisted", &elsewhere);
    engine::Material hiddenMaterial(engine::Shader::Find("Diffuse"));
    hiddenMaterial.set_mainTexture(&hidden);
    engine::GameObject* root = engine::GameObject::Create("Scene");
    // The empty second slot has to be skipped without ending the walk.
    AddRenderer(root, "", {&dressed, nullptr});
    AddRenderer(root, "", {&hiddenMaterial})->get_gameObject()->SetActive(false);

    const struct {
        bool sharper;
        float bias;
    } cases[] = {{true, -0.5f}, {false, 1.0f}};
    // A negative bias picks larger mip levels and looks sharper, a positive one softer. The second
    // pass also shows that the value is set and not added: from -0.5 a sum would give 0.5, not 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sharper);
        ViewEffectsManager::SetMipBias(root, c.sharper);
        for (const engine::Texture* texture : {&main, &detail, &bump}) EXPECT_FLOAT_EQ(texture->get_mipMapBias(), c.bias);
        EXPECT_FLOAT_EQ(elsewhere.get_mipMapBias(), 0.0f);
        EXPECT_FLOAT_EQ(hidden.get_mipMapBias(), 0.0f) << "inactive renderers are left alone";
    }
    // A null root does nothing, so the texture keeps the 1 from the last pass although the sharper
    // value is asked for.
    ViewEffectsManager::SetMipBias(nullptr, true);
    EXPECT_FLOAT_EQ(main.get_mipMapBias(), 1.0f);
}

}  // namespace
