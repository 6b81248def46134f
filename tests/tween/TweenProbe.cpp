/*
 * Registers TweenProbe and its callbacks with the type registry during static initialisation, so
 * that tweens can call them by name.
 */
#include "TweenProbe.h"

#include "engine/TypeRegistry.h"

namespace {
const bool registered = [] {
    engine::TypeRegistry::Register<TweenProbe, engine::MonoBehaviour>("Tests.TweenProbe")
        .Method("Started", &TweenProbe::Started)
        .Method("Completed", &TweenProbe::Completed)
        .Method("Float", &TweenProbe::Float)
        .Method("Colour", &TweenProbe::Colour);
    return true;
}();
}  // namespace
