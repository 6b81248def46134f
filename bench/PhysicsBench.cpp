// Physics query costs: what a shot or an aim check pays in a full scene.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "engine/Application.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/PhysicsWorld.h"
#include "engine/RaycastHit.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

#include "SideBySide.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

// Times four kinds of query against one crowded scene: a single ray, a ray after one collider has
// moved, a sphere cast and an all-hits ray. Each benchmark constructs this fixture, which starts
// an engine, scatters the colliders and prepares 64 rays, and then steps through those rays in its
// loop, so building the scene stays outside the measured time. The queries go through static
// calls, so the fixture has to stay alive until the loop ends. The all-hits benchmark also counts
// hits on both sides first and gives up if they differ too much.
struct PhysicsWorld {
    // The process id keeps two runs at once from sharing a folder, which the destructor of either
    // would delete.
    fs::path data = fs::temp_directory_path() / ("marksman-physics-bench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine;
    std::vector<engine::Ray> rays;
    // The first collider's transform, a sphere's. It belongs to its object, not to this fixture,
    // and stays null when `count` is 0.
    engine::Transform* mover = nullptr;

    // `count` static colliders (spheres, boxes and capsules in turn) scattered over
    // a 200 x 20 x 200 field, and rays from the field's edge across it.
    explicit PhysicsWorld(int count) {
        engine::Debug::SetConsoleEnabled(false);
        fs::create_directories(data);
        engine::Application::Configure({data.string(), ShippedAssetsDir(), "bench", "bench", "bench"});
        engine = std::make_unique<engine::Engine>();
        // The fixed seed gives every construction the same scene, so timings of separate
        // benchmarks compare. The order of draws inside one argument list is up to the compiler,
        // so another toolchain may scatter the props differently.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-100.0f, 100.0f), up(0.0f, 20.0f), size(0.5f, 2.0f);
        for (int i = 0; i < count; ++i) {
            GameObject* object = GameObject::Create("Prop");
            object->get_transform()->set_position(Vector3(across(random), up(random), across(random)));
            // With 5000 colliders this makes 1667 spheres, 1667 boxes and 1666 capsules.
            switch (i % 3) {
                case 0:
                    object->AddComponent<engine::SphereCollider>()->set_radius(size(random));
                    break;
                case 1:
                    object->AddComponent<engine::BoxCollider>()->set_size(Vector3::one * size(random));
                    break;
                default:
                    // Heights run from 1 to 4; the radius stays at the component's default.
                    object->AddComponent<engine::CapsuleCollider>()->set_height(2.0f * size(random));
                    break;
            }
            if (i == 0) mover = object->get_transform();
        }
        // The rays start and end 10 units beyond the range of collider centres in z, so they cross
        // the whole depth of the field.
        for (int i = 0; i < 64; ++i) {
            const Vector3 from(across(random), up(random), -110.0f);
            const Vector3 to(across(random), up(random), 110.0f);
            rays.emplace_back(from, to - from);
        }
        (void)engine::Physics::Raycast(rays.front());  // the world is built on the first query
    }
    ~PhysicsWorld() {
        // The engine goes before its data folder does. The error_code overload keeps a failed
        // removal from throwing out of a destructor, which would end the process.
        engine.reset();
        std::error_code error;
        fs::remove_all(data, error);
    }
};

void BM_RaycastAmongStaticColliders(benchmark::State& state) {
    PhysicsWorld world(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        // The index wraps, so iteration 64 uses ray 0 again and every ray gets nearly the same
        // share of the time.
        hits += engine::Physics::Raycast(world.rays[next++ % world.rays.size()], hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    // 48 hits in 64 iterations would show as 0.75. A rate near zero would mean that the timing
    // mostly covers misses.
    state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAmongStaticColliders)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same with one collider moved before every ray: the lazy sync of a mover.
void BM_RaycastAfterOneColliderMoved(benchmark::State& state) {
    PhysicsWorld world(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    float x = 0.0f;
    for (auto _ : state) {
        // Runs up in steps of 0.25 to 50.25 and then jumps back to -50, so the position differs
        // from the last one in every iteration and no ray meets an unmoved scene.
        x = x > 50.0f ? -50.0f : x + 0.25f;
        // Moving is inside the timed loop on purpose: the figure covers the move and the query
        // after it. It needs a collider count of at least 1, or `mover` is null.
        world.mover->set_position(Vector3(x, 10.0f, 0.0f));
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::Raycast(world.rays[next++ % world.rays.size()], hit));
    }
}
BENCHMARK(BM_RaycastAfterOneColliderMoved)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Sweeps a sphere of radius 0.5 along the same rays as the single-ray benchmark, so the difference
// between the two is the price of the sphere's width.
void BM_SphereCastAmongStaticColliders(benchmark::State& state) {
    PhysicsWorld world(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::SphereCast(world.rays[next++ % world.rays.size()], 0.5f, hit));
    }
}
BENCHMARK(BM_SphereCastAmongStaticColliders)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Every hit along a ray beside Bullet's own all-hits ray test on the same world
// and rays. Bullet's shapes carry a collision margin, so it may count a few more
// grazing hits; counts further apart than 5% make the run an error.
void BM_RaycastAllSideBySide(benchmark::State& state) {
    PhysicsWorld world(static_cast<int>(state.range(0)));
    auto& bare = engine::detail::PhysicsWorld::Instance();
    // The longest possible ray across the field is about 298 units, so this reach cuts none of
    // them short.
    constexpr float kReach = 1000.0f;
    std::size_t oursHits = 0;
    std::size_t bareHits = 0;
    // An untimed pass over all the rays, which supplies both the agreement check and the per-ray
    // counters.
    for (const engine::Ray& ray : world.rays) {
        oursHits += engine::Physics::RaycastAll(ray, kReach).size();
        bareHits += static_cast<std::size_t>(bare.BareRayTestAll(ray.get_origin(), ray.get_direction(), kReach));
    }
    // The counts are unsigned, so the smaller is taken from the larger; the other way round would
    // wrap to a huge number.
    const auto apart = static_cast<double>(oursHits > bareHits ? oursHits - bareHits : bareHits - oursHits);
    // Against 100 bare hits, 105 still passes and 106 fails. Zero hits is refused separately,
    // because two empty results would agree perfectly.
    if (oursHits == 0 || apart > 0.05 * static_cast<double>(bareHits)) {
        state.SkipWithError(("the two rays disagree: " + std::to_string(oursHits) + " hits against " +
                             std::to_string(bareHits))
                                .c_str());
        // SkipWithError only marks the run, so the function has to return by itself.
        return;
    }
    std::size_t next = 0;
    std::size_t index = 0;
    bench::SideBySide(
        state,
        [&] {
            const engine::Ray& ray = world.rays[index];
            benchmark::DoNotOptimize(engine::Physics::RaycastAll(ray, kReach));
        },
        [&] {
            // Only this callback moves the index on; the other one reads whatever value was set
            // last, which is 0 at the start.
            index = next++ % world.rays.size();
            const engine::Ray& ray = world.rays[index];
            benchmark::DoNotOptimize(bare.BareRayTestAll(ray.get_origin(), ray.get_direction(), kReach));
        });
    const auto rays = static_cast<double>(world.rays.size());
    state.counters["hits per ray"] = static_cast<double>(oursHits) / rays;
    state.counters["bare hits per ray"] = static_cast<double>(bareHits) / rays;
}
BENCHMARK(BM_RaycastAllSideBySide)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
