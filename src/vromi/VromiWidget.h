#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IInputHandler.h"
#include "engine/Color.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "vromi/VromiAlignment.h"
#include "vromi/VromiComponent.h"
#include "vromi/VromiMaterialRecord.h"
#include "vromi/VromiTextureRef.h"

namespace engine {
class Shader;
}

namespace game {

class VromiBoundary;

// The base of the framework's visual components, on an object with a MeshFilter
// and a MeshRenderer: a size in UI units aligned to the object's origin, a
// texture and its UV rectangle, the tint (and the tint while not Active), the
// display mode (0: the renderer's own material; 1-12: VromiCore's built-in
// shaders), render queue, layer, visibility and an optional trigger collider
// fitted to the size. Subclasses decide the mesh (Rebuild); the base feeds it to
// the filter and keeps the shared material, the collider and the bounds in step.
//
// Materials come from VromiCore's cache, keyed by texture, shader, render queue
// and tint: widgets that look alike share one, and a widget changes its material
// in place only while it is the material's only user. Setters do nothing for an
// unchanged value (floats, vectors and colours within a squared difference of
// 1e-10). Init runs once, on the first of start, IsShowing or a subclass's
// call; it captures the initial size and position and registers with the
// boundary.
class VromiWidget : public VromiComponent, public IInputHandler {
public:
    static constexpr const char* kMenuPath = "Vromi/Widget";
    // Collider kinds; other values leave any collider alone.
    enum ColliderKind { ColliderNone = 1, ColliderBox = 2, ColliderSphere = 3, ColliderCapsule = 4 };
    // Screen offset modes of the screen adjustment.
    enum ScreenOffsetMode { OffsetNone = 0, OffsetSubtract = 1, OffsetAdd = 2 };

    VromiWidget() = default;
    ~VromiWidget() override;

    // boundary settings (read by VromiBoundary)
    engine::Ref<VromiBoundary> boundary;
    bool useBoundary = false;
    // Whether the boundary also moves the widget within its span.
    bool reposition = false;
    // The object that other components send messages to on the widget's behalf.
    engine::Ref<engine::GameObject> targetObject;
    // Whether the widget takes touches (while also Active).
    bool touchable = true;

    // size and alignment
    [[nodiscard]] const engine::Vector2& get_Size() const { return size; }
    // A change: UpdateCollider, Rebuild.
    void set_Size(const engine::Vector2& value);
    [[nodiscard]] const VromiAlignment& get_Alignment() const { return alignment; }
    void set_Alignment(const VromiAlignment& value) { alignment = value; }
    [[nodiscard]] int get_AlignmentHorizontal() const { return alignment.horizontal; }
    // A change: UpdateCollider, Rebuild (also for the vertical one).
    void set_AlignmentHorizontal(int value);
    [[nodiscard]] int get_AlignmentVertical() const { return alignment.vertical; }
    void set_AlignmentVertical(int value);
    [[nodiscard]] int get_ScreenOffsetMode() const { return screenOffsetMode; }
    void set_ScreenOffsetMode(int value) { screenOffsetMode = value; }
    [[nodiscard]] bool get_UseBoundary() const { return useBoundary; }
    void set_UseBoundary(bool value) { useBoundary = value; }
    [[nodiscard]] VromiBoundary* get_Boundary() const;
    void set_Boundary(VromiBoundary* value);
    // The size and world position that Init captured.
    [[nodiscard]] engine::Vector2 get_InitialSize() const { return {initialSize.x, initialSize.y}; }
    [[nodiscard]] const engine::Vector3& get_StartPosition() const { return startPosition; }
    [[nodiscard]] engine::Vector2 get_DesignSize() const { return get_InitialSize(); }
    [[nodiscard]] const engine::Vector3& get_DesignPosition() const { return startPosition; }
    [[nodiscard]] engine::Vector3 get_Position() const;

    // texture
    [[nodiscard]] virtual engine::Texture2D* get_Texture() const { return textureRef->texture.get(); }
    // A different texture: ApplyMaterial(false), OnTextureChanged.
    virtual void set_Texture(engine::Texture2D* value);
    [[nodiscard]] const std::shared_ptr<VromiTextureRef>& get_TextureRef() const { return textureRef; }
    // A different reference (null: a new empty one): BuildMesh, ApplyMaterial(false), OnTextureChanged.
    void set_TextureRef(std::shared_ptr<VromiTextureRef> value);
    [[nodiscard]] virtual std::vector<std::shared_ptr<VromiTextureRef>> GetTextureRefs() const { return {textureRef}; }
    [[nodiscard]] const engine::Rect& get_UVRect() const { return textureRef->uvRect; }
    // An exactly different rectangle: BuildMesh.
    void set_UVRect(const engine::Rect& value);
    // Loads the atlas frame at the content path into the texture reference (an
    // empty path clears it); waits for the content store when it is not ready yet.
    void SetTexture(const std::string& path);
    // The frame (null clears the reference) and its name, then the texture-change follow-up.
    void SetFrame(std::shared_ptr<VromiAtlasFrame> frame, const std::string& name);

