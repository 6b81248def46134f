/*
 * Drives a shadow projector through simulated frames and checks what it leaves behind: a hidden
 * caster camera, a shadow texture, and the shader globals and keywords that receivers read.
 * MakeProjector puts the light, an optional box fitter and the projector on one object, and Step
 * then runs the frames in which the projector starts, makes its texture and aims its camera.
 * Device abilities, keywords and globals are process-wide, so a test sets them before the call
 * that reads them and TearDown puts them back. The last two tests go through a view effects
 * manager, which adds actors, or clones standing in for them, to a caster set.
 */
#include "presentation/ShadowProjector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "engine/GL.h"
#include "engine/GameObject.h"
#include "engine/HideFlags.h"
#include "engine/Light.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobalMatrices.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "presentation/ShadowFitters.h"
#include "actors/AnimalActor.h"
#include "engine/ScriptableObject.h"
#include "engine/iPhone.h"
#include "gamedata/AnimalDefinition.h"
#include "missions/ShadowViewCameraHook.h"
#include "presentation/DeviceQuality.h"
#include "presentation/TargetViewCamera.h"
#include "presentation/ViewEffectsManager.h"

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Shader;
using engine::Vector3;
using game::ShadowProjector;

// Compares channel by channel with a small tolerance, because published colours are products of a
// colour and a strength.
void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// The one enabled keyword of a list, or "" when none or several are.
std::string EnabledKeyword(const char* const* keywords, int count) {
    std::string found;
    for (int at = 0; at < count; ++at) {
        if (!Shader::IsKeywordEnabled(keywords[at])) continue;
        // A second enabled keyword ends the search with a marker text, so a comparison with any
        // one keyword fails instead of passing on the first match.
        if (!found.empty()) return "<several>";
        found = keywords[at];
    }
    return found;
}
// The list is passed as a bare pointer, so its length is given by hand here and below. It must
// stay in step with the keyword arrays, or an enabled keyword past the count goes unnoticed.
std::string FormatKeyword() { return EnabledKeyword(ShadowProjector::kFormatKeywords, 4); }
std::string FitKeyword() { return EnabledKeyword(ShadowProjector::kFitKeywords, 2); }

// A directional light with a box fitter around a target object and a shadow
// projector, and a main camera.
class ShadowProjectorTest : public EngineFixture {
protected:
    // Leaves the light object without a Light component; MakeProjector or the test itself adds
    // what it needs, so that the light type and the fitter can vary.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* view = engine::GameObject::Create("Main");
        // The tag is what makes this the main camera, which a view fit falls back on when the
        // projector has no view camera of its own.
        view->set_tag("MainCamera");
        mainCamera = view->AddComponent<engine::Camera>();
        mainCamera->get_transform()->set_position(Vector3(0, 2, -20));
        target = engine::GameObject::Create("Target")->get_transform();
        light = engine::GameObject::Create("Sun");
        // Straight above the origin and aimed at it, so the light shines down on the target's
        // starting place.
        light->get_transform()->set_position(Vector3(0, 30, 0));
        light->get_transform()->LookAt(Vector3::zero);
    }
    // The base teardown runs first, so whatever the scene's objects publish on their way out is
    // cleared as well. The rest is static state that would otherwise leak into the next test:
    // globals, keywords, device abilities, recorded GL calls and the device generation.
    void TearDown() override {
        EngineFixture::TearDown();
        Shader::ClearGlobals();
        Shader::ResetKeywords();
        engine::SystemInfo::Reset();
        engine::GL::Reset();
        engine::iPhone::Reset();
    }
    // Adds components to the current light object, so call it once per light; a second call would
    // stack another set on the same object. The projector goes on last, when its light and fitter
    // are already there to be found. Without a fitter, withTarget has no effect.
    ShadowProjector* MakeProjector(engine::LightType type = engine::LightType::Directional, bool withFitter = true,
                                   bool withTarget = true) {
        light->AddComponent<engine::Light>()->set_type(type);
        if (withFitter) light->AddComponent<game::ShadowBoxFitter>()->SetTarget(withTarget ? target : nullptr);
        return light->AddComponent<ShadowProjector>();
    }

    // The scene owns these objects, so the fixture holds plain pointers and deletes nothing.
    engine::Camera* mainCamera = nullptr;
    engine::Transform* target = nullptr;
    engine::GameObject* light = nullptr;
};

