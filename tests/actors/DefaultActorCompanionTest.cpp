#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorHitRecord.h"
#include "actors/ActorKindComponents.h"
#include "actors/AnimalActor.h"
#include "common/MathAssertions.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

namespace {

using engine::Vector3;
using game::AnimalActor;
using game::DefaultActorCompanion;

class DefaultActorCompanionTest : public ActorDatabaseFixture {
protected:
    // A hit record of the zone.
    static std::shared_ptr<game::ActorHitRecord> Hit(AnimalActor* actor, int zone) {
        auto record = std::make_shared<game::ActorHitRecord>(actor);
        record->info.killCode = zone;
        return record;
    }

    AnimalActor* InSlot(const std::string& id, int index) {
        AnimalActor* actor = Build(id);
        actor->get_ObjectiveSlot()->index = index;
        return actor;
    }
};

TEST_F(DefaultActorCompanionTest, AZoneOneHitAlarmsEveryOtherLiveActorOnce) {
    AnimalActor* hit = Build("k0");
    AnimalActor* near = Build("k1");
    AnimalActor* dead = Build("k2");
    AnimalActor* gone = Build("k0");
    Step();
    ASSERT_NE(hit->get_KindComponent(), nullptr);
    dead->Die(false, nullptr);
    gone->set_HasLeftScene(true);
    for (AnimalActor* actor : {near, dead, gone}) actor->SendEvent(0, {});

    hit->SendEvent(game::kHitEvent, {std::any(Hit(hit, 2))});
    EXPECT_EQ(near->get_LastEventId(), 0) << "another zone alarms nobody";
    EXPECT_FALSE(hit->get_ZoneOneHit());

    hit->SendEvent(game::kHitEvent, {std::any(Hit(hit, 1))});
    EXPECT_TRUE(hit->get_ZoneOneHit());
    EXPECT_EQ(hit->get_LastEventId(), game::kHitEvent) << "the hit itself still reaches the actor";
    ASSERT_EQ(near->get_LastEventId(), game::kOtherAlarmedEvent);
    EXPECT_EQ(std::any_cast<AnimalActor*>(near->get_LastEventArgs().at(0)), hit);
    EXPECT_EQ(dead->get_LastEventId(), 0);
    EXPECT_EQ(gone->get_LastEventId(), 0);
}

TEST_F(DefaultActorCompanionTest, AKindThreeHitAlarmsNobody) {
    AnimalActor* calf = Build("k3");
    AnimalActor* other = Build("k0");
    Step();
    other->SendEvent(0, {});
    calf->SendEvent(game::kHitEvent, {std::any(Hit(calf, 1))});
    EXPECT_FALSE(calf->get_ZoneOneHit());
    EXPECT_EQ(other->get_LastEventId(), 0);
}

TEST_F(DefaultActorCompanionTest, AKillEntersTheDeathSlotWithTheKillingRecord) {
    AnimalActor* actor = Build("k0");
    AnimalActor* neighbour = Build("k1");
    Step();
    const auto record = Hit(actor, 2);
    actor->SendEvent(game::kKilledEvent, {std::any(record)});
    EXPECT_EQ(actor->get_CurrentStateId(), 5);
    EXPECT_EQ(neighbour->get_LastEventId(), game::kOtherDiedEvent) << "the death state tells the neighbours";
}

TEST_F(DefaultActorCompanionTest, FindFreeCompanionSkipsKindThreePartneredAndOtherSlots) {
    AnimalActor* calf = InSlot("k3", 2);
    AnimalActor* first = InSlot("k0", 2);
    AnimalActor* second = InSlot("k1", 2);
    InSlot("k0", 3);
    Step();
    EXPECT_EQ(DefaultActorCompanion::FindFreeCompanion(-1), nullptr);
    EXPECT_EQ(DefaultActorCompanion::FindFreeCompanion(2), first->get_KindComponent());
    first->get_KindComponent()->set_Partner(calf);
    EXPECT_EQ(DefaultActorCompanion::FindFreeCompanion(2), second->get_KindComponent());
    EXPECT_EQ(DefaultActorCompanion::FindFreeCompanion(7), nullptr);
}

TEST_F(DefaultActorCompanionTest, PairingPlacesThePartnerInFrontAndLeavesTheTwoFaceToFace) {
    AnimalActor* actor = Build("k0");
    AnimalActor* partner = Build("k1");
    Step();
    actor->get_transform()->set_position(Vector3(2, 0, 0));
    actor->get_transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));  // facing +x
    DefaultActorCompanion::PairWith(actor, partner);
    EXPECT_EQ(actor->get_KindComponent()->get_Partner(), partner);
    EXPECT_TRUE(testing_math::Near(partner->get_transform()->get_position(), Vector3(3, 0, 0), 1e-4f));
    const Vector3 toPartner = partner->get_transform()->get_position() - actor->get_transform()->get_position();
    EXPECT_GT(Vector3::Dot(actor->get_transform()->get_forward(), toPartner.get_normalized()), 0.999f);
    EXPECT_LT(Vector3::Dot(partner->get_transform()->get_forward(), toPartner.get_normalized()), -0.999f)
        << "the partner faces the actor";
    DefaultActorCompanion::PairWith(nullptr, partner);  // nothing
    DefaultActorCompanion::PairWith(actor, nullptr);
    EXPECT_EQ(actor->get_KindComponent()->get_Partner(), partner);
}

}  // namespace
