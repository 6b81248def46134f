/*
 * Keeps a skinned hand model whose bones follow those of a gun object. Start obtains the model,
 * parents it under this object and leaves it inactive with its renderer off. BindTo turns both on
 * for a source and swaps the source's transforms into the renderer, either at once or, for a
 * pending source, on the next Update. The texture, the model and the source may arrive in
 * different orders, so the methods check the stored references for null before using them.
 */
#include "weapons/WeaponModel.h"

#include <vector>

#include "core/DebugAssert.h"
#include "core/TransformUtils.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "presentation/ViewEffectsManager.h"
#include "services/SceneObjectUtils.h"
#include "weapons/RangedWeapon.h"

namespace game {

const bool WeaponModel::registered = [] {
    engine::TypeRegistry::Register<WeaponModel, engine::MonoBehaviour>("WeaponModel").Field("prefab",
                                                                                              &WeaponModel::prefab);
    return true;
}();

void WeaponModel::LoadModel(engine::GameObject* prefab, const std::string& path, engine::GameObject*& model,
                            engine::SkinnedMeshRenderer*& renderer) {
    // A given prefab is not instantiated, so the renaming here and the parenting and deactivation
    // in Start act on that very object.
    model = prefab;
    renderer = nullptr;
    if (model == nullptr)
        if (engine::Object* asset = engine::Resources::Load(path))
            model = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(asset));
    DebugAssert::Assert(model != nullptr, "The hand model loads");
    if (model == nullptr) return;
    model->set_name(kModelName);
    renderer = model->GetComponent<engine::SkinnedMeshRenderer>();
    if (renderer == nullptr) renderer = model->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    DebugAssert::Assert(renderer != nullptr, "The hand model has a skinned renderer");
    // The bones belong to another object and can carry the mesh away from its stored bounds;
    // without this the renderer could be culled while its mesh is in view.
    if (renderer != nullptr) renderer->set_updateWhenOffscreen(true);
}

void WeaponModel::Start() {
    engine::GameObject* loaded = nullptr;
    engine::SkinnedMeshRenderer* skinned = nullptr;
    LoadModel(prefab.get(), kDefaultModelPath, loaded, skinned);
    model = loaded;
    renderer = skinned;
    ApplySkin();
    ApplyViewEffect(loaded);
    if (loaded != nullptr) {
        engine::Transform* transform = loaded->get_transform();
        transform->SetParent(get_transform(), false);
        transform->set_localPosition(engine::Vector3::zero);
        transform->set_localRotation(engine::Quaternion::identity);
    }
    // Raised first because SetVisible returns early on an unchanged value: with the default false,
    // the renderer would stay enabled.
    visible = true;
    SetVisible(false);
    SceneObjectUtils::SetLayerRecursively(get_gameObject(), RangedWeapon::kWeaponLayer);
    if (loaded != nullptr) loaded->SetActive(false);
}

void WeaponModel::ApplyViewEffect(engine::GameObject* object) {
    ViewEffectsManager::ApplyObjectEffect(object, kViewEffectParamA, kViewEffectParamB, nullptr);
}

void WeaponModel::Update() {
    // Null means that nothing is waiting, so a pending null never hides the model; that takes a
    // direct BindTo(nullptr).
    if (pendingBoneSource.get() != nullptr) BindTo(pendingBoneSource.get());
}

void WeaponModel::SetVisible(bool value) {
    if (value == visible) return;
    visible = value;
    if (renderer.get() != nullptr) renderer->set_enabled(value);
}

void WeaponModel::BindTo(engine::GameObject* source) {
    // Binding the current source again does not look the bones up anew; it just drops the pending
    // source.
    if (source != boneSource.get()) {
        boneSource = source;
        const bool bound = source != nullptr;
        if (model.get() != nullptr) model->SetActive(bound);
        if (renderer.get() != nullptr) renderer->set_enabled(bound);
        // Written directly to keep the flag in step with the renderer, since SetVisible compares
        // against it.
        visible = bound;
        if (bound && renderer.get() != nullptr) (void)RebindBones(renderer.get());
    }
    pendingBoneSource = nullptr;
}

bool WeaponModel::RebindBones(engine::SkinnedMeshRenderer* target) const {
    if (target == nullptr || boneSource.get() == nullptr) return false;
    const std::vector<engine::Ref<engine::Transform>>& bones = target->get_bones();
    std::vector<engine::Ref<engine::Transform>> found;
    for (const engine::Ref<engine::Transform>& bone : bones) {
        // A null bone is skipped but still counts in bones.size(): 30 bones with one null give at
        // most 29 matches, so the method returns false.
        if (bone.get() == nullptr) continue;
        if (engine::GameObject* match = TransformUtils::FindByName(boneSource, bone->get_gameObject()->get_name()))
            found.emplace_back(match->get_transform());
    }
    if (found.empty() || found.size() != bones.size()) return false;
    target->set_bones(std::move(found));
    return true;
}

void WeaponModel::SetTexture(engine::Texture* texture) {
    skin = texture;
    skinSet = true;
    ApplySkin();
}

void WeaponModel::ApplySkin() {
    // skinSet tells a texture never set from one set to null; the latter is still applied and
    // clears the material's texture.
    if (!skinSet || renderer.get() == nullptr) return;
    if (engine::Material* material = renderer->get_sharedMaterial()) material->set_mainTexture(skin.get());
}

}  // namespace game
