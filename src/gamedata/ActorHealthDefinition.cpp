/*
 * Registers a range target's health record with the type registry, so that its values can be
 * reached by field name. The record has two bases: ContentDefinition brings the id, while
 * ActorHealthValues holds the plain values listed here.
 */
#include "gamedata/ActorHealthDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/TypeRegistry.h"

namespace game {

// The lambda runs once, during static initialisation; its result serves only to give the static
// member an initialiser.
const bool ActorHealthDefinition::registered = [] {
    using C = ActorHealthDefinition;
    using Category1 = DataMemberCategory1Attribute;
    // Only ContentDefinition is named as the base, so the members inherited from ActorHealthValues
    // are registered as this class's own, and a value added to that struct needs its own entry
    // here. The template arguments are spelled out because &C::maxHealth has the type int
    // ActorHealthValues::*, from which C would not be deduced; with them it converts to a member
    // pointer of C.
    engine::TypeRegistry::Register<C, ContentDefinition>("ActorHealthDefinition")
        .Field<C, int>("maxHealth", &C::maxHealth).With<Category1>()
        .Field<C, float>("upChance", &C::upChance).With<Category1>()
        .Field<C, float>("downTimeMin", &C::downTimeMin).With<Category1>()
        .Field<C, float>("downTimeMax", &C::downTimeMax).With<Category1>()
        .Field<C, float>("upTimeMin", &C::upTimeMin).With<Category1>()
        .Field<C, float>("upTimeMax", &C::upTimeMax).With<Category1>()
        .Field<C, bool>("comesBack", &C::comesBack).With<Category1>()
        .Field<C, float>("slideSpeed", &C::slideSpeed).With<Category1>()
        .Field<C, float>("pauseMin", &C::pauseMin).With<Category1>()
        .Field<C, float>("pauseMax", &C::pauseMax).With<Category1>()
        .Field<C, float>("stopChance", &C::stopChance).With<Category1>()
        .Field<C, float>("goDownChance", &C::goDownChance).With<Category1>()
        .Field<C, bool>("randomTurn", &C::randomTurn).With<Category1>()
        .Field<C, std::string>("railPropPath", &C::railPropPath).With<Category1>()
        .Field<C, float>("throwDelayMin", &C::throwDelayMin).With<Category1>()
        .Field<C, float>("throwDelayMax", &C::throwDelayMax).With<Category1>()
        .Field<C, bool>("throwAtStart", &C::throwAtStart).With<Category1>()
        .Field<C, float>("throwInterval", &C::throwInterval).With<Category1>()
        .Field<C, int>("throwCountMin", &C::throwCountMin).With<Category1>()
        .Field<C, int>("throwCountMax", &C::throwCountMax).With<Category1>()
        .Field<C, float>("tiltMin", &C::tiltMin).With<Category1>()
        .Field<C, float>("tiltMax", &C::tiltMax).With<Category1>()
        .Field<C, float>("headingMin", &C::headingMin).With<Category1>()
        .Field<C, float>("headingMax", &C::headingMax).With<Category1>()
        .Field<C, float>("throwSpeedMin", &C::throwSpeedMin).With<Category1>()
        .Field<C, float>("throwSpeedMax", &C::throwSpeedMax).With<Category1>()
        .Field<C, std::string>("thrownDefinitionId", &C::thrownDefinitionId).With<Category1>();
    return true;
}();

}  // namespace game
