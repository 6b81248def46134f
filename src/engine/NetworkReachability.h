#pragma once

namespace engine {

// How the device reaches the internet, with the engine's values.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

}  // namespace engine
