// One shot pellet through the shot raycaster beside Bullet's own all-hits ray
// test on the same collision world: the cost of candidates, close actors,
// sorting and hit-tested meshes over the bare physics query.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "actors/ActorHitReceiver.h"
#include "actors/AnimalActor.h"
#include "common/CubeMesh.h"
#include "core/SkinnedMeshRaycaster.h"
#include "engine/Application.h"
#include "engine/BoxCollider.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/PhysicsWorld.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "weapons/HitSurfaceSampler.h"
#include "weapons/ShotRaycaster.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

// 20 actors (trigger sphere on layer 18, two hit-tested meshes each) and 50 walls
// (layer 16) over a 60 x 60 field, and rays from its near edge toward the actors.
struct ShotScene {
    fs::path data = fs::temp_directory_path() / ("marksman-shot-bench-" + std::to_string(::getpid()));
    // Every body part's renderer gets a raw pointer to this one mesh, so the fixture owns it and
    // must keep it until the engine and its objects are gone.
    std::unique_ptr<engine::Mesh> cube;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::pair<Vector3, Vector3>> rays;

    ShotScene() {
        engine::Debug::SetConsoleEnabled(false);
        fs::create_directories(data);
        engine::Application::Configure({data.string(), ShippedAssetsDir(), "bench", "bench", "bench"});
        engine = std::make_unique<engine::Engine>();
        // The instance list is static and outlives a fixture, so it is emptied here and again on
        // teardown; actors of an earlier scene would otherwise be mixed into this one.
        game::AnimalActor::ResetInstances();
        cube = MakeCubeMesh(0.8f);
        // A fixed seed, so that repeated runs shoot at the same layout.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-30.0f, 30.0f), deep(10.0f, 70.0f);
        std::vector<Vector3> targets;
        for (int i = 0; i < 20; ++i) {
            GameObject* object = GameObject::Create("Actor");
            object->set_layer(18);
            const Vector3 at(across(random), 1.0f, deep(random));
            object->get_transform()->set_position(at);
            auto* sphere = object->AddComponent<engine::SphereCollider>();
            sphere->set_radius(1.2f);
            sphere->set_isTrigger(true);
            auto* actor = object->AddComponent<game::AnimalActor>();
            // One sphere plays both roles, as the actor's trigger and as its hit collider.
            actor->set_TriggerCollider(sphere);
            actor->AddHitCollider(sphere);
            auto* receiver = object->AddComponent<game::ActorHitReceiver>();
            actor->set_HitReceiver(receiver);
            std::vector<game::HitSurfaceSampler*> samplers;
            for (const auto& [name, offset] : {std::pair{"Head", Vector3(0, 0.5f, 0.6f)}, std::pair{"Body", Vector3::zero}}) {
                GameObject* part = GameObject::Create(name);
                // Parented first and placed afterwards, so that the offset is relative to the
                // actor: the head sits 0.5 above and 0.6 in front of its centre along z.
                part->get_transform()->SetParent(object->get_transform(), false);
                part->get_transform()->set_localPosition(offset);
                part->AddComponent<engine::SkinnedMeshRenderer>()->set_sharedMesh(cube.get());
                part->AddComponent<game::SkinnedMeshRaycaster>();
                auto* sampler = part->AddComponent<game::HitSurfaceSampler>();
                // Each part is a single surface named after itself, which needs no per-material
                // table.
                sampler->set_MaterialEntries(game::HitSurfaceSampler::MakeSingleSurface(name));
                samplers.push_back(sampler);
            }
            // The receiver gets both samplers together, once the loop has made them.
            receiver->set_Samplers(samplers);
            targets.push_back(at);
        }
        // The walls are drawn from the same area as the actors, so some of them can stand between
        // a ray's start and its target.
        for (int i = 0; i < 50; ++i) {
            GameObject* wall = GameObject::Create("Wall");
            wall->set_layer(16);
            wall->get_transform()->set_position(Vector3(across(random), 1.0f, deep(random)));
            wall->AddComponent<engine::BoxCollider>()->set_size(Vector3(3.0f, 3.0f, 0.3f));
        }
        for (int i = 0; i < 64; ++i) {
            // Scaling by 0.2 narrows the starting points to 6 units either side of the middle. At
            // z -2 they lie at least 12 units in front of every actor's centre.
            const Vector3 from(across(random) * 0.2f, 1.5f, -2.0f);
            // The 64 rays go round the 20 actors in turn: the first four are aimed at four times,
            // the others three times.
            const Vector3 to = targets[static_cast<std::size_t>(i) % targets.size()];
            // Unit length makes distances along the ray plain world units. The difference can't be
            // zero, because start and target are at least 12 apart in z.
            rays.emplace_back(from, (to - from).get_normalized());
        }
        (void)engine::detail::PhysicsWorld::Instance().BareRayTestAll(rays[0].first, rays[0].second, 1000.0f);
    }
    ~ShotScene() {
        // The engine goes first: the mesh is a member and is freed only after this body ends, so
        // no renderer is left pointing at a freed mesh.
        engine.reset();
        game::AnimalActor::ResetInstances();
        std::error_code error;
        fs::remove_all(data, error);
    }
};

// Runs both queries on the same ray in the same iteration, so that slow drift of the machine
// affects them alike. The library's own time covers the two together with the clock reads; the
// separate costs are in the counters.
void BM_ShotPelletAgainstBareRay(benchmark::State& state) {
    ShotScene scene;
    game::Weapon::ShotSettings settings;
    settings.damage = 100.0f;
    // Actor centres lie 12 to 72 units ahead in z, so shots can land before, within and beyond
    // this falloff range.
    settings.falloffStart = 20.0f;
    settings.falloffEnd = 60.0f;
    // Kept outside the loop so that its storage can be reused from shot to shot.
    std::vector<game::Weapon::ShotTarget> results;
    std::size_t next = 0;
    double shotSeconds = 0.0;
    double bareSeconds = 0.0;
    std::size_t targets = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto& [origin, direction] = scene.rays[next++ % scene.rays.size()];
        const auto start = Clock::now();
        game::ShotRaycaster::RaycastTargets(&settings, results, origin, direction);
        // One clock reading ends the first interval and starts the second, so nothing falls
        // between them.
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(engine::detail::PhysicsWorld::Instance().BareRayTestAll(origin, direction, 1000.0f));
        const auto end = Clock::now();
        shotSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        // Counted after the last clock reading, so that it adds to neither interval.
        targets += results.size();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["raycaster us"] = 1e6 * shotSeconds / iterations;
    state.counters["bare ray us"] = 1e6 * bareSeconds / iterations;
    // 30 microseconds against 10 gives 3. The guard covers a bare total of zero, which would
    // otherwise be a division by zero.
    state.counters["ratio"] = bareSeconds > 0.0 ? shotSeconds / bareSeconds : 0.0;
    // Average number of targets a pellet reported, to show that the shots did real work and were
    // not all misses.
    state.counters["targets"] = static_cast<double>(targets) / iterations;
}
BENCHMARK(BM_ShotPelletAgainstBareRay)->Unit(benchmark::kMicrosecond);

}  // namespace
