#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
}  // namespace engine

namespace game {

// One decal look: its material and a name.
struct DecalSet {
    static constexpr const char* kDefaultName = "Decal";

    engine::Ref<engine::Material> material;
    std::string name = kDefaultName;
};

// Where a shot struck: the point, the surface normal and the object hit.
struct DecalHit {
    engine::Vector3 point;
    engine::Vector3 normal;
    engine::GameObject* object = nullptr;
};

// Sticks a small textured quad (0.04 x 0.04) onto a hit surface, facing along
// its normal and parented to the object hit, so it goes with it. Every decal
// of the component shares one quad mesh, made on first use. Only the first
// decal set is used; nothing is made while the required object is missing.
class HitDecals final : public engine::MonoBehaviour {
public:
    static constexpr const char* kDecalObjectName = "HitDecal";
    static constexpr float kHalfSize = 0.02f;
    static constexpr float kSurfaceOffset = 0.0001f;

    HitDecals();
    ~HitDecals() override;

    // The decal made, or null.
    engine::GameObject* PlaceDecal(const DecalHit& hit);

    [[nodiscard]] std::vector<DecalSet>& get_DecalSets() { return decalSets; }
    [[nodiscard]] engine::Object* get_RequiredObject() const { return requiredObject.get(); }
    void set_RequiredObject(engine::Object* value) { requiredObject = value; }
    [[nodiscard]] engine::Mesh* get_QuadMesh() const { return quadMesh.get(); }

private:
    static const bool registered;

    std::vector<DecalSet> decalSets;
    engine::Ref<engine::Object> requiredObject;
    std::unique_ptr<engine::Mesh> quadMesh;
};

}  // namespace game
