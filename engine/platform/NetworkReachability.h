#pragma once

namespace engine {

// Which kind of network the device can reach. Only says that a network exists, not that it
// leads to the internet.
enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

}  // namespace engine