TEST_F(ShadowProjectorTest, StartMakesAHiddenOrthographicCasterCameraAndPublishesBiasColourAndFit) {
    ShadowProjector* projector = MakeProjector();
    // Set before the first frame, so the camera made at start must already carry the mask: 1 << 9
    // is layer 9 alone.
    projector->SetCasterLayers(1 << 9);
    Step();
    ASSERT_TRUE(projector->get_enabled());
    engine::Camera* camera = projector->get_ProjectorCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->get_gameObject()->get_hideFlags(), engine::HideFlags::HideAndDontSave);
    EXPECT_TRUE(camera->get_orthographic());
    EXPECT_FLOAT_EQ(camera->get_aspect(), 1.0f);
    EXPECT_EQ(camera->get_cullingMask(), 1 << 9);
    // Cameras draw in rising order of depth, so a low value puts the shadow pass ahead of views
    // that sample its texture.
    EXPECT_FLOAT_EQ(camera->get_depth(), -10.0f);
    // The camera itself clears nothing because the projector clears the texture on its own, as the
    // test of each frame's work checks.
    EXPECT_EQ(camera->get_clearFlags(), engine::CameraClearFlags::Nothing);
    EXPECT_EQ(camera->get_replacementTag(), ShadowProjector::kReplacementTag);
    // Index 1 is the bounds fit, the default; SetFitMode(0) selects the view fit and index 0.
    EXPECT_EQ(FitKeyword(), ShadowProjector::kFitKeywords[1]);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(ShadowProjector::kBiasGlobal), 0.01f);
    // Alpha is one minus the strength, so an alpha of 0 means that the default strength is 1.
    ExpectColorNear(Shader::GetGlobalColor(ShadowProjector::kColorGlobal), Color(0, 0, 0, 0));
    // The device keeps OpenGL's depth range: x, y and z all map from -1..1 onto 0..1.
    const Matrix4x4& bias = ShadowProjector::get_TextureBiasMatrix();
    // Scale 0.5 followed by offset 0.5 takes -1 to 0, 0 to 0.5 and 1 to 1; m23 is the offset for
    // z.
    EXPECT_FLOAT_EQ(bias.m00, 0.5f);
    EXPECT_FLOAT_EQ(bias.m22, 0.5f);
    EXPECT_FLOAT_EQ(bias.m23, 0.5f);
    EXPECT_FLOAT_EQ(bias.m33, 1.0f);
}

