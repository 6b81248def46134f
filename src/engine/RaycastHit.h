#pragma once

#include "engine/Collider.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Rigidbody;
class Transform;

// What a ray or shape cast found. A hit holds its collider by Ref, so a kept hit
// reads a null collider once the collider is destroyed.
struct RaycastHit {
    // where
    [[nodiscard]] const Vector3& get_point() const { return point; }
    void set_point(const Vector3& value) { point = value; }
    // The surface normal at the point (a mesh's face normal), unit length.
    [[nodiscard]] const Vector3& get_normal() const { return normal; }
    void set_normal(const Vector3& value) { normal = value; }
    // From the ray's origin to the point (for a shape cast: how far the shape moved).
    [[nodiscard]] float get_distance() const { return distance; }
    void set_distance(float value) { distance = value; }

    // what
    [[nodiscard]] Collider* get_collider() const { return collider.get(); }
    void set_collider(Collider* value) { collider = value; }
    // The collider's attached rigidbody, or null.
    [[nodiscard]] Rigidbody* get_rigidbody() const;
    // The rigidbody's transform when there is one, else the collider's.
    [[nodiscard]] Transform* get_transform() const;

    // on a mesh collider: the triangle (index into the mesh's triangles / 3, every
    // sub-mesh in order) and the point's barycentric weights of its three vertices;
    // -1 and zero on any other collider
    [[nodiscard]] int get_triangleIndex() const { return triangleIndex; }
    void set_triangleIndex(int value) { triangleIndex = value; }
    [[nodiscard]] const Vector3& get_barycentricCoordinate() const { return barycentricCoordinate; }
    void set_barycentricCoordinate(const Vector3& value) { barycentricCoordinate = value; }
    // The mesh's uv and uv2 interpolated at the point; zero without a mesh or channel.
    [[nodiscard]] const Vector2& get_textureCoord() const { return textureCoord; }
    void set_textureCoord(const Vector2& value) { textureCoord = value; }
    [[nodiscard]] const Vector2& get_textureCoord2() const { return textureCoord2; }
    void set_textureCoord2(const Vector2& value) { textureCoord2 = value; }
    // No lightmaps are baked: always zero.
    [[nodiscard]] Vector2 get_lightmapCoord() const { return Vector2(); }

private:
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;
    int triangleIndex = -1;
    Vector3 barycentricCoordinate;
    Vector2 textureCoord;
    Vector2 textureCoord2;
};

}  // namespace engine
