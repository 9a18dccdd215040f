#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NetworkAccess.h"

namespace engine {

// What reachability needs to know of one network interface of the device, all its addresses
// taken together.
struct NetworkInterface {
  std::string name;
  bool up = false;        // administratively up and with a link (carrier, association)
  bool loopback = false;  // the device talking to itself
  bool routable = false;  // holds an IPv4 or IPv6 address beyond link-local and loopback ones

  bool operator==(const NetworkInterface&) const = default;
};

// The device's interfaces, from getifaddrs; empty when they cannot be listed.
[[nodiscard]] std::vector<NetworkInterface> ReadNetworkInterfaces();

// Names of cellular modem interfaces (rmnet_data0, ccmni1, wwan0, ...).
[[nodiscard]] bool IsCarrierInterface(std::string_view name);

// A usable interface is up, not loopback and routable. Any usable non-carrier interface (Wi-Fi,
// Ethernet, a tether) means a local area network, which wins over carrier data the way phones
// prefer it; else a usable carrier interface means carrier data; else nothing is reachable.
[[nodiscard]] NetworkAccess ClassifyReachability(const std::vector<NetworkInterface>& interfaces);

}  // namespace engine