TEST_F(ShadowProjectorTest, WithoutADirectionalLightOrAnAttachableFitterTheProjectorSwitchesItselfOff) {
    // Each row breaks one precondition and keeps the others, so a projector left enabled points to
    // the check that failed.
    const struct {
        const char* name;
        engine::LightType type;
        bool fitter;
        bool target;
    } cases[] = {{"point light", engine::LightType::Point, true, true},
                 {"spot light", engine::LightType::Spot, true, true},
                 {"no fitter", engine::LightType::Directional, false, true},
                 {"fitter without a target", engine::LightType::Directional, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh light per round keeps the components of the earlier case off the object under
        // test.
        light = engine::GameObject::Create("Sun");
        ShadowProjector* projector = MakeProjector(c.type, c.fitter, c.target);
        Step(2);
        EXPECT_FALSE(projector->get_enabled());
        EXPECT_EQ(projector->get_ShadowTexture(), nullptr);
    }
}

TEST_F(ShadowProjectorTest, EachFrameClearsTheTextureAndPublishesTheWorldToShadowTextureMatrix) {
    ShadowProjector* projector = MakeProjector();
    // Recording has to be on before the frames run, or the clear looked for below would not be in
    // the list.
    engine::GL::SetRecording(true);
    Step(2);
    engine::RenderTexture* texture = projector->get_ShadowTexture();
    ASSERT_NE(texture, nullptr);
    // 512 is the default size, as no setting has been applied yet.
    EXPECT_EQ(texture->get_width(), 512);
    EXPECT_EQ(texture->get_format(), engine::RenderTextureFormat::R8);
    EXPECT_EQ(texture->get_filterMode(), engine::FilterMode::Bilinear);
    EXPECT_EQ(texture->get_wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(FormatKeyword(), ShadowProjector::kFormatKeywords[1]);
    engine::Camera* camera = projector->get_ProjectorCamera();
    EXPECT_EQ(camera->get_targetTexture(), texture);
    EXPECT_EQ(Shader::GetGlobalTexture(ShadowProjector::kTextureGlobal), texture);
    const engine::Rect pixels = camera->get_pixelRect();
    // The camera draws inside a border one texel wide: it starts at 1 and spans 512 - 2 = 510.
    // With clamped wrapping, lookups beyond the edge repeat the border, which holds the clear
    // colour and not a stretched caster.
    EXPECT_FLOAT_EQ(pixels.x, 1.0f);
    EXPECT_FLOAT_EQ(pixels.width, 510.0f);
    EXPECT_EQ(engine::RenderTexture::get_active(), texture);
    // The viewport is the full 512 and not the camera's 510, so that the clear reaches the border
    // too.
    EXPECT_FLOAT_EQ(engine::GL::get_viewport().width, 512.0f);
    // Looks for at least one matching clear, however many are recorded. The size test comes first
    // so that a shorter record is not read past its end.
    bool whiteClear = false;
    for (const auto& call : engine::GL::GetRecorded())
        if (call.name == "Clear" && call.values.size() >= 6 && call.values[2] == 1.0f && call.values[5] == 1.0f)
            whiteClear = true;
    EXPECT_TRUE(whiteClear);
    // The fitter aimed the camera at the target's box; the matrix maps the box centre onto the texture centre.
    const Matrix4x4 matrix = engine::ShaderGlobalMatrices::GetGlobalMatrix(ShadowProjector::kMatrixGlobal);
    // Read from right to left: world to camera, camera to clip space, then clip space to texture
    // coordinates. Another order would give a different matrix.
    const Matrix4x4 expected = ShadowProjector::get_TextureBiasMatrix() * camera->get_projectionMatrix() *
                               camera->get_worldToCameraMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], expected[i], 1e-5f) << i;
    // The target stands at the origin, so the centre of its box lands on clip 0, and 0 * 0.5 + 0.5
    // = 0.5.
    const Vector3 centre = matrix.MultiplyPoint(Vector3::zero);
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
}

