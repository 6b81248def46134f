/*
 * Registers the response names with the type registry during static initialisation, so nothing has
 * to call it.
 */
#include "core/InputResponse.h"

#include "engine/TypeRegistry.h"

namespace game {

namespace {

// Scenes name responses of handler settings by enumerator.
const bool registered = [] {
    // The pairs are written by hand and the compiler does not check them for completeness: a new
    // enumerator needs its own entry.
    engine::TypeRegistry::RegisterEnum<InputResponse>("InputResponse", {{"Unhandled", InputResponse::Unhandled},
                                                                        {"Progressed", InputResponse::Progressed},
                                                                        {"Passed", InputResponse::Passed},
                                                                        {"Handled", InputResponse::Handled},
                                                                        {"Blocked", InputResponse::Blocked}});
    return true;
}();

}  // namespace

}  // namespace game
