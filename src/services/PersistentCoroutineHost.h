#pragma once

#include "core/PersistentMonoSingleton.h"

namespace game {

// A persistent object that runs coroutines for code that is not a component
// (content loading, pause handling, push handling): start them on get_Instance(),
// which is created on first use and kept across level loads.
class PersistentCoroutineHost : public PersistentMonoSingleton<PersistentCoroutineHost> {};

}  // namespace game