TEST_F(ShadowProjectorTest, SettingsRecreateTheTextureOnlyWhenTheyChange) {
    ShadowProjector* projector = MakeProjector();
    Step();
    engine::RenderTexture* first = projector->get_ShadowTexture();
    ASSERT_NE(first, nullptr);
    // Nothing is applied at start, so the first setting always acts.
    projector->SetTextureSize(512);
    // The setter only drops the old texture; the next frame makes the new one. Code that holds the
    // pointer must fetch it again after a change.
    EXPECT_EQ(projector->get_ShadowTexture(), nullptr) << "the first apply makes the texture again";
    Step();
    first = projector->get_ShadowTexture();
    ASSERT_NE(first, nullptr);
    projector->SetTextureSize(512);
    EXPECT_EQ(projector->get_ShadowTexture(), first) << "the same size keeps the texture";
    projector->SetTextureSize(256);
    EXPECT_EQ(projector->get_ShadowTexture(), nullptr);
    // While there is no texture the keyword falls back to index 0, so a format keyword never
    // outlives the texture it describes.
    EXPECT_EQ(FormatKeyword(), ShadowProjector::kFormatKeywords[0]);
    Step();
    ASSERT_NE(projector->get_ShadowTexture(), nullptr);
    EXPECT_EQ(projector->get_ShadowTexture()->get_width(), 256);

    // Depth mode on a device with depth textures, then on one without.
    projector->SetTextureMode(0);
    Step();
    EXPECT_EQ(projector->get_ShadowTexture()->get_format(), engine::RenderTextureFormat::Depth);
    // Depth values are read unfiltered, since a blend of two neighbouring depths belongs to
    // neither surface.
    EXPECT_EQ(projector->get_ShadowTexture()->get_filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(FormatKeyword(), ShadowProjector::kFormatKeywords[3]);
    EXPECT_EQ(ShadowProjector::GetReplacementShaderName(0), ShadowProjector::kDepthShaderName);
    engine::SystemInfoSettings noDepth;
    noDepth.supportsDepthRenderTextures = false;
    engine::SystemInfo::Configure(noDepth);
    EXPECT_EQ(ShadowProjector::GetReplacementShaderName(0), ShadowProjector::kDepthFallbackShaderName);
    // An unchanged setting keeps the texture, so the mode goes to 1 and back to 0 to have the
    // format chosen again under the new device abilities.
    projector->SetTextureMode(1);
    projector->SetTextureMode(0);
    Step();
    EXPECT_EQ(projector->get_ShadowTexture()->get_format(), engine::RenderTextureFormat::ARGB32);
    EXPECT_EQ(FormatKeyword(), ShadowProjector::kFormatKeywords[2]);

    // Strength scales the colour and leaves the rest as alpha.
    const struct {
        // The third row shows the rule: (1, 0.5, 0) times 0.5 gives (0.5, 0.25, 0), and alpha is 1
        // - 0.5 = 0.5. The colour's own alpha of 0.2 plays no part.
        Color color;
        float strength;
        Color published;
    } colours[] = {{Color(0, 0, 0, 1), 0.0f, Color(0, 0, 0, 1)},
                   {Color(0, 0, 0, 1), 1.0f, Color(0, 0, 0, 0)},
                   {Color(1, 0.5f, 0, 0.2f), 0.5f, Color(0.5f, 0.25f, 0, 0.5f)}};
    for (const auto& c : colours) {
        // Both setters take effect at once: the global is read without a frame in between.
        projector->SetShadowColor(c.color);
        projector->SetStrength(c.strength);
        ExpectColorNear(Shader::GetGlobalColor(ShadowProjector::kColorGlobal), c.published);
    }
}

TEST_F(ShadowProjectorTest, TheColourTextureHasOneChannelWhereTheDeviceRendersOne) {
    struct Case {
        bool singleChannel;
        engine::RenderTextureFormat format;
    };
    for (const Case c : {Case{true, engine::RenderTextureFormat::R8}, Case{false, engine::RenderTextureFormat::Default}}) {
        SCOPED_TRACE(c.singleChannel ? "single channel" : "no single channel");
        engine::SystemInfoSettings device;
        device.supportsSingleChannelRenderTextures = c.singleChannel;
        engine::SystemInfo::Configure(device);
        // The caller owns the texture that is returned, hence the unique_ptr. No projector
        // component is involved, so the format keyword checked below is set by the creating call
        // itself.
        const std::unique_ptr<engine::RenderTexture> texture(ShadowProjector::CreateShadowTexture(1, 64, "Shadow"));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->get_format(), c.format);
        EXPECT_EQ(texture->get_filterMode(), engine::FilterMode::Bilinear);
        EXPECT_EQ(FormatKeyword(), ShadowProjector::kFormatKeywords[1]);
    }
}

