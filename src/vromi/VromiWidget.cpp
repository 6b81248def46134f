#include "vromi/VromiWidget.h"

#include <algorithm>
#include <iterator>

#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Gizmos.h"
#include "engine/HideFlags.h"
#include "engine/MeshRenderer.h"
#include "engine/MeshFilter.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/DeviceInfo.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiBoundary.h"
#include "vromi/VromiCore.h"
#include "vromi/VromiGizmos.h"
#include "vromi/VromiObjectUtil.h"
#include "vromi/VromiScreen.h"
#include "vromi/VromiSettings.h"

namespace game {

namespace {

bool Same(const engine::Vector2& a, const engine::Vector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < VromiWidget::kSameValueThreshold;
}

bool Same(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < VromiWidget::kSameValueThreshold;
}

// The material of the renderer's first slot as the renderer's own instance, or
// null when the slot is empty.
engine::Material* OwnMaterial(engine::Renderer* renderer) {
    if (renderer == nullptr || renderer->get_sharedMaterial() == nullptr) return nullptr;
    return renderer->get_material();
}

}  // namespace

const bool VromiAlignment::registered = [] {
    engine::TypeRegistry::Register<VromiAlignment>("VromiAlignment")
        .Field("horizontal", &VromiAlignment::horizontal)
        .Field("vertical", &VromiAlignment::vertical);
    return true;
}();

const bool VromiWidget::registered = [] {
    engine::TypeRegistry::Register<VromiWidget, VromiComponent>("VromiWidget")
        .Field("layer", &VromiWidget::layer)
        .Field("visible", &VromiWidget::visible)
        .Field("useBoundary", &VromiWidget::useBoundary)
        .Field("boundary", &VromiWidget::boundary)
        .Field("reposition", &VromiWidget::reposition)
        .Field("colliderKind", &VromiWidget::colliderKind)
        .Field("displayMode", &VromiWidget::displayMode)
        .Field("touchable", &VromiWidget::touchable)
        .Field("size", &VromiWidget::size)
        .Field("screenOffsetMode", &VromiWidget::screenOffsetMode)
        .Field("alignment", &VromiWidget::alignment)
        .Field("messageTarget", &VromiWidget::targetObject)
        .Field("color", &VromiWidget::color)
        .Field("disabledColor", &VromiWidget::disabledColor)
        .Field("renderQueue", &VromiWidget::renderQueue)
        .Field("textureRef", +[](VromiWidget& widget) -> VromiTextureRef& { return *widget.textureRef; });
    return true;
}();

VromiWidget::~VromiWidget() = default;

// ---------------------------------------------------------------------------
// size and alignment

void VromiWidget::set_Size(const engine::Vector2& value) {
    if (Same(value, size)) return;
    size = value;
    UpdateCollider();
    Rebuild();
}

void VromiWidget::set_AlignmentHorizontal(int value) {
    if (value == alignment.horizontal) return;
    alignment.horizontal = value;
    UpdateCollider();
    Rebuild();
}

void VromiWidget::set_AlignmentVertical(int value) {
    if (value == alignment.vertical) return;
    alignment.vertical = value;
    UpdateCollider();
    Rebuild();
}

VromiBoundary* VromiWidget::get_Boundary() const {
    return boundary.get();
}

void VromiWidget::set_Boundary(VromiBoundary* value) {
    boundary = value;
}

engine::Vector3 VromiWidget::get_Position() const {
    return get_transform()->get_position();
}

// ---------------------------------------------------------------------------
// texture

void VromiWidget::set_Texture(engine::Texture2D* value) {
    if (textureRef->texture.get() == value) return;
    textureRef->texture = value;
    ApplyMaterial(false);
    OnTextureChanged();
}

void VromiWidget::OnAfterDeserialize() {
    VromiComponent::OnAfterDeserialize();
    textureRef->Restore();
}

void VromiWidget::set_TextureRef(std::shared_ptr<VromiTextureRef> value) {
    if (value == textureRef) return;
    textureRef = value != nullptr ? std::move(value) : std::make_shared<VromiTextureRef>();
    OnTextureRefChanged();
}

void VromiWidget::set_UVRect(const engine::Rect& value) {
    const engine::Rect& current = textureRef->uvRect;
    if (value.x == current.x && value.y == current.y && value.width == current.width && value.height == current.height)
        return;
    textureRef->uvRect = value;
    BuildMesh(size);
}

void VromiWidget::SetTexture(const std::string& path) {
    if (path.empty()) {
        SetFrame(nullptr, std::string());
        return;
    }
    if (ContentStore::get_Instance() == nullptr) {
        if (get_gameObject()->get_activeInHierarchy()) (void)StartCoroutine(SetTextureWhenReady(path));
        return;
    }
    textureRef->SetPath(path, [this] { OnTextureRefChanged(); });
}

engine::IEnumerator VromiWidget::SetTextureWhenReady(std::string path) {
    while (ContentStore::get_Instance() == nullptr) co_yield nullptr;
    SetTexture(path);
}

void VromiWidget::SetFrame(std::shared_ptr<VromiAtlasFrame> frame, const std::string& name) {
    textureRef->SetFromRecord(std::move(frame), name, [this] { OnTextureRefChanged(); });
}

void VromiWidget::OnTextureRefChanged() {
    BuildMesh(size);
    ApplyMaterial(false);
    OnTextureChanged();
}

// ---------------------------------------------------------------------------
// looks

void VromiWidget::set_Color(const engine::Color& value) {
    if (Same(value, color)) return;
    color = value;
    ++colorVersion;
    if (engine::Application::get_isPlaying() && displayMode == 0)
        if (engine::Material* own = OwnMaterial(GetComponent<engine::Renderer>())) own->set_color(color);
    ApplyMaterial(false);
}

void VromiWidget::set_DisabledColor(const engine::Color& value) {
    if (Same(value, disabledColor)) return;
    disabledColor = value;
    ApplyMaterial(false);
}

void VromiWidget::SetColors(const std::vector<engine::Color>& colors) {
    if (!colors.empty()) set_Color(colors.front());
}

void VromiWidget::set_DisplayMode(int value) {
    if (value == displayMode) return;
    displayMode = value;
    ApplyMaterial(true);
}

void VromiWidget::set_RenderQueue(int value) {
    if (engine::Application::get_isPlaying() && displayMode == 0)
        if (engine::Material* own = OwnMaterial(GetComponent<engine::Renderer>())) own->set_renderQueue(value);
    if (value == renderQueue) return;
    renderQueue = value;
    ApplyMaterial(false);
}

void VromiWidget::set_Visible(bool value) {
    const bool changed = value != visible;
    visible = value;
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->set_enabled(value);
    if (!changed) return;
    if (value)
        OnShown();
    else
        OnHidden();
}

int VromiWidget::get_ColliderKind() const {
    return colliderKind == kColliderKindUnset ? DefaultColliderKind() : colliderKind;
}

void VromiWidget::set_ColliderKind(int value) {
    if (value == get_ColliderKind()) return;
    colliderKind = value;
    UpdateCollider();
    Rebuild();
}

// ---------------------------------------------------------------------------
// layer

int VromiWidget::get_EffectiveLayer() const {
    return layer == -1 ? VromiCore::get_DefaultUiLayer() : layer;
}

void VromiWidget::set_Layer(int value) {
    layer = value;
    const int effective = get_EffectiveLayer();
    engine::GameObject* object = get_gameObject();
    object->set_layer(effective);
    // A widget already on the layer is skipped: two widgets of one object would
    // otherwise hand the layer back and forth for ever.
    for (VromiWidget* widget : object->GetComponentsInChildren<VromiWidget>())
        if (widget != this && (widget->layer != effective || widget->get_gameObject()->get_layer() != effective))
            widget->set_Layer(effective);
}

// ---------------------------------------------------------------------------
// touches and messages

// A widget without touch behaviour does not consume the touch.
void VromiWidget::HandleInput(InputTrackingRecord&, InputResponse& response) { response = InputResponse::Progressed; }

void VromiWidget::SendAction(const std::string& action) {
    (void)VromiActionDispatch::SendAction(action, get_gameObject(), {});
}

void VromiWidget::SetChildrenActive(bool value) {
    if (!engine::Application::get_isPlaying()) return;
    for (VromiWidget* widget : get_gameObject()->GetComponentsInChildren<VromiWidget>())
        if (widget != this) widget->set_Active(value);
}

// ---------------------------------------------------------------------------
// material

void VromiWidget::UpdateMaterial() {
    ApplyMaterial(false);
    UpdateCollider();
}

void VromiWidget::ForceUpdateMaterial() {
    ApplyMaterial(true);
    UpdateCollider();
}

void VromiWidget::ApplyMaterial(bool force) {
    const engine::Color tint = get_Active() ? color : disabledColor;
    const int uses = materialEntry != nullptr ? materialEntry->refCount : 1;
    engine::Material* current = material.get();
    engine::Texture* texture = get_Texture();
    const bool hasTint = current != nullptr && current->HasProperty("_Color");
    const bool sameTexture = current != nullptr && current->get_mainTexture() == texture;
    const bool sameTint = !hasTint || Same(current->get_color(), tint);
    const bool sameQueue = current != nullptr && (renderQueue == -1 || renderQueue == current->get_renderQueue());
    if (!force) {
        if (sameTexture && uses == 1) {
            if (hasTint) current->set_color(tint);
            if (renderQueue != -1) current->set_renderQueue(renderQueue);
            return;
        }
        if (sameTexture && sameTint && sameQueue) return;
    }
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (sameTexture && sameTint && sameQueue && current->get_shader() == GetShader() &&
        (renderer == nullptr || renderer->get_sharedMaterial() == current))
        return;
    if (current != nullptr && materialEntry != nullptr) {
        VromiCore::ReleaseMaterial(materialEntry);
        ownsMaterialEntry = false;
    }
    materialEntry = VromiCore::AcquireMaterial(texture, GetShader(), renderQueue, tint);
    if (materialEntry == nullptr) {
        // The released material may still be shared with other widgets: it must not
        // be taken for this widget's own and recoloured in place later.
        material = nullptr;
        return;
    }
    ownsMaterialEntry = true;
    material = materialEntry->material.get();
    if (renderer != nullptr) renderer->set_sharedMaterial(material.get());
}

engine::Shader* VromiWidget::GetShader() const {
    const engine::Texture2D* texture = get_Texture();
    if (texture != nullptr && texture->get_format() == engine::TextureFormat::Alpha8 && displayMode != 0)
        return VromiCore::GetShaderAlphaOnly();
    using ShaderOfMode = engine::Shader* (*)();
    static constexpr ShaderOfMode kBuiltIn[] = {
        VromiCore::GetShaderMode1, VromiCore::GetShaderMode2,  VromiCore::GetShaderMode3,  VromiCore::GetShaderMode4,
        VromiCore::GetShaderMode5, VromiCore::GetShaderMode6,  VromiCore::GetShaderMode7,  VromiCore::GetShaderMode8,
        VromiCore::GetShaderMode9, VromiCore::GetShaderMode10, VromiCore::GetShaderMode11, VromiCore::GetShaderMode12,
    };
    if (displayMode < 1 || displayMode > static_cast<int>(std::size(kBuiltIn))) return nullptr;
    return kBuiltIn[displayMode - 1]();
}

// ---------------------------------------------------------------------------
// collider and mesh

void VromiWidget::UpdateCollider() {
    engine::GameObject* object = get_gameObject();
    const engine::Vector2 offset = alignment.Offset(size);
    const engine::Vector3 centre(offset.x, offset.y, 0.0f);
    switch (get_ColliderKind()) {
        case ColliderNone:
            if (engine::Collider* collider = GetComponent<engine::Collider>())
                engine::Object::DestroyImmediate(collider);
            break;
        case ColliderBox: {
            auto* box = VromiObjectUtil::GetOrAddComponent<engine::BoxCollider, engine::Collider>(object);
            box->set_isTrigger(true);
            box->set_center(centre);
            box->set_size(engine::Vector3(size.x, size.y, 1.0f));
            break;
        }
        case ColliderSphere: {
            auto* sphere = VromiObjectUtil::GetOrAddComponent<engine::SphereCollider, engine::Collider>(object);
            sphere->set_isTrigger(true);
            sphere->set_center(centre);
            sphere->set_radius(std::min(size.x, size.y) / 2.0f);
            break;
        }
        case ColliderCapsule: {
            auto* capsule = VromiObjectUtil::GetOrAddComponent<engine::CapsuleCollider, engine::Collider>(object);
            capsule->set_isTrigger(true);
            capsule->set_center(centre);
            const bool upright = size.y > size.x;
            capsule->set_direction(upright ? 1 : 0);
            capsule->set_height(upright ? size.y : size.x);
            capsule->set_radius(upright ? size.x / 2.0f : size.y / 2.0f);
            break;
        }
        default:
            break;
    }
    if (const auto* filter = GetComponent<engine::MeshFilter>())
        if (engine::Mesh* mesh = filter->get_sharedMesh())
            mesh->set_bounds(engine::Bounds(engine::Vector3::zero, engine::Vector3(size.x, size.y, 1.0f)));
}

void VromiWidget::BuildMesh(const engine::Vector2& meshSize) {
    const float w = meshSize.x / 2.0f, h = meshSize.y / 2.0f;
    const engine::Rect& uv = textureRef->uvRect;
    SetMesh({{-w, -h, 0.0f}, {w, -h, 0.0f}, {w, h, 0.0f}, {-w, h, 0.0f}},
            {{uv.get_xMin(), uv.get_yMin()},
             {uv.get_xMax(), uv.get_yMin()},
             {uv.get_xMax(), uv.get_yMax()},
             {uv.get_xMin(), uv.get_yMax()}},
            {0, 2, 1, 0, 3, 2}, {});
}

void VromiWidget::RebuildForSize(const engine::Vector2& meshSize) {
    BuildMesh(meshSize);
    Refresh();
}

void VromiWidget::EnsureMesh() {
    const auto* filter = GetComponent<engine::MeshFilter>();
    if (filter != nullptr && filter->get_sharedMesh() == nullptr) Rebuild();
}

void VromiWidget::SetMesh(std::vector<engine::Vector3> vertices, std::vector<engine::Vector2> uvs,
                          std::vector<int> triangles, std::vector<engine::Color> colors,
                          std::vector<engine::Vector2> uv2s, bool applyAlignment) {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) return;
    const bool playing = engine::Application::get_isPlaying();
    const bool second = playing && useSecondMesh;
    std::unique_ptr<engine::Mesh>& slot = second ? meshB : meshA;
    if (slot == nullptr) {
        slot = std::make_unique<engine::Mesh>();
    } else if (forceNewMeshes && engine::Application::get_isEditor()) {
        if (meshCreatedInEditor) slot.reset();
        slot = std::make_unique<engine::Mesh>();
        meshCreatedInEditor = true;
    }
    engine::Mesh& mesh = *slot;
    mesh.Clear();
    if (applyAlignment) alignment.ApplyOffset(vertices, size);
    if (!vertices.empty()) mesh.set_vertices(std::move(vertices));
    if (!colors.empty()) mesh.set_colors(std::move(colors));
    if (!uvs.empty()) mesh.set_uv(std::move(uvs));
    if (!triangles.empty()) mesh.set_triangles(std::move(triangles));
    if (!uv2s.empty()) mesh.set_uv2(std::move(uv2s));
    filter->set_sharedMesh(&mesh);
    if (playing) useSecondMesh = !second;
}

