// An agent's re-path on the sample level's navigation mesh (SetDestination and
// the agent step that computes the path and its corners) beside Detour's own
// findNearestPoly, findPath and findStraightPath on the same query, same
// points, measured in one run: the "ratio" counter is agent time over Detour's.

#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshBuilder.h"
#include "engine/NavMeshWorld.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace {

const std::string kScene = std::string(ShippedAssetsDir()) + "/Scenes/SampleLevel.json";
const std::string kNavFile = std::string(ShippedAssetsDir()) + "/Scenes/SampleLevel.navmesh";
// Round the wall: a path of several corners.
constexpr float kStart[3] = {-8, 0, 0};
constexpr float kEnd[3] = {8, 0, 0};

// Detour alone on the same loaded mesh, with its own query.
struct BareDetour {
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;

    explicit BareDetour(const dtNavMesh* mesh) {
        if (mesh == nullptr || dtStatusFailed(query->init(mesh, 2048)))
            throw std::runtime_error("Detour refused the sample mesh");
    }
    ~BareDetour() { dtFreeNavMeshQuery(query); }

    int Path() {
        // The agent's on-mesh extents for radius 0.5 and height 2.
        const float extents[3] = {1.25f, 2.0f, 1.25f};
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        query->findNearestPoly(kStart, extents, &filter, &startRef, start);
        query->findNearestPoly(kEnd, extents, &filter, &endRef, end);
        dtPolyRef polys[256];
        int polyCount = 0;
        query->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, 256);
        float corners[3 * 16];
        unsigned char flags[16];
        dtPolyRef refs[16];
        int cornerCount = 0;
        query->findStraightPath(start, end, polys, polyCount, corners, flags, refs, &cornerCount, 16);
        return cornerCount;
    }
};

void NavAgentRepathVsDetour(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Engine world;
    // The level load's check: the kept file must match the scene.
    engine::NavMeshSource source;
    if (!engine::NavMeshBuilder::GatherScene(kScene, source) || !engine::NavMesh::LoadFile(kNavFile, source.Hash())) {
        state.SkipWithError("the sample level's navigation file does not load");
        return;
    }
    BareDetour bare(engine::detail::NavMeshWorld::Instance().get_mesh());

    engine::GameObject* walker = engine::GameObject::Create("Walker");
    walker->get_transform()->set_position(engine::Vector3(kStart[0], kStart[1], kStart[2]));
    auto* agent = walker->AddComponent<engine::NavMeshAgent>();
    agent->set_acceleration(0.0f);  // stays at the start: every re-path is the same query
    const engine::Vector3 end(kEnd[0], kEnd[1], kEnd[2]);

    using Clock = std::chrono::steady_clock;
    constexpr int kRounds = 100;
    double agentSeconds = 0.0, detourSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            agent->SetDestination(end);
            engine::NavMeshAgent::UpdateAgents(0.0f);
            benchmark::DoNotOptimize(agent->get_remainingDistance());
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(bare.Path());
        const auto t2 = Clock::now();
        agentSeconds += std::chrono::duration<double>(t1 - t0).count();
        detourSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double queries = static_cast<double>(state.iterations()) * kRounds;
    state.counters["agent_us"] = agentSeconds / queries * 1e6;
    state.counters["detour_us"] = detourSeconds / queries * 1e6;
    state.counters["ratio"] = detourSeconds > 0.0 ? agentSeconds / detourSeconds : 0.0;
    engine::Object::DestroyImmediate(walker);
    engine::NavMesh::Unload();
}
BENCHMARK(NavAgentRepathVsDetour)->Unit(benchmark::kMicrosecond);

}  // namespace