TEST_F(ShadowProjectorTest, AViewFitFollowsTheGivenCameraOrElseTheMainOne) {
    ShadowProjector* projector = MakeProjector();
    // Moves the target off the origin but keeps it ahead of the main camera, which looks along +z
    // from z = -20. A box outside the view would fall back to the bounds fit and hide which camera
    // was used.
    target->set_position(Vector3(0, 0, 5));
    projector->SetFitMode(0);
    Step();
    EXPECT_EQ(FitKeyword(), ShadowProjector::kFitKeywords[0]);
    // A scratch camera that receives the expected fit. It is disabled because only its matrices
    // are wanted, not its picture.
    engine::Camera* expected = engine::GameObject::Create("Expected")->AddComponent<engine::Camera>();
    expected->set_enabled(false);
    const auto* fitter = light->GetComponent<game::ShadowBoxFitter>();
    const auto fittedBy = [&](engine::Camera* viewer) {
        // FitToView may clip the bounds it is given, so it works on a copy and the fitter's own
        // box stays as it was.
        game::ShadowBounds bounds = fitter->get_Bounds();
        game::ShadowProjectionMath::FitToView(viewer, light->get_transform(), expected, bounds);
        // Compares the product of both matrices, which is what decides where a caster lands in the
        // map.
        return expected->get_projectionMatrix() * expected->get_worldToCameraMatrix();
    };
    const auto shown = [&] {
        engine::Camera* camera = projector->get_ProjectorCamera();
        return camera->get_projectionMatrix() * camera->get_worldToCameraMatrix();
    };
    Matrix4x4 want = fittedBy(mainCamera);
    Matrix4x4 got = shown();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "main camera, element " << i;

    engine::Camera* other = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
    // Looks at the same target from the side, so its fit differs from the main camera's and a
    // projector that ignored SetViewCamera would fail.
    other->get_transform()->set_position(Vector3(15, 5, 5));
    other->get_transform()->LookAt(Vector3(0, 0, 5));
    // A disabled camera still serves as the view to fit to; only its drawing is off.
    other->set_enabled(false);
    projector->SetViewCamera(other);
    Step();
    want = fittedBy(other);
    got = shown();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "view camera, element " << i;

    // Once the view camera is gone the shadow map follows the main camera again
    // rather than staying where the gone camera left it.
    engine::Object::DestroyImmediate(other->get_gameObject());
    // The switch back happens during a frame, with no call to tell the projector that its camera
    // has gone.
    Step();
    want = fittedBy(mainCamera);
    got = shown();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "after the view camera went, element " << i;
}

TEST_F(ShadowProjectorTest, PauseReleasesTheTextureAndResumeMakesItAgainAndTheEndTakesTheCameraAway) {
    ShadowProjector* projector = MakeProjector();
    Step();
    ASSERT_NE(projector->get_ShadowTexture(), nullptr);
    // The pause is delivered by hand, and the texture is gone when the call returns, before
    // another frame.
    projector->OnApplicationPause(true);
    EXPECT_EQ(projector->get_ShadowTexture(), nullptr);
    EXPECT_FALSE(projector->get_IsActive());
    Step();
    EXPECT_EQ(projector->get_ShadowTexture(), nullptr) << "nothing is drawn while paused";
    projector->OnApplicationPause(false);
    Step();
    EXPECT_NE(projector->get_ShadowTexture(), nullptr);

    // A fitter that loses its target takes the projector with it.
    light->GetComponent<game::ShadowBoxFitter>()->SetTarget(nullptr);
    // Checked without a Step: clearing the target switches the projector off within the call
    // itself.
    EXPECT_FALSE(projector->get_enabled());

    // The caster camera lives on its own hidden object, not under the light, so the projector has
    // to remove it. The Ref is taken while the projector still exists and reads as null once the
    // object is destroyed.
    const engine::Ref<engine::GameObject> holder = projector->get_ProjectorCamera()->get_gameObject();
    engine::Object::DestroyImmediate(light);
    EXPECT_EQ(holder.get(), nullptr);
}

