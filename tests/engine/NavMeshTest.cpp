/*
 * Exercises navigation from baked file to walking agent: scenes are gathered and hashed, files
 * decoded and loaded, then paths, rays, agents and carving obstacles run on the loaded mesh. A
 * file loads only when its stored hash equals the hash of the scene's gathered geometry, so the
 * fixture for queries gathers first and loads second. The loaded mesh is state shared by the whole
 * process, which is why the fixtures unload it on teardown. Later tests damage files byte by byte
 * and run the level load, where a refused file must leave no mesh and log one error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/RecordFields.h"
#include "common/TempAssets.h"
#include "common/TempDataFolder.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshBuilder.h"
#include "engine/NavMeshObstacle.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshBuilder;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

const std::string kScene = std::string(ProjectSourceDir()) + "/assets/Scenes/SampleLevel.json";
const std::string kNavFile = std::string(ProjectSourceDir()) + "/assets/Scenes/SampleLevel.navmesh";

// Binary mode keeps the bytes exactly as stored, which the hash and format checks rely on. A file
// that cannot be opened gives an empty string rather than an error.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before a caller loads it. An existing file is overwritten, which lets loops reuse one path.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The sample level's walkable geometry, gathered as the level load does.
engine::NavMeshSource GatherSample() {
    engine::NavMeshSource source;
    // This is an EXPECT because an ASSERT returns without a value and so cannot be used in a
    // function that returns one. After a failure the caller still gets the source, whatever was
    // gathered.
    EXPECT_TRUE(NavMeshBuilder::GatherScene(kScene, source));
    EXPECT_EQ(engine::GameObject::Find("Ground"), nullptr);  // the gathered objects are gone again
    return source;
}

// Leaves out y, so a difference in height between the mesh surface and the asked-for point does
// not count.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Adds up the legs between neighbouring corners. No corners or a single one give 0, and the
// straight path from x -8 to x 8 gives 16.
float PathLength(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += (corners[i] - corners[i - 1]).get_magnitude();
    return length;
}

// The sample level: a 40 x 40 ground at y 0, a wall 1 wide along z from -6 to 6
// at x 0, a 3 x 3 rock at (10, 10); agents of radius 0.5.
class NavMeshTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The hash has to be known before the load, which compares it with the one in the file. If
        // the ASSERT below fails, gtest skips the test body, so no test runs its queries without a
        // mesh.
        hash = GatherSample().Hash();
        ASSERT_TRUE(NavMesh::LoadFile(kNavFile, hash)) << log.Dump();
    }
    void TearDown() override {
        NavMesh::Unload();
        EngineFixture::TearDown();
    }

    NavMeshAgent* MakeAgent(const Vector3& position, float stoppingDistance) {
        engine::GameObject* object = engine::GameObject::Create("Walker");
        // The position is set before the component is added, so the agent starts there and not at
        // the origin, which lies inside the wall.
        object->get_transform()->set_position(position);
        auto* agent = object->AddComponent<NavMeshAgent>();
        agent->set_stoppingDistance(stoppingDistance);
        return agent;
    }

    std::uint64_t hash = 0;
    // Being a member, the capture exists before SetUp runs, so error counts in the tests also
    // cover the load of the mesh.
    LogCapture log;
};

TEST_F(NavMeshTest, TheKeptFileMatchesTheSampleScene) {
    EXPECT_TRUE(NavMesh::get_isLoaded());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    engine::NavMeshFileContents contents;
    std::string error;
    ASSERT_TRUE(NavMeshBuilder::DecodeFile(ReadBytes(kNavFile), contents, error)) << error;
    EXPECT_EQ(contents.hash, hash);
}

TEST_F(NavMeshTest, TheForestsKeptFileMatchesItsScene) {
    // The obstacles' mesh colliders name their meshes in the shipped Resources.
    const TempDataFolder data(ShippedAssetsDir());
    // Resources are unloaded here so that the meshes come from the folder set above, and again at
    // the end so that later tests do not meet them.
    engine::Resources::UnloadAll();
    const std::string scene = std::string(ProjectSourceDir()) + "/assets/Scenes/Forest.json";
    engine::NavMeshSource source;
    ASSERT_TRUE(NavMeshBuilder::GatherScene(scene, source));
    engine::NavMeshFileContents contents;
    std::string error;
    ASSERT_TRUE(NavMeshBuilder::DecodeFile(ReadBytes(NavMeshBuilder::FileForScene(scene)), contents, error)) << error;
    EXPECT_EQ(contents.hash, source.Hash()) << "bake it again: navtool bake assets/Scenes/Forest.json";
    engine::Resources::UnloadAll();
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    struct Case {
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected;  // checked when found, to 0.2
    };
    // The mesh ends one agent radius from the geometry: at 0.5 + 0.5 = 1.0 beside the wall and at
    // 20 - 0.5 = 19.5 at the ground's edge. The point at x 30 is therefore 10.5 away, which is
    // found within 20 but not within 5.
    const Case cases[] = {
        {{5, 0.3f, 5}, 0.5f, true, {5, 0, 5}},         // just above the ground
        {{5, 1.5f, 5}, 1.0f, false, {}},               // too high for 1
        {{5, 1.5f, 5}, 5.0f, true, {5, 0, 5}},
        {{0, 0, 3}, 0.5f, false, {}},                  // inside the wall: its edge is 1 away
        {{0.2f, 0, 3}, 5.0f, true, {1.0f, 0, 3}},      // onto the nearer side of the wall
        {{30, 0, 0}, 20.0f, true, {19.5f, 0, 0}},      // off the ground's edge
        {{30, 0, 0}, 5.0f, false, {}},
        {{300, 0, 0}, 1000.0f, true, {19.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z << " within "
                                        << c.maxDistance);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, NavMesh::AllAreas), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.2f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.2f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.2f);
        EXPECT_LE(hit.distance, c.maxDistance);
        // The distance is measured in all three dimensions: the point 1.5 above the ground reports
        // about 1.5 although it hardly moves sideways.
        EXPECT_NEAR(hit.distance, (hit.position - c.point).get_magnitude(), 1e-3f);
        // The hit carries a mask bit, not an area index: area 0 comes back as 1 << 0 = 1.
        EXPECT_EQ(hit.mask, 1 << NavMesh::GetAreaFromName("Default"));
    }
    NavMeshHit hit;
    // The point lies on the mesh, so only the area mask can make this fail: 1 << 2 = 4 admits no
    // ground of area 0.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 1.0f, 1 << NavMesh::GetAreaFromName("Jump")));
}

TEST_F(NavMeshTest, AClearLineHasTwoCornersAndAWallMore) {
    NavMeshPath path;
    // The line at z -10 runs 4 past the wall's end at z -6, well beyond the 0.5 radius, so only
    // start and end are left as corners.
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -10}, {8, 0, -10}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.get_status(), NavMeshPathStatus::PathComplete);
    ASSERT_EQ(path.get_corners().size(), 2u);
    EXPECT_LT(HorizontalDistance(path.get_corners().front(), {-8, 0, -10}), 0.05f);
    EXPECT_LT(HorizontalDistance(path.get_corners().back(), {8, 0, -10}), 0.05f);

    // The same path object is used again, so the second result must replace the two corners of the
    // first.
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.get_status(), NavMeshPathStatus::PathComplete);
    const auto& corners = path.get_corners();
    EXPECT_GT(corners.size(), 2u);
    // Round an end of the wall (z beyond 6), never through it.
    bool pastAnEnd = false;
    for (const Vector3& corner : corners) pastAnEnd = pastAnEnd || std::fabs(corner.z) > 6.0f;
    EXPECT_TRUE(pastAnEnd);
    // Going round by about (-1, 6.5) and (1, 6.5) takes 9.55 + 2 + 9.55, roughly 21.1, against 16
    // straight through.
    EXPECT_GT(PathLength(corners), 16.0f + 4.0f);
}

TEST_F(NavMeshTest, APathFromOffTheMeshFails) {
    NavMeshPath path;
    // The start is 80 beyond the ground's edge at z 20. A failed search must leave the path
    // invalid and empty, not partly filled.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 100}, {8, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.get_status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.get_corners().empty());
    // Both ends are on the mesh here; the mask alone rules the path out.
    EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, 1 << NavMesh::GetAreaFromName("Jump"), path));
}

TEST_F(NavMeshTest, RaycastStopsAtTheWallEdge) {
    NavMeshHit hit;
    // True means the ray was blocked. From x -8 to the mesh edge at x -1 it travels 7, and the
    // edge's normal points back towards the start, along -x.
    EXPECT_TRUE(NavMesh::Raycast({-8, 0, 0}, {8, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -1.0f, 0.2f);
    EXPECT_NEAR(hit.position.z, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 7.0f, 0.2f);
    EXPECT_LT(hit.normal.x, -0.9f);

    // The hit of the blocked ray is passed in again, so a clear ray has to reset its flag and
    // report the end point as the position.
    EXPECT_FALSE(NavMesh::Raycast({-8, 0, -10}, {8, 0, -10}, hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(hit.position, Vector3(8, 0, -10));
}

TEST_F(NavMeshTest, AreasByName) {
    EXPECT_EQ(NavMesh::GetAreaFromName("Default"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetNavMeshLayerFromName("Jump"), 2);
    // An unknown name gives -1. Code that builds a mask from the result has to check for that
    // first, since shifting by a negative count is undefined.
    EXPECT_EQ(NavMesh::GetAreaFromName("Swamp"), -1);
}

TEST_F(NavMeshTest, AnAgentWalksRoundTheWallAndStopsWithinItsStoppingDistance) {
    NavMeshAgent* agent = MakeAgent({-8, 0, 0}, 0.5f);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    // SetDestination accepts the request without searching at once: the path is pending until the
    // next frame, then present.
    EXPECT_TRUE(agent->get_pathPending());
    EXPECT_FALSE(agent->get_hasPath());
    Step();
    EXPECT_FALSE(agent->get_pathPending());
    EXPECT_TRUE(agent->get_hasPath());
    // The remaining distance follows the path round the wall, about 21, and not the straight 16.
    EXPECT_GT(agent->get_remainingDistance(), 20.0f);
    EXPECT_GT(agent->get_desiredVelocity().get_magnitude(), 0.0f);

    engine::Transform* transform = agent->get_transform();
    float topSpeed = 0.0f;
    int frames = 0;
    // Allows 30 seconds at 60 frames a second. Running out leaves frames at 1800, which the check
    // after the loop reports as never arriving.
    for (; frames < 60 * 30; ++frames) {
        Step();
        const Vector3 at = transform->get_position();
        // This rectangle is the bare wall without the agent's radius, so the check fails only when
        // the agent's centre is inside the wall itself.
        ASSERT_FALSE(std::fabs(at.x) < 0.5f && std::fabs(at.z) < 6.0f) << "walked into the wall at frame " << frames;
        topSpeed = std::max(topSpeed, agent->get_velocity().get_magnitude());
        // Both conditions are needed: the distance alone would end the loop while the agent is
        // still braking, and the speed alone could end it at a standstill elsewhere.
        if (agent->get_remainingDistance() <= 0.5f && agent->get_velocity().get_magnitude() < 1e-4f) break;
    }
    EXPECT_LT(frames, 60 * 30) << "never arrived";
    EXPECT_NEAR(topSpeed, agent->get_speed(), 1e-3f);
    const float left = HorizontalDistance(transform->get_position(), {8, 0, 0});
    EXPECT_LE(left, 0.5f + 0.05f);
    EXPECT_GE(left, 0.3f);  // braked for the stopping distance, not run to the end
    EXPECT_EQ(agent->get_desiredVelocity(), Vector3::zero);
    // Facing along its last heading: towards the destination.
    EXPECT_GT(Vector3::Dot(transform->get_forward(), (Vector3(8, 0, 0) - transform->get_position()).get_normalized()),
              0.9f);
}

TEST_F(NavMeshTest, WithoutAStoppingDistanceTheAgentEndsItsPathAtTheDestination) {
    NavMeshAgent* agent = MakeAgent({-8, 0, -10}, 0.0f);
    ASSERT_TRUE(agent->SetDestination({-2, 0, -10}));
    StepSeconds(5.0f);
    // With a stopping distance of 0 the agent drops its path on arrival, so the remaining distance
    // reads exactly 0 and not a small rest.
    EXPECT_FALSE(agent->get_hasPath());
    EXPECT_FALSE(agent->get_pathPending());
    EXPECT_EQ(agent->get_remainingDistance(), 0.0f);
    EXPECT_LT(HorizontalDistance(agent->get_transform()->get_position(), {-2, 0, -10}), 0.01f);
}

TEST_F(NavMeshTest, ASetVelocityDrivesTheAgentAndUpdatePositionDecidesWhetherTheTransformFollows) {
    NavMeshAgent* agent = MakeAgent({-8, 0, -10}, 0.0f);
    agent->set_updatePosition(false);
    agent->set_velocity({60, 0, 0});  // one metre in a frame of 1/60 s
    Step();
    // The agent's own position has gone on to x -7 while the transform stays at -8.
    EXPECT_NEAR(agent->get_transform()->get_position().x, -8.0f, 1e-3f);
    agent->set_updatePosition(true);
    agent->set_velocity({60, 0, 0});
    Step();
    // The second frame takes the agent from -7 to -6 and the transform jumps to it. Moving the
    // transform on from where it stood would give -7.
    EXPECT_NEAR(agent->get_transform()->get_position().x, -6.0f, 1e-3f) << "the agent moved on without the transform";
    // A velocity into the wall is stopped at the mesh edge.
    agent->Warp({-2, 0, 0});
    // Five frames ask for 5 metres where only 1 is free between x -2 and the mesh edge at x -1.
    for (int i = 0; i < 5; ++i) {
        agent->set_velocity({60, 0, 0});
        Step();
    }
    EXPECT_NEAR(agent->get_transform()->get_position().x, -1.0f, 0.2f);
}

TEST_F(NavMeshTest, WarpOffTheMeshLandsOnTheNearestPoint) {
    NavMeshAgent* agent = MakeAgent({-8, 0, 0}, 0.0f);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    Step();
    ASSERT_TRUE(agent->get_hasPath());
    // The target is 2.5 beyond the edge at x 19.5, which Warp still bridges. A successful warp
    // also drops the path and the velocity, so the agent does not set off again from its new
    // place.
    EXPECT_TRUE(agent->Warp({22, 0.5f, 3}));
    const Vector3 at = agent->get_transform()->get_position();
    EXPECT_NEAR(at.x, 19.5f, 0.2f);
    EXPECT_NEAR(at.y, 0.0f, 0.2f);
    EXPECT_NEAR(at.z, 3.0f, 0.2f);
    EXPECT_FALSE(agent->get_hasPath());
    EXPECT_EQ(agent->get_velocity(), Vector3::zero);
    // Nothing of the mesh within reach: the agent stays where it was.
    EXPECT_FALSE(agent->Warp({0, 0, 100}));
    EXPECT_EQ(agent->get_transform()->get_position(), at);
    agent->ResetPath();
    EXPECT_FALSE(agent->get_hasPath());
}

TEST_F(NavMeshTest, AnAgentOffTheMeshRefusesDestinations) {
    // An agent may be created away from any mesh. It refuses destinations, and the step must not
    // pull it onto the ground 80 away.
    NavMeshAgent* agent = MakeAgent({0, 0, 100}, 0.0f);
    EXPECT_FALSE(agent->SetDestination({8, 0, 0}));
    Step();
    EXPECT_EQ(agent->get_transform()->get_position(), Vector3(0, 0, 100));
}

TEST_F(NavMeshTest, UnloadingTheMeshFailsEveryQuery) {
    // The agent is made while the mesh is still loaded, so it has to cope with losing the mesh it
    // stood on.
    NavMeshAgent* agent = MakeAgent({-8, 0, 0}, 0.0f);
    NavMesh::Unload();
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 10.0f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, -10}, {8, 0, -10}, NavMesh::AllAreas, path));
    EXPECT_FALSE(agent->SetDestination({8, 0, 0}));
    Step();
    // Back again: the agent finds the mesh where it stands.
    ASSERT_TRUE(NavMesh::LoadFile(kNavFile, hash));
    // A frame runs before the destination is set, in which the agent can take up the newly loaded
    // mesh.
    Step();
    EXPECT_TRUE(agent->SetDestination({8, 0, 0}));
}

// --- carving obstacles -----------------------------------------------------------

class NavMeshCarvingTest : public NavMeshTest {
protected:
    // An obstacle across the clear line z = -10 at x = 0.
    engine::NavMeshObstacle* MakeObstacle(engine::NavMeshObstacleShape shape, bool carving = true) {
        engine::GameObject* object = engine::GameObject::Create("Crate");
        // The centre at y 1 with a height of 2 stands the crate exactly on the ground.
        object->get_transform()->set_position({0, 1, -10});
        auto* obstacle = object->AddComponent<engine::NavMeshObstacle>();
        SetRecordField(*obstacle, "shape", shape);
        obstacle->set_size({2, 2, 2});
        obstacle->set_radius(1.0f);
        // Carving is switched on last, because the cut is made at once: tests read get_isCarved
        // and query paths without a step, and need the final shape and size in it.
        obstacle->set_carving(carving);
        return obstacle;
    }

    static std::vector<Vector3> Corners(const Vector3& from, const Vector3& to) {
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
        // Asking for a complete path keeps a partial one, which ends short of the target, from
        // passing as a way round.
        EXPECT_EQ(path.get_status(), NavMeshPathStatus::PathComplete);
        return path.get_corners();
    }

    // Whether the mesh still has ground right at `point`.
    static bool OnMesh(const Vector3& point) {
        // The short reach of 0.3 is what makes this a test for holes: a carved crate clears about
        // 1.5 around its centre, so no remaining ground is near enough to answer there.
        NavMeshHit hit;
        return NavMesh::SamplePosition(point, hit, 0.3f, NavMesh::AllAreas);
    }
};

TEST_F(NavMeshCarvingTest, ACarvingObstacleTurnsAStraightPathAsideAndGivesItBackWhenItGoes) {
    const Vector3 from(-8, 0, -10), to(8, 0, -10);
    // The three ways a carve can end; each has to give the ground back.
    enum class Lift { Disable, ClearCarving, Destroy };
    struct Case {
        const char* name;
        engine::NavMeshObstacleShape shape;
        Lift lift;
    };
    const Case cases[] = {
        {"box, disabled", engine::NavMeshObstacleShape::Box, Lift::Disable},
        {"box, carving cleared", engine::NavMeshObstacleShape::Box, Lift::ClearCarving},
        {"cylinder, destroyed", engine::NavMeshObstacleShape::Capsule, Lift::Destroy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run at the start of each case, this also shows that the case before left no cut behind.
        ASSERT_EQ(Corners(from, to).size(), 2u);
        engine::NavMeshObstacle* obstacle = MakeObstacle(c.shape);
        EXPECT_TRUE(obstacle->get_isCarved());
        const std::vector<Vector3> around = Corners(from, to);
        ASSERT_GT(around.size(), 2u);
        EXPECT_GT(PathLength(around), 16.0f);
        // Every leg keeps an agent radius clear of the obstacle (1 from its centre).
        for (std::size_t i = 1; i < around.size(); ++i)
            for (int k = 0; k <= 20; ++k) {
                const Vector3 p = Vector3::Lerp(around[i - 1], around[i], static_cast<float>(k) / 20.0f);
                // The larger of the two offsets measures distance from the centre in squares, like
                // the box. Its half width of 1 plus the radius of 0.5 puts the edge at 1.5, and
                // 1.3 leaves 0.2 of slack.
                EXPECT_GT(std::max(std::abs(p.x), std::abs(p.z + 10.0f)), 1.3f) << p.x << "," << p.z;
            }
        EXPECT_FALSE(OnMesh({0, 0, -10}));
        EXPECT_TRUE(OnMesh({0, 0, -13}));

        // No step follows the lift, so the straight path has to be back by the very next query.
        if (c.lift == Lift::Disable) obstacle->set_enabled(false);
        if (c.lift == Lift::ClearCarving) obstacle->set_carving(false);
        if (c.lift == Lift::Destroy) engine::Object::DestroyImmediate(obstacle->get_gameObject());
        EXPECT_EQ(Corners(from, to).size(), 2u);
        EXPECT_TRUE(OnMesh({0, 0, -10}));
        // After Lift::Destroy the pointer is dangling, so only the other two cases may still use
        // it. Their objects must go before the next crate is put in the same place.
        if (c.lift != Lift::Destroy) engine::Object::DestroyImmediate(obstacle->get_gameObject());
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(NavMeshCarvingTest, WithoutCarvingAnObstacleLeavesTheMeshAlone) {
    engine::NavMeshObstacle* obstacle = MakeObstacle(engine::NavMeshObstacleShape::Box, false);
    // A few frames give the obstacle the chance to carve if it were going to.
    Step(3);
    EXPECT_FALSE(obstacle->get_isCarved());
    EXPECT_EQ(Corners({-8, 0, -10}, {8, 0, -10}).size(), 2u);
    EXPECT_TRUE(OnMesh({0, 0, -10}));
}

TEST_F(NavMeshCarvingTest, AShapeCutsTheGroundItStandsOnButNotFromHighAbove) {
    // The crate is 2 high; the level's agents climb 0.4.
    const std::pair<float, bool> cases[] = {{0.0f, true}, {0.3f, true}, {1.0f, false}};
    for (const auto& [bottom, cuts] : cases) {
        SCOPED_TRACE(bottom);
        for (const auto shape : {engine::NavMeshObstacleShape::Box, engine::NavMeshObstacleShape::Capsule}) {
            engine::NavMeshObstacle* obstacle = MakeObstacle(shape);
            // Without this the move below would count as motion and the cut would wait until the
            // crate had stood still; now a single step is enough.
            obstacle->set_carveOnlyStationary(false);
            obstacle->get_transform()->set_position({0, bottom + 1.0f, -10});
            Step();
            // The flag is true even for the crate at height 1, which removes no ground. It says
            // that the obstacle takes part in carving, not that the mesh has a hole.
            EXPECT_TRUE(obstacle->get_isCarved());
            EXPECT_EQ(OnMesh({0, 0, -10}), !cuts);
            engine::Object::DestroyImmediate(obstacle->get_gameObject());
        }
    }
}

TEST_F(NavMeshCarvingTest, ABoxCarvesAlongItsTurnedLength) {
    // A 0.2 x 8 board turned 45 degrees: its length runs from (-x, -z) to (+x, +z).
    engine::NavMeshObstacle* board = MakeObstacle(engine::NavMeshObstacleShape::Box);
    board->get_transform()->set_position({0, 1, 5});
    board->get_transform()->set_rotation(engine::Quaternion::Euler(0, 45, 0));
    board->set_size({0.2f, 2, 8});
    // The offset (2, 2) is 2.83 along the board, inside its half length of 4. The offset (2, -2)
    // is the same distance across it, far outside the 0.1 + 0.5 = 0.6 that the cut reaches, so a
    // board turned the wrong way fails all four probes.
    EXPECT_FALSE(OnMesh({2, 0, 7}));
    EXPECT_FALSE(OnMesh({-2, 0, 3}));
    EXPECT_TRUE(OnMesh({2, 0, 3}));
    EXPECT_TRUE(OnMesh({-2, 0, 7}));
}

TEST_F(NavMeshCarvingTest, AnAgentOnItsWayGoesRoundAnObstacleThatAppearsAndArrives) {
    NavMeshAgent* agent = MakeAgent({-8, 0, -10}, 0.0f);
    ASSERT_TRUE(agent->SetDestination({8, 0, -10}));
    Step();
    ASSERT_TRUE(agent->get_hasPath());
    // The crate is added only once the agent has a straight path through that spot, so arriving
    // requires a new path on the way.
    MakeObstacle(engine::NavMeshObstacleShape::Box);
    float nearest = 100.0f;
    // Waiting on a pending path as well keeps the loop going if the agent is briefly without one
    // while it is replanned. The limit is 12 seconds.
    for (int frame = 0; frame < 60 * 12 && (agent->get_hasPath() || agent->get_pathPending()); ++frame) {
        Step();
        const Vector3 at = agent->get_transform()->get_position();
        nearest = std::min(nearest, std::max(std::abs(at.x), std::abs(at.z + 10.0f)));
    }
    EXPECT_LT(HorizontalDistance(agent->get_transform()->get_position(), {8, 0, -10}), 0.1f);
    EXPECT_GT(nearest, 1.3f);  // never through the crate
}

TEST_F(NavMeshCarvingTest, AMovingObstacleCarvesOnlyOnceItStandsStill) {
    engine::NavMeshObstacle* obstacle = MakeObstacle(engine::NavMeshObstacleShape::Box);
    obstacle->set_carvingTimeToStationary(0.5f);
    // A new obstacle counts as standing still and carves at once; the waiting time applies after
    // it has moved.
    ASSERT_TRUE(obstacle->get_isCarved());
    engine::Transform* transform = obstacle->get_transform();
    // Thirty frames of 0.1 take the crate from z -10 to z -7. The first move already lifts the
    // cut, and it stays away for as long as the crate keeps moving.
    for (int frame = 0; frame < 30; ++frame) {  // drives along z at 6 m/s
        transform->set_position(transform->get_position() + Vector3(0, 0, 0.1f));
        Step();
        EXPECT_FALSE(obstacle->get_isCarved());
    }
    EXPECT_TRUE(OnMesh({0, 0, -10}));
    // The two waits lie on either side of the 0.5 second limit: 0.3 is too short, 0.6 in total is
    // enough.
    StepSeconds(0.3f);
    EXPECT_FALSE(obstacle->get_isCarved());
    StepSeconds(0.3f);
    EXPECT_TRUE(obstacle->get_isCarved());
    EXPECT_FALSE(OnMesh({0, 0, -7}));  // where it stopped
    EXPECT_TRUE(OnMesh({0, 0, -10}));

    // Not only when stationary: carved again wherever it moves to.
    obstacle->set_carveOnlyStationary(false);
    transform->set_position({0, 1, -13});
    Step();
    EXPECT_TRUE(obstacle->get_isCarved());
    EXPECT_FALSE(OnMesh({0, 0, -13}));
    EXPECT_TRUE(OnMesh({0, 0, -7}));
}

TEST_F(NavMeshCarvingTest, ACarveOutlivesNoMeshAndComesBackWithTheNextOne) {
    engine::NavMeshObstacle* obstacle = MakeObstacle(engine::NavMeshObstacleShape::Box);
    NavMesh::Unload();
    // The obstacle outlives the mesh, but its cut goes with it. After the reload it likewise takes
    // a frame until the obstacle carves the new mesh.
    Step();
    EXPECT_FALSE(obstacle->get_isCarved());
    ASSERT_TRUE(NavMesh::LoadFile(kNavFile, hash));
    EXPECT_TRUE(OnMesh({0, 0, -10}));  // a fresh mesh, not carved yet
    Step();
    EXPECT_TRUE(obstacle->get_isCarved());
    EXPECT_FALSE(OnMesh({0, 0, -10}));
    engine::Object::DestroyImmediate(obstacle->get_gameObject());
    EXPECT_TRUE(OnMesh({0, 0, -10}));
}

// --- the file ------------------------------------------------------------------

class NavMeshFileTest : public EngineFixture {
protected:
    void TearDown() override {
        // Some of these tests leave a mesh loaded, which must not reach the next test.
        NavMesh::Unload();
        EngineFixture::TearDown();
    }
    std::string Path(const std::string& name) const { return dataFolder->get_path() + "/" + name; }

    LogCapture log;
};

TEST_F(NavMeshFileTest, TheBakeToolRoundTripsTheSampleLevel) {
    const std::string out = Path("Baked.navmesh");
    std::string error;
    ASSERT_TRUE(NavMeshBuilder::BakeScene(kScene, out, error)) << error;
    EXPECT_EQ(engine::GameObject::Find("Ground"), nullptr);  // the bake's objects are gone again
    const engine::NavMeshSource source = GatherSample();
    ASSERT_TRUE(NavMesh::LoadFile(out, source.Hash())) << log.Dump();
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, -10}, {8, 0, -10}, NavMesh::AllAreas, path));

    engine::NavMeshFileContents contents;
    ASSERT_TRUE(NavMeshBuilder::DecodeFile(ReadBytes(out), contents, error)) << error;
    EXPECT_EQ(contents.hash, source.Hash());
    EXPECT_EQ(contents.agentRadius, 0.5f);
    EXPECT_EQ(contents.agentHeight, 2.0f);
    // Encoding the decoded contents again must give the same bytes, so no field is lost or changed
    // on the way through.
    EXPECT_EQ(NavMeshBuilder::EncodeFile(contents), ReadBytes(out));
}

TEST_F(NavMeshFileTest, ASceneWithoutSettingsIsNotBaked) {
    std::string error;
    EXPECT_FALSE(NavMeshBuilder::BakeScene(std::string(ProjectSourceDir()) + "/assets/Scenes/Boot.json",
                                           Path("Boot.navmesh"), error));
    // The error has to name what the scene lacks, and a refused bake must not leave a file behind.
    EXPECT_NE(error.find("NavMeshSettings"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Path("Boot.navmesh")));
}

TEST_F(NavMeshFileTest, DamagedFilesAreRefusedWithOneError) {
    const std::string good = ReadBytes(kNavFile);
    ASSERT_GT(good.size(), 100u);
    engine::NavMeshFileContents contents;
    std::string error;
    ASSERT_TRUE(NavMeshBuilder::DecodeFile(good, contents, error));
    // The file's own hash is used as the expected one, so the damaged cases fail for their damage
    // and only the last case fails for its hash.
    const std::uint64_t hash = contents.hash;

    std::string otherVersion = good;
    // The version follows the 4 bytes of magic, so byte 4 is its lowest byte.
    otherVersion[4] = static_cast<char>(NavMeshBuilder::FileVersion + 1);
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);
    std::string longer = good + "x";
    struct Case {
        const char* name;
        std::string bytes;
        std::uint64_t expectedHash;
        const char* reason;
    };
    // The reason depends on how far reading gets. With 4 or 15 bytes the header is incomplete and
    // the file counts as truncated; from 20 bytes on the header can be read and the contents no
    // longer agree with it. The stale case is an intact file checked against another hash.
    const Case cases[] = {
        {"empty", "", hash, "not a navigation file"},
        {"magic only", good.substr(0, 4), hash, "truncated"},
        {"header cut", good.substr(0, 15), hash, "truncated"},
        {"header only", good.substr(0, 20), hash, "damaged"},
        {"last byte cut", good.substr(0, good.size() - 1), hash, "damaged"},
        {"a byte more", longer, hash, "damaged"},
        {"other version", otherVersion, hash, "format version"},
        {"flipped bit", flipped, hash, "damaged"},
        {"stale", good, hash + 1, "stale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("Level.navmesh");
        WriteBytes(path, c.bytes);
        // Clearing the log each round makes the count of 1 belong to this case alone.
        log.Clear();
        EXPECT_FALSE(NavMesh::LoadFile(path, c.expectedHash));
        EXPECT_FALSE(NavMesh::get_isLoaded());
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.reason)) << log.Dump();
    }
    log.Clear();
    EXPECT_FALSE(NavMesh::LoadFile(Path("Nowhere.navmesh"), hash));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "missing"));
}

TEST_F(NavMeshFileTest, MeshDataThatDisagreesWithItsHeaderIsRefused) {
    engine::NavMeshFileContents contents;
    std::string error;
    ASSERT_TRUE(NavMeshBuilder::DecodeFile(ReadBytes(kNavFile), contents, error));
    // A whole, checksummed file whose Detour data is cut short: caught before Detour reads it.
    contents.detourData.resize(contents.detourData.size() - 4);
    const std::string path = Path("Short.navmesh");
    // EncodeFile writes a matching checksum for the shortened data, so the outer check passes and
    // only the comparison with the mesh header can refuse the file.
    WriteBytes(path, NavMeshBuilder::EncodeFile(contents));
    EXPECT_FALSE(NavMesh::LoadFile(path, contents.hash));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "header describes")) << log.Dump();
    EXPECT_FALSE(NavMesh::get_isLoaded());
}

TEST_F(NavMeshFileTest, DamagedTileLayersAreRefusedBeforeATileIsBuilt) {
    engine::NavMeshFileContents good;
    std::string error;
    ASSERT_TRUE(NavMeshBuilder::DecodeFile(ReadBytes(kNavFile), good, error));
    // The tiled mesh data: a 48-byte grid, the layer count at 48, the first
    // layer's size at 52 and its bytes from 56 (magic at +0, tile x at +8,
    // compressed cells from +56).
    const std::string& tiles = good.detourData;
    // Reads four bytes with the lowest first: 01 02 00 00 gives 0x0201 = 513. The cast to unsigned
    // char matters where char is signed, as a byte of 0x80 or more would otherwise fill the upper
    // bits with ones.
    auto U32At = [&tiles](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= std::uint32_t(static_cast<unsigned char>(tiles[at + i])) << (8 * i);
        return value;
    };
    // The counterpart of U32At: 1000 is 0x3e8 and is stored as e8 03 00 00.
    auto PutU32At = [](std::string& bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xffu);
    };
    const std::uint32_t firstSize = U32At(52);
    // The edits below need these sizes: more than one layer, and a first layer long enough that
    // its third byte from the end is among the compressed cells.
    ASSERT_GT(U32At(48), 1u);
    ASSERT_GT(firstSize, 80u);
    const std::string firstLayer = tiles.substr(56, firstSize);

    std::string magic = tiles, offGrid = tiles, cells = tiles, twice = tiles, grid = tiles;
    magic[56] = static_cast<char>(magic[56] ^ 0x01);
    PutU32At(offGrid, 56 + 8, 1000);
    cells[56 + firstSize - 3] = static_cast<char>(cells[56 + firstSize - 3] ^ 0x5a);
    // The count goes up by one and a full copy of the first layer, size field included, is
    // appended. The layout stays consistent, so the repetition is the only thing to object to.
    PutU32At(twice, 48, U32At(48) + 1);
    twice += std::string(tiles.substr(52, 4)) + firstLayer;
    PutU32At(grid, 20, 0);  // 0 cells a tile
    const std::pair<const char*, std::string> cases[] = {
        {"tile layer of another Detour format", magic},
        {"tile layer outside the grid", offGrid},
        {"tile layer that does not decompress", cells},
        {"a layer twice", twice},
        {"impossible layout", grid},
    };
    for (const auto& [reason, bytes] : cases) {
        SCOPED_TRACE(reason);
        // Each round starts from the good contents and swaps only the tile data. Encoding gives it
        // a fresh checksum, so the load gets as far as the layers themselves.
        engine::NavMeshFileContents contents = good;
        contents.detourData = bytes;
        const std::string path = Path("Layers.navmesh");
        WriteBytes(path, NavMeshBuilder::EncodeFile(contents));
        log.Clear();
        EXPECT_FALSE(NavMesh::LoadFile(path, contents.hash));
        EXPECT_FALSE(NavMesh::get_isLoaded());
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, reason)) << log.Dump();
    }
}

TEST_F(NavMeshFileTest, TheOldSingleTileVersionIsRefusedForARebake) {
    std::string old = ReadBytes(kNavFile);
    // Only the version byte changes, so the load has to judge the version before it interprets the
    // rest.
    old[4] = 1;
    const std::string path = Path("Old.navmesh");
    WriteBytes(path, old);
    EXPECT_FALSE(NavMesh::LoadFile(path, GatherSample().Hash()));
    EXPECT_FALSE(NavMesh::get_isLoaded());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "format version 1, expected 2")) << log.Dump();
    // Queries fail as without a mesh; a carving obstacle carves nothing.
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    auto* obstacle = crate->AddComponent<engine::NavMeshObstacle>();
    obstacle->set_carving(true);
    Step();
    EXPECT_FALSE(obstacle->get_isCarved());
    NavMeshPath path2;
    EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, -10}, {8, 0, -10}, NavMesh::AllAreas, path2));
}

// --- the level load ------------------------------------------------------------

class NavMeshLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The build lists two scenes, but no navigation file is written here; each test adds the
        // one it needs.
        assets.Write("BuildSettings.json", R"({"productName": "Test", "version": "1.0", "scenes": ["SampleLevel", "Plain"]})");
        assets.Write("Scenes/SampleLevel.json", ReadBytes(kScene));
        assets.Write("Scenes/Plain.json", R"({"objects": [{"name": "Nothing"}]})");
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so mesh and scenes are let go while the
        // engine still exists.
        NavMesh::Unload();
        engine::SceneManager::Reset();
    }

    // Members are built in this order and destroyed in reverse, so the asset folder is there
    // before the engine starts and outlasts it.
    TempAssets assets;
    engine::Engine world;
    LogCapture log;
};

TEST_F(NavMeshLevelTest, TheLevelLoadReadsTheFileBesideTheScene) {
    assets.Write("Scenes/SampleLevel.navmesh", ReadBytes(kNavFile));
    engine::SceneManager::LoadLevel("SampleLevel");
    EXPECT_TRUE(NavMesh::get_isLoaded()) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    // A scene without navigation settings has no mesh, and that is no error.
    engine::SceneManager::LoadLevel("Plain");
    EXPECT_FALSE(NavMesh::get_isLoaded());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(NavMeshLevelTest, ASceneWithoutItsFileHasNoMeshAndOneError) {
    engine::SceneManager::LoadLevel("SampleLevel");
    EXPECT_FALSE(NavMesh::get_isLoaded());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SampleLevel.navmesh")) << log.Dump();
    EXPECT_NE(engine::GameObject::Find("Ground"), nullptr);  // the level itself is there
}

TEST_F(NavMeshLevelTest, AMovedObstacleMakesTheFileStale) {
    assets.Write("Scenes/SampleLevel.navmesh", ReadBytes(kNavFile));
    std::string scene = ReadBytes(kScene);
    const std::string wall = R"("localPosition": [10, 1, 10])";
    // The search text must match the scene file's spacing exactly. The ASSERT stops the test if it
    // does not, as replace would throw on a position of npos.
    ASSERT_NE(scene.find(wall), std::string::npos);
    scene.replace(scene.find(wall), wall.size(), R"("localPosition": [11, 1, 10])");
    assets.Write("Scenes/SampleLevel.json", scene);
    // Moving the object by 1 changes the gathered geometry and so its hash, while the file beside
    // the scene still holds the old one.
    engine::SceneManager::LoadLevel("SampleLevel");
    EXPECT_FALSE(NavMesh::get_isLoaded());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "stale")) << log.Dump();
}

}  // namespace