    // looks
    [[nodiscard]] virtual engine::Color get_Color() const { return color; }
    // A change: the renderer's own material is recoloured in display mode 0
    // (while playing), then ApplyMaterial(false).
    virtual void set_Color(const engine::Color& value);
    [[nodiscard]] virtual engine::Color get_DisabledColor() const { return disabledColor; }
    virtual void set_DisabledColor(const engine::Color& value);
    // Only the tint.
    [[nodiscard]] virtual std::vector<engine::Color> GetColors() const { return {get_Color()}; }
    // The first colour becomes the tint; an empty list changes nothing.
    virtual void SetColors(const std::vector<engine::Color>& colors);
    [[nodiscard]] int get_DisplayMode() const { return displayMode; }
    // A change: ApplyMaterial(true).
    void set_DisplayMode(int value);
    [[nodiscard]] int get_RenderQueue() const { return renderQueue; }
    // -1 keeps the shader's queue. In display mode 0 (while playing) the renderer's
    // own material takes it every time; a change: ApplyMaterial(false).
    void set_RenderQueue(int value);
    [[nodiscard]] bool get_Visible() const { return visible; }
    // Stores the flag, applies it to the renderer and runs OnShown or OnHidden when it changed.
    void set_Visible(bool value);
    [[nodiscard]] int get_ColliderKind() const;
    // A change: UpdateCollider, Rebuild.
    void set_ColliderKind(int value);

    // layer: -1 stands for VromiCore's default UI layer
    [[nodiscard]] int get_Layer() const { return layer; }
    // Stores the value, puts the object on the effective layer and hands that layer to
    // every other widget on the object or below it in the active hierarchy.
    void set_Layer(int value);
    [[nodiscard]] int get_EffectiveLayer() const;

    // touches and messages
    [[nodiscard]] bool get_Touchable() const { return touchable; }
    void set_Touchable(bool value) { touchable = value; }
    [[nodiscard]] engine::GameObject* get_MessageTarget() const { return targetObject.get(); }
    void set_MessageTarget(engine::GameObject* value) { targetObject = value; }
    // Active (the logical flag) and touchable.
    [[nodiscard]] bool IsTouchable() const { return get_Active() && touchable; }
    // What kind of widget answers input: 2 for buttons, sliders and scroll lists, 0 here.
    [[nodiscard]] virtual int GetInputMode() const { return 0; }
    // Input from the router; the base leaves the response as it is (not consumed).
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;
    // The action through VromiActionDispatch, from this object, without data.
    void SendAction(const std::string& action);
    // While playing: Active on every other widget on this object or below it.
    void SetChildrenActive(bool value);