TEST_F(ShadowProjectorTest, ADeviceWithoutRenderTexturesGetsNoShadowTextureAndTheProjectorStops) {
    engine::SystemInfoSettings none;
    none.supportsRenderTextures = false;
    engine::SystemInfo::Configure(none);
    // Made after the device is configured, so that its first frame already meets the missing
    // ability.
    ShadowProjector* projector = MakeProjector();
    Step(2);
    EXPECT_EQ(projector->get_ShadowTexture(), nullptr);
    EXPECT_EQ(FormatKeyword(), ShadowProjector::kFormatKeywords[0]);
    EXPECT_FALSE(projector->get_enabled());
}

TEST_F(ShadowProjectorTest, ActorShadowsJoinTheCasterSetAndSwitchTheLevelsProjectorOnWhereTheDeviceAllowsThem) {
    light->AddComponent<engine::Light>()->set_type(engine::LightType::Directional);
    engine::Transform* casterRoot = engine::GameObject::Create("Casters")->get_transform();
    auto* casters = light->AddComponent<game::ShadowCasterSet>();
    casters->SetRoot(casterRoot);
    ShadowProjector* projector = light->AddComponent<ShadowProjector>();
    // Starts switched off, so that finding it enabled later proves that attaching an actor did it.
    projector->set_enabled(false);
    auto* effects = engine::GameObject::Create("Effects")->AddComponent<game::ViewEffectsManager>();
    effects->shadowCasterSet = casters;
    effects->shadowProjector = projector;
    engine::GameObject* deer = engine::GameObject::Create("Deer");
    auto* actor = deer->AddComponent<game::AnimalActor>();
    deer->get_transform()->set_position(Vector3(4, 0, 9));
    Step();

    // A device without projected shadows: nothing moves.
    engine::iPhoneSettings legacy;
    legacy.generation = engine::iPhoneGeneration::iPodTouch4Gen;
    engine::iPhone::Configure(legacy);
    ASSERT_FALSE(game::DeviceQuality::AllowsProjectedShadows());
    // The device check comes before everything else, so neither the actor's parent nor the
    // projector's switch may change.
    effects->AttachActorShadow(actor, true);
    EXPECT_EQ(deer->get_transform()->get_parent(), nullptr);
    EXPECT_FALSE(projector->get_enabled());
    engine::iPhone::Reset();
    ASSERT_TRUE(game::DeviceQuality::AllowsProjectedShadows());

    (void)casters->get_IsDirty();
    casters->FitToBounds();  // clears the dirty mark
    // The set must be clean at this point, or the dirty check after attaching would prove nothing.
    ASSERT_FALSE(casters->get_IsDirty());
    effects->AttachActorShadow(actor, true);
    // Joining means moving the actor under the caster root. The set then has to be marked dirty,
    // because its list of renderers was gathered before the move.
    EXPECT_EQ(deer->get_transform()->get_parent(), casterRoot);
    EXPECT_EQ(deer->get_transform()->get_position(), Vector3(4, 0, 9)) << "it stays where it stands";
    EXPECT_TRUE(projector->get_enabled());
    EXPECT_TRUE(casters->get_IsDirty());
    // Passing false undoes the join and leaves the actor at the top of the scene, where it began.
    effects->AttachActorShadow(actor, false);
    EXPECT_EQ(deer->get_transform()->get_parent(), nullptr);

    // A kind-4 actor casts no shadow.
    auto definition = engine::ScriptableObject::CreateInstance<game::AnimalDefinition>();
    definition->set_Kind(4);
    actor->set_Definition(definition.get());
    effects->AttachActorShadow(actor, true);
    // The actor was detached above, so a null parent here means that the attach call did nothing.
    EXPECT_EQ(deer->get_transform()->get_parent(), nullptr);
    actor->set_Definition(nullptr);

    // The view cameras hand the projector their camera.
    engine::GameObject* scope = engine::GameObject::Create("Scope");
    auto* scopeCamera = scope->AddComponent<engine::Camera>();
    scope->AddComponent<game::ShadowViewCameraHook>();
    // The hook hands over its camera during a frame, so the projector is asked only after this
    // step.
    Step();
    EXPECT_EQ(projector->get_ViewCamera(), scopeCamera);
    engine::GameObject* targetView = engine::GameObject::Create("TargetView");
    auto* viewCamera = targetView->AddComponent<engine::Camera>();
    targetView->AddComponent<game::TargetViewCamera>();
    // Switching off and on again gives a real change to react to. The projector's camera is
    // cleared in between, so the scope's camera cannot be mistaken for a new hand-over.
    game::TargetViewCamera::SetActive(false);
    projector->SetViewCamera(nullptr);
    game::TargetViewCamera::SetActive(true);
    EXPECT_EQ(projector->get_ViewCamera(), viewCamera);
}