// ---------------------------------------------------------------------------
// lifecycle

bool VromiWidget::IsShowing() {
    Init();
    const auto* renderer = GetComponent<engine::Renderer>();
    return renderer != nullptr && renderer->get_enabled();
}

void VromiWidget::Awake() {
    // A texture path read before the content store was ready loads once it is.
    if (!textureRef->path.empty() && textureRef->texture.get() == nullptr && ContentStore::get_Instance() == nullptr)
        SetTexture(textureRef->path);
}

void VromiWidget::Start() {
    Init();
    EnsureInitialized();
}

void VromiWidget::Init() {
    if (initialised) return;
    initialised = true;
    get_gameObject()->set_layer(get_EffectiveLayer());
    initialSize = engine::Vector3(size.x, size.y, 0.0f);
    startPosition = get_transform()->get_position();
    if (useBoundary)
        if (VromiBoundary* target = boundary.get()) target->Register(this);
    AdjustToScreen();
    auto* renderer = GetComponent<engine::Renderer>();
    if (get_Texture() == nullptr && renderer != nullptr)
        if (const engine::Material* shared = renderer->get_sharedMaterial();
            shared != nullptr && shared->HasProperty("_MainTex"))
            if (auto* texture = dynamic_cast<engine::Texture2D*>(shared->get_mainTexture()))
                set_Texture(texture);
    if (renderer != nullptr) {
        renderer->set_castShadows(false);
        renderer->set_receiveShadows(false);
    }
    ApplyMaterial(true);
    UpdateCollider();
    if (renderer != nullptr) renderer->set_enabled(visible);
    ApplyHideFlags();
    OnWidgetInitialized();
    EnsureMesh();
}