    // material, mesh and collider
    [[nodiscard]] engine::Material* get_Material() const { return material.get(); }
    [[nodiscard]] const std::shared_ptr<VromiMaterialRecord>& get_MaterialEntry() const { return materialEntry; }
    void UpdateMaterial();
    void ForceUpdateMaterial();
    // Keeps the material in step with texture, shader, tint and render queue (see
    // the class comment); `force` also checks the shader and the renderer's slot.
    virtual void ApplyMaterial(bool force);
    // The display mode's shader: the alpha-only one for an Alpha8 texture in any
    // mode but 0, else built-in mode 1-12; null for mode 0 and unknown modes.
    [[nodiscard]] virtual engine::Shader* GetShader() const;
    // Fits the collider of the kind to the size and alignment (a trigger) and sets
    // the filter's mesh bounds to the size.
    virtual void UpdateCollider();
    [[nodiscard]] virtual int DefaultColliderKind() const { return ColliderNone; }
    // The textured quad of `size` (UVs from the UV rectangle), through SetMesh.
    virtual void BuildMesh(const engine::Vector2& size);
    // BuildMesh, then the component's change notification.
    void RebuildForSize(const engine::Vector2& size);
    // Rebuild when the filter has no mesh yet.
    virtual void EnsureMesh();
    // Fills the widget's mesh (the two meshes alternate while playing, so the one
    // drawn is never the one being rewritten), shifted by the alignment, and gives
    // it to the filter. Empty channels are left unset. Nothing without a MeshFilter.
    // Vertices already shifted by the caller pass applyAlignment false.
    void SetMesh(std::vector<engine::Vector3> vertices, std::vector<engine::Vector2> uvs, std::vector<int> triangles,
                 std::vector<engine::Color> colors, std::vector<engine::Vector2> uv2s = {},
                 bool applyAlignment = true);
    void ClearMesh() { SetMesh({}, {}, {}, {}); }
    [[nodiscard]] engine::Mesh* get_MeshA() const { return meshA.get(); }
    [[nodiscard]] engine::Mesh* get_MeshB() const { return meshB.get(); }
    // Editor only: every build makes a new mesh.
    static void EnableForceNewMeshes() { forceNewMeshes = true; }
    // While set, value filters of every widget (meters) are skipped.
    [[nodiscard]] static bool get_FilterBypass() { return filterBypass; }
    // Counts the changes of any widget's colour (set_Color, or SetColors
    // through it): while it stands still no colour has changed.
    [[nodiscard]] static std::uint64_t get_ColorVersion() { return colorVersion; }
    static void set_FilterBypass(bool value) { filterBypass = value; }

    // queries
    // Init, then whether the object has an enabled renderer.
    [[nodiscard]] bool IsShowing();
    [[nodiscard]] bool get_IsInitialised() const { return initialised; }

    // lifecycle
    // A texture path without its texture (read before the content store was
    // ready) waits for the store, as SetTexture does.
    void Awake() override;
    // Init, then the component's initialisation; subclasses call the base first.
    void Start() override;
    void OnDestroy() override { DestroyGeneratedObjects(); }
    // The texture reference's frame record, which its registered fields do not hold.
    void OnAfterDeserialize() override;
    // Once per widget: layer, initial size and position, boundary registration,
    // screen adjustment, texture from the renderer's material, no shadows, material,
    // collider, visibility, OnWidgetInitialized, EnsureMesh.
    void Init();
    // While playing (and not quitting): releases the material, destroys the meshes,
    // leaves the boundary.
    virtual void DestroyGeneratedObjects();
    // The outline of the rectangle (a wire box with a renderer, else its diagonals).
    void OnDrawGizmos() override;

    static constexpr float kSameValueThreshold = 1e-10f;

protected:
    virtual void OnWidgetInitialized() {}
    // Builds the mesh for the current size; empty here (the sprite builds its quad).
    virtual void Rebuild() {}
    virtual void OnTextureChanged() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    // After the texture reference changed: BuildMesh, ApplyMaterial(false), OnTextureChanged.
    void OnTextureRefChanged();
    // The tint field alone, for subclasses that colour their own vertices with it:
    // the material and the colour count stay as they are.
    void StoreColor(const engine::Color& value) { color = value; }

private:
    static const bool registered;
    // The collider kind before anything set it: the class's DefaultColliderKind.
    static constexpr int kColliderKindUnset = -0x7fffffff;

    // The screen offset and full-width stretching of Init.
    void AdjustToScreen();
    // Init's hide flags: every component's cleared, then the generated renderer (and
    // its shared material), mesh filter and colliders hidden from the inspector
    // when the framework settings ask for it.
    void ApplyHideFlags();
    [[nodiscard]] engine::IEnumerator SetTextureWhenReady(std::string path);

    static inline bool forceNewMeshes = false;
    static inline bool filterBypass = false;
    static inline std::uint64_t colorVersion = 0;

    int layer = -1;
    bool visible = true;
    int colliderKind = kColliderKindUnset;
    int displayMode = 1;
    engine::Vector2 size{100.0f, 100.0f};
    int screenOffsetMode = OffsetNone;
    VromiAlignment alignment;
    std::shared_ptr<VromiTextureRef> textureRef = std::make_shared<VromiTextureRef>();
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Ref<engine::Material> material;
    int renderQueue = -1;
    std::unique_ptr<engine::Mesh> meshA;
    std::unique_ptr<engine::Mesh> meshB;
    bool useSecondMesh = false;
    bool initialised = false;
    bool meshCreatedInEditor = false;
    bool ownsMaterialEntry = false;
    engine::Vector3 startPosition;
    engine::Vector3 initialSize;
    std::shared_ptr<VromiMaterialRecord> materialEntry;
};

}  // namespace game