TEST_F(ShadowProjectorTest, InShadowCloneModeEachActorGetsOneCloneAtItsPlaceUntilTheClonesAreRemoved) {
    engine::Transform* casterRoot = engine::GameObject::Create("Casters")->get_transform();
    auto* casters = light->AddComponent<game::ShadowCasterSet>();
    casters->SetRoot(casterRoot);
    auto* effects = engine::GameObject::Create("Effects")->AddComponent<game::ViewEffectsManager>();
    effects->shadowCasterSet = casters;
    engine::GameObject* clonePrefab = engine::GameObject::Create("ShadowBlob");
    // The prefab is inactive, so an active clone shows that attaching switched it on and did not
    // just copy the prefab's state.
    clonePrefab->SetActive(false);
    effects->shadowClonePrefab = clonePrefab;
    engine::GameObject* deer = engine::GameObject::Create("Deer");
    auto* actor = deer->AddComponent<game::AnimalActor>();
    deer->get_transform()->set_position(Vector3(4, 0, 9));
    engine::GameObject* boar = engine::GameObject::Create("Boar");
    auto* hidden = boar->AddComponent<game::AnimalActor>();
    Step();
    // A static switch that the fixture's TearDown does not touch, so the test turns it off again
    // in its last line.
    game::ViewEffectsManager::set_ShadowCloneMode(true);

    effects->AttachActorShadow(actor, true);
    engine::GameObject* clone = actor->get_ShadowClone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, clonePrefab);
    EXPECT_TRUE(clone->get_activeSelf());
    // In this mode the clone goes under the caster root in the actor's stead, at the actor's
    // position.
    EXPECT_EQ(clone->get_transform()->get_parent(), casterRoot);
    EXPECT_EQ(clone->get_transform()->get_position(), Vector3(4, 0, 9));
    EXPECT_EQ(deer->get_transform()->get_parent(), nullptr) << "the actor itself stays where it is in the scene";
    EXPECT_TRUE(casters->get_IsDirty());
    effects->AttachActorShadow(actor, true);
    EXPECT_EQ(actor->get_ShadowClone(), clone) << "an actor has one clone";

    // With false the actor still gets its clone, but an inactive one outside the caster root, so
    // it adds nothing to the set.
    effects->AttachActorShadow(hidden, false);
    ASSERT_NE(hidden->get_ShadowClone(), nullptr);
    EXPECT_FALSE(hidden->get_ShadowClone()->get_activeSelf());
    EXPECT_EQ(hidden->get_ShadowClone()->get_transform()->get_parent(), nullptr);

    // The clone follows the actor.
    deer->get_transform()->set_position(Vector3(6, 0, 2));
    // The clone catches up during the frame; moving the actor does not move it at once.
    Step();
    EXPECT_EQ(clone->get_transform()->get_position(), Vector3(6, 0, 2));

    // After the removal the plain clone pointer must not be used, so a Ref is kept to see that the
    // object is really gone.
    engine::Ref<engine::GameObject> cloneRef(clone);
    effects->RemoveActorShadowClones();
    // Gives the removal a frame to complete before the clones are looked for.
    Step();
    EXPECT_EQ(actor->get_ShadowClone(), nullptr);
    EXPECT_EQ(hidden->get_ShadowClone(), nullptr);
    EXPECT_EQ(cloneRef.get(), nullptr);
    game::ViewEffectsManager::set_ShadowCloneMode(false);
}

}  // namespace
