#pragma once

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Mesh.h"
#include "engine/Physics.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

// A fresh engine whose physics settings and layer names are put back after each test.
class PhysicsFixture : public EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Physics::set_queriesHitTriggers(true);
        engine::Physics::set_queriesHitBackfaces(false);
        engine::Physics::set_gravity(engine::Vector3(0.0f, -9.81f, 0.0f));
        engine::Physics::set_maxAngularVelocity(7.0f);
        engine::LayerMask::ResetLayerNames();
    }

public:
    // Destroys every object of the scene, for the next case of a table.
    void ClearScene() { GetEngine().DestroySceneObjects(); }

    // A root object at the pose with one collider of type T.
    template <class T>
    T* Place(const std::string& name, const engine::Vector3& position,
             const engine::Quaternion& rotation = engine::Quaternion::identity,
             const engine::Vector3& scale = engine::Vector3::one) {
        engine::GameObject* object = engine::GameObject::Create(name);
        engine::Transform* transform = object->get_transform();
        transform->set_position(position);
        transform->set_rotation(rotation);
        transform->set_localScale(scale);
        return object->AddComponent<T>();
    }

    // A 2 x 2 quad in the xy plane facing -z, uv (0,0) at (-1,-1) to (1,1) at (1,1):
    // triangle 0 is (-1,-1) (-1,1) (1,1), triangle 1 is (-1,-1) (1,1) (1,-1).
    static std::unique_ptr<engine::Mesh> MakeQuad() {
        auto mesh = std::make_unique<engine::Mesh>();
        mesh->set_vertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
        mesh->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mesh->set_uv2({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
        mesh->set_triangles({0, 1, 2, 0, 2, 3});
        return mesh;
    }
};
