#pragma once

namespace engine {

// Which kind of network the device can reach. Only says that a network exists, not that it
// leads to the internet.
enum class NetworkAccess {
  None,          // no usable network interface
  Mobile,        // only a mobile data connection
  LocalNetwork,  // a wired or wireless local network
};

}  // namespace engine
