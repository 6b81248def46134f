/*
 * Checks how a shot ray through an actor becomes a list of zone records. The fixture builds meshes
 * whose zones are read from a colour map, and box-shaped parts that count only with a suitable
 * weapon. Most tests set up a few of these, shoot along z and compare zone names in order, since
 * the order of the records is part of the result. The rest look at single records, at comparing
 * zones by name, and at a part's own ray test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorHitReceiver.h"
#include "actors/ActorPart.h"
#include "app/AppRoot.h"
#include "common/MathAssertions.h"
#include "core/SkinnedMeshRaycaster.h"
#include "engine/BoxCollider.h"
#include "engine/Mesh.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "weapons/HitSurfaceSampler.h"
#include "weapons/WeaponFixture.h"

namespace {

using engine::GameObject;
using engine::Ray;
using engine::Vector2;
using engine::Vector3;
using game::ActorHitReceiver;
using game::HitSurfaceSampler;
using game::ShotHitRecord;

const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const engine::Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);

// An actor whose meshes are pairs of squares facing -z; every square reads one
// column of a zone map that is red ("Head") on the left and green ("Body") on the right.
class ActorHitReceiverTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        // Four columns, split after the second: u = 0.1 falls in column 0 (0.1 x 4 = 0.4) and u =
        // 0.9 in column 3 (3.6), both well away from the border between the colours.
        map = std::make_unique<engine::Texture2D>(4, 4, engine::TextureFormat::RGBA32, false);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) map->SetPixel(x, y, x < 2 ? kRed : kGreen);
        actor = GameObject::Create("Actor");
        receiver = actor->AddComponent<ActorHitReceiver>();
    }

    // Squares at the depths; square i reads the map at u[i] (0.1 left, 0.9 right).
    HitSurfaceSampler* AddMesh(const std::string& name, const std::vector<float>& depths, const std::vector<float>& u) {
        std::vector<Vector3> vertices;
        std::vector<Vector2> uv;
        std::vector<int> triangles;
        for (std::size_t i = 0; i < depths.size(); ++i) {
            const float z = depths[i];
            // Taken before the new corners are added, so it is the index of this square's first
            // corner: 0, 4, 8 and so on.
            const int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), {{-1.0f, -1.0f, z}, {-1.0f, 1.0f, z}, {1.0f, 1.0f, z}, {1.0f, -1.0f, z}});
            // All four corners share one texture coordinate, so a hit anywhere on the square reads
            // the same spot of the map.
            uv.insert(uv.end(), 4, Vector2(u[i], 0.5f));
            // The two triangles share the diagonal from (-1, -1) to (1, 1). A ray through the
            // middle, such as the one in Shoot, runs exactly along that edge and may meet both of
            // them.
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        // The renderer gets only a raw pointer, so the mesh is owned by this list. Its elements
        // are unique pointers, which keeps each mesh at its address when the list grows.
        auto& mesh = meshes.emplace_back(std::make_unique<engine::Mesh>());
        mesh->set_vertices(vertices);
        mesh->set_uv(uv);
        mesh->set_triangles(triangles);
        GameObject* object = GameObject::Create(name);
        object->get_transform()->SetParent(actor->get_transform(), false);
        object->AddComponent<engine::SkinnedMeshRenderer>()->set_sharedMesh(mesh.get());
        // With culling off, a hit does not depend on the winding of the triangles.
        object->AddComponent<game::SkinnedMeshRaycaster>()->set_cullBackFaces(false);
        auto* sampler = object->AddComponent<HitSurfaceSampler>();
        HitSurfaceSampler::SurfaceMaterial zones;
        zones.name = "Skin";
        zones.map = map.get();
        // One top material carries the map, and its two children give names to the colours found
        // in it. Tests change a child's name or colour to alter what a hit reads.
        zones.children.resize(2);
        zones.children[0].name = "Head";
        zones.children[0].colour = kRed;
        zones.children[1].name = "Body";
        zones.children[1].colour = kGreen;
        sampler->set_MaterialEntries({zones});
        samplers.push_back(sampler);
        // The whole list is handed over again after each mesh, so the receiver holds the meshes in
        // the order in which they were added.
        receiver->set_Samplers(samplers);
        return sampler;
    }

    // A part: a 1 x 1 x 1 box at z = `depth` in the zone.
    game::ActorPart* AddPart(game::HitZone zone, float depth) {
        GameObject* object = GameObject::Create("Part");
        object->get_transform()->SetParent(actor->get_transform(), false);
        object->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, depth));
        // The box reaches half a unit each way, so its front face is at depth - 0.5. From the
        // start at z -5, a part at depth 3 is hit at distance 5 + 2.5 = 7.5.
        object->AddComponent<engine::BoxCollider>()->set_size(Vector3::one);
        auto* part = object->AddComponent<game::ActorPart>();
        part->set_Zone(zone);
        // The list is optional and is made with the first part, so tests without parts also cover
        // a receiver that has no list at all.
        if (!receiver->parts) receiver->parts.emplace();
        receiver->parts->emplace_back(part);
        return part;
    }

    // The root's shooter holding a gun of the part level.
    void Arm(int partLevel) {
        // The root object has to exist before get_Instance is used to give it the shooter.
        GameObject::Create("Root")->AddComponent<game::AppRoot>();
        game::PlayerShooter* shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle")))});
        game::AppRoot::get_Instance()->set_Shooter(shooter);
        shooter->get_CurrentWeapon()->get_Definition()->set_PartLevel(partLevel);
    }

    [[nodiscard]] std::vector<ShotHitRecord> Shoot() const {
        // The direction has length 2 on purpose: distances must still come out in world units, as
        // for a direction of length 1.
        return receiver->RaycastZones(Ray(Vector3(0.0f, 0.0f, -5.0f), Vector3(0.0f, 0.0f, 2.0f)));
    }

    // A record whose name is missing shows up here as an empty string, just like one with an empty
    // name. Use get_HasZoneName where the difference matters.
    static std::vector<std::string> Zones(const std::vector<ShotHitRecord>& records) {
        std::vector<std::string> zones;
        for (const ShotHitRecord& record : records) zones.push_back(record.get_ZoneName());
        return zones;
    }

    std::unique_ptr<engine::Texture2D> map;
    GameObject* actor = nullptr;
    ActorHitReceiver* receiver = nullptr;
    // Kept between AddMesh calls as raw pointers. A test that clears the scene must empty it too.
    std::vector<HitSurfaceSampler*> samplers;
};

using Names = std::vector<std::string>;

TEST_F(ActorHitReceiverTest, MissYieldsNoRecord) {
    AddMesh("Body", {1.0f}, {0.1f});
    AddPart(game::HitZone::Leg, 3.0f);
    // With part level 1 the parts are tested as well, so the empty result covers both ways of
    // being hit. The ray at x = 5 passes the squares, which end at 1, and the part, which ends at
    // 0.5.
    Arm(1);
    EXPECT_TRUE(receiver->RaycastZones(Ray(Vector3(5.0f, 0.0f, -5.0f), Vector3::forward)).empty());
}

TEST_F(ActorHitReceiverTest, SingleHitMeshGivesItsNearestHitAsAMeshRecord) {
    // The farther square comes first in the mesh, so "Head" can only come from choosing by
    // distance, not by triangle order. The near square at z 1 lies 6 from the start at z -5.
    HitSurfaceSampler* sampler = AddMesh("Body", {3.0f, 1.0f}, {0.9f, 0.1f});
    const auto records = Shoot();
    ASSERT_EQ(Zones(records), Names({"Head"}));
    const ShotHitRecord& record = records[0];
    EXPECT_TRUE(record.get_IsKind0());
    EXPECT_EQ(record.get_Sampler(), sampler);
    EXPECT_FALSE(record.get_FixedZone());
    EXPECT_NEAR(record.get_Distance(), 6.0f, 1e-4f);
    EXPECT_TRUE(testing_math::Near(record.get_Point(), Vector3(0.0f, 0.0f, 1.0f), 1e-4f));
    EXPECT_TRUE(testing_math::Near(record.get_ShotRay().get_direction(), Vector3::forward, 1e-6f)) << "normalised";
}

TEST_F(ActorHitReceiverTest, MeshZoneTable) {
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, std::vector<float>>> meshes;  // name, u per square at z = 1, 2, ...
        Names expected;
    };
    // In these cases the mesh called Hide_zones reports every zone the ray crosses, while Body and
    // Neck report just their nearest hit. In the third case Body has already given "Head", so
    // Hide_zones adds only "Body". The fourth shows that single-hit meshes are not checked against
    // earlier zones.
    const std::vector<Case> cases = {
        {"all-hits mesh crossed twice in one zone", {{"Hide_zones", {0.1f, 0.1f}}}, {"Head"}},
        {"all-hits mesh crossed in two zones, in hit order", {{"Hide_zones", {0.9f, 0.1f}}}, {"Body", "Head"}},
        {"all-hits hit in a zone an earlier mesh reported is dropped",
         {{"Body", {0.1f}}, {"Hide_zones", {0.1f, 0.9f}}},
         {"Head", "Body"}},
        {"single-hit mesh repeats an earlier zone", {{"Body", {0.1f}}, {"Neck", {0.1f}}}, {"Head", "Head"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clearing the scene destroys the last case's objects, so the sampler list is emptied and
        // a new actor and receiver are made before AddMesh uses them again.
        ClearScene();
        samplers.clear();
        actor = GameObject::Create("Actor");
        receiver = actor->AddComponent<ActorHitReceiver>();
        for (const auto& [name, u] : c.meshes) {
            std::vector<float> depths;
            // Squares lie at z 1, 2 and so on, which makes the order of the u values the order of
            // the hits.
            for (std::size_t i = 0; i < u.size(); ++i) depths.push_back(1.0f + static_cast<float>(i));
            AddMesh(name, depths, u);
        }
        EXPECT_EQ(Zones(Shoot()), c.expected);
    }
}

TEST_F(ActorHitReceiverTest, ExcludedZoneAndUnnamedHits) {
    HitSurfaceSampler* sampler = AddMesh("Body", {1.0f}, {0.1f});
    auto entries = sampler->get_MaterialEntries();
    // The square reads red, and red now carries the excluded name, so the hit is dropped.
    entries[0].children[0].name = ActorHitReceiver::kExcludedZone;
    sampler->set_MaterialEntries(entries);
    EXPECT_TRUE(Shoot().empty()) << "the excluded zone gives no record";
    // Only the child with the excluded name is left, and it is recoloured to blue. The red hit now
    // matches no zone, so it is not excluded either and comes back without a name.
    entries[0].children.pop_back();
    entries[0].children[0].colour = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    sampler->set_MaterialEntries(entries);
    const auto records = Shoot();
    ASSERT_EQ(records.size(), 1u) << "a hit outside every zone still counts, unnamed";
    EXPECT_EQ(records[0].get_ZoneName(), "");
}

TEST_F(ActorHitReceiverTest, AnAllHitsMeshKeepsEachUnnamedHitWithItsNameMissing) {
    HitSurfaceSampler* sampler = AddMesh("Hide_zones", {1.0f, 2.0f, 3.0f}, {0.1f, 0.1f, 0.9f});
    auto entries = sampler->get_MaterialEntries();
    entries[0].children[0].colour = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);  // no square reads "Head" now
    sampler->set_MaterialEntries(entries);
    // Off the squares' diagonal, so that each square is crossed once.
    const auto records = receiver->RaycastZones(Ray(Vector3(0.5f, -0.2f, -5.0f), Vector3::forward));
    // Two unnamed hits in a row both stay: the rule that drops a repeated zone does not treat
    // missing names as the same zone.
    ASSERT_EQ(Zones(records), Names({"", "", "Body"}));
    EXPECT_FALSE(records[0].get_HasZoneName());
    EXPECT_FALSE(records[1].get_HasZoneName());
    EXPECT_TRUE(records[2].get_HasZoneName());
}

TEST(SameZoneTest, AMissingNameEqualsOnlyAMissingName) {
    const engine::RaycastHit hit;
    // The first two records print the same name but differ inside: one has no name, the other has
    // an empty one. The table also shows that upper and lower case count, as "head" does not match
    // "Head".
    const ShotHitRecord missing = ShotHitRecord::FromRayHit(hit, std::nullopt);
    const ShotHitRecord empty = ShotHitRecord::FromRayHit(hit, std::string());
    const ShotHitRecord head = ShotHitRecord::FromRayHit(hit, std::string("Head"));
    struct Case {
        std::optional<std::string> sought;
        const ShotHitRecord* record;
        bool expected;
    };
    const Case cases[] = {
        {std::nullopt, &missing, true},   {std::nullopt, &empty, false}, {std::string(), &empty, true},
        {std::string(), &missing, false}, {"Head", &head, true},         {"head", &head, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sought.value_or("<missing>") + " vs " + c.record->get_ZoneName());
        EXPECT_EQ(game::SameZone(c.sought)(*c.record), c.expected);
    }
}

TEST_F(ActorHitReceiverTest, InactiveOrRaycasterlessMeshesAreNeverTested) {
    HitSurfaceSampler* hidden = AddMesh("Body", {1.0f}, {0.1f});
    HitSurfaceSampler* bare = AddMesh("Neck", {2.0f}, {0.9f});
    // Without its raycaster this mesh cannot be hit although it is active. If it were tested, its
    // square at u = 0.9 would add "Body" to the results below.
    engine::Object::DestroyImmediate(bare->GetComponent<game::SkinnedMeshRaycaster>());
    hidden->get_gameObject()->SetActive(false);
    EXPECT_TRUE(Shoot().empty());
    hidden->get_gameObject()->SetActive(true);
    EXPECT_EQ(Zones(Shoot()), Names({"Head"}));
    // The receiver's list still holds the pointer to the destroyed sampler, so the receiver has to
    // skip such entries itself.
    engine::Object::DestroyImmediate(hidden->get_gameObject());
    EXPECT_TRUE(Shoot().empty()) << "a destroyed sampler is skipped";
}

TEST_F(ActorHitReceiverTest, PartsCountOnlyForAWeaponThatCollectsParts) {
    AddMesh("Body", {1.0f}, {0.9f});
    AddPart(game::HitZone::Leg, 3.0f);
    AddPart(game::HitZone::Tail, 5.0f);
    // Moved sideways, its box covers x from 3.5 to 4.5, out of reach of the ray at x = 0. It stays
    // in the list and must simply add nothing.
    AddPart(game::HitZone::Antler, 0.0f)->get_transform()->set_localPosition(Vector3(4.0f, 0.0f, 0.0f));  // off the ray
    EXPECT_EQ(Zones(Shoot()), Names({"Body"})) << "no shooter";
    Arm(0);
    EXPECT_EQ(Zones(Shoot()), Names({"Body"})) << "part level 0";
    // The level is changed on the gun already in hand, so it has to be read at the time of the
    // shot.
    game::AppRoot::get_Instance()->get_Shooter()->get_CurrentWeapon()->get_Definition()->set_PartLevel(1);
    const auto records = Shoot();
    ASSERT_EQ(Zones(records), Names({"Body", "Leg", "Tail"})) << "meshes first, then parts in list order";
    EXPECT_TRUE(records[1].get_IsKind1());
    // A part has no zone map, so its record names no sampler and takes its zone from the part.
    EXPECT_EQ(records[1].get_Sampler(), nullptr);
    EXPECT_NEAR(records[1].get_Distance(), 7.5f, 1e-4f);
    engine::Object::DestroyImmediate(receiver->parts->front()->get_gameObject());
    EXPECT_EQ(Zones(Shoot()), Names({"Body", "Tail"})) << "a destroyed part is skipped";
}

TEST_F(ActorHitReceiverTest, APartRayPassingFarFromThePartsPositionMisses) {
    // A long box whose position lies off the ray: its collider is crossed, but
    // the ray passes 1.3 (squared 1.69) from the part's position.
    game::ActorPart* part = AddPart(game::HitZone::Leg, 3.0f);
    // The box is 3 wide, so at x = 1.3 it covers -0.2 to 2.8 and the ray at x = 0 does cross it.
    // The part still refuses, because 1.69 is over its limit for the squared distance. At x = 1.2
    // the value 1.44 is accepted, so the limit lies between the two.
    part->get_transform()->set_localPosition(Vector3(1.3f, 0.0f, 3.0f));
    part->GetComponent<engine::BoxCollider>()->set_size(Vector3(3.0f, 1.0f, 1.0f));
    Arm(1);
    engine::RaycastHit hit;
    const Ray ray(Vector3(0.0f, 0.0f, -5.0f), Vector3::forward);
    EXPECT_FALSE(part->Raycast(ray, hit, 100.0f));
    part->get_transform()->set_localPosition(Vector3(1.2f, 0.0f, 3.0f));  // squared 1.44
    ASSERT_TRUE(part->Raycast(ray, hit, 100.0f));
    EXPECT_NEAR(hit.get_distance(), 7.5f, 1e-4f);
    // The face is 7.5 away, beyond the maximum of 7, so a part close enough to the ray still
    // misses.
    EXPECT_FALSE(part->Raycast(ray, hit, 7.0f)) << "the collider's own test keeps the maximum distance";
}

}  // namespace