void VromiWidget::ApplyHideFlags() {
    engine::GameObject* object = get_gameObject();
    for (int i = 0; i < object->get_componentCount(); ++i)
        object->GetComponentAtIndex(i)->set_hideFlags(engine::HideFlags::None);
    const int generated = VromiSettings::get_WidgetFlag() ? engine::HideFlags::HideInInspector : engine::HideFlags::None;
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        renderer->set_hideFlags(generated);
        if (engine::Material* shared = renderer->get_sharedMaterial()) shared->set_hideFlags(generated);
    }
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->set_hideFlags(generated);
    for (engine::Collider* collider : object->GetComponents<engine::Collider>()) collider->set_hideFlags(generated);
}

void VromiWidget::AdjustToScreen() {
    if (!engine::Application::get_isPlaying() && engine::Application::get_isEditor()) return;
    engine::Transform* transform = get_transform();
    if (screenOffsetMode != OffsetNone && !useBoundary) {
        const engine::Vector2 edge = VromiCore::get_EdgeOffset();
        const engine::Vector3 offset(edge.x, edge.y, 0.0f);
        if (screenOffsetMode == OffsetAdd) transform->set_position(startPosition + offset);
        if (screenOffsetMode == OffsetSubtract) transform->set_position(startPosition - offset);
    }
    if (!useBoundary || boundary.get() != nullptr) return;
    const VromiScreen* screen = VromiCore::get_ScreenSettings();
    if (screen == nullptr || screen->matchMode != 1 || VromiCore::get_ReferenceAspect() == 0.0f) return;
    const float ratio = VromiCore::get_ScreenAspect() / VromiCore::get_ReferenceAspect();
    size.x = ratio * initialSize.x;
    if (screenOffsetMode != OffsetNone)
        transform->set_position(engine::Vector3(ratio * startPosition.x, startPosition.y, startPosition.z));
}

void VromiWidget::DestroyGeneratedObjects() {
    if (!engine::Application::get_isPlaying() || DeviceInfo::get_IsQuitting()) return;
    if (ownsMaterialEntry && materialEntry != nullptr) VromiCore::ReleaseMaterial(materialEntry);
    ownsMaterialEntry = false;
    materialEntry = nullptr;
    meshA.reset();
    meshB.reset();
    material = nullptr;
    if (VromiBoundary* target = boundary.get()) target->Unregister(this);
}

void VromiWidget::OnDrawGizmos() {
    const engine::Vector2 offset = alignment.Offset(size);
    VromiGizmos::DrawRect(GetComponent<engine::Renderer>(), get_transform()->get_localToWorldMatrix(),
                          engine::Color(0.0f, 1.0f, 0.0f, 1.0f), size.x, size.y,
                          engine::Vector3(offset.x, offset.y, 0.0f));
}

}  // namespace game
