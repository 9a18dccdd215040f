/*
 * Folds the per-address entries of getifaddrs into one record per interface name, then reduces
 * those records to a single kind of access. Reading and classifying are separate steps, so
 * ClassifyReachability works on whatever list it is given and asks the system nothing.
 */
#include "engine/platform/NetworkInterface.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {
namespace {

bool RoutableIpv4(const sockaddr_in& address) {
  const std::uint32_t host = ntohl(address.sin_addr.s_addr);
  const bool unspecified = host == 0;
  const bool loopback = (host >> 24) == 127;
  const bool linkLocal = (host >> 16) == 0xA9FE;  // 169.254.0.0/16
  return !unspecified && !loopback && !linkLocal;
}

bool RoutableIpv6(const sockaddr_in6& address) {
  const in6_addr& bytes = address.sin6_addr;
  return !IN6_IS_ADDR_UNSPECIFIED(&bytes) && !IN6_IS_ADDR_LOOPBACK(&bytes) && !IN6_IS_ADDR_LINKLOCAL(&bytes);
}

// An entry may have no address, or one of another family such as a link-layer address. Both count
// as not routable, so an interface needs some other entry to qualify.
bool Routable(const sockaddr* address) {
  if (!address) {
    return false;
  }
  if (address->sa_family == AF_INET) {
    return RoutableIpv4(*reinterpret_cast<const sockaddr_in*>(address));
  }
  if (address->sa_family == AF_INET6) {
    return RoutableIpv6(*reinterpret_cast<const sockaddr_in6*>(address));
  }
  return false;
}

// The reference is good only until the next call, since push_back may move the records.
NetworkInterface& Named(std::vector<NetworkInterface>& interfaces, const char* name) {
  const auto found = std::find_if(interfaces.begin(), interfaces.end(),
                                  [name](const NetworkInterface& each) { return each.name == name; });
  if (found != interfaces.end()) {
    return *found;
  }
  interfaces.push_back(NetworkInterface{name});
  return interfaces.back();
}

bool Usable(const NetworkInterface& interface) {
  return interface.up && !interface.loopback && interface.routable;
}

}  // namespace

std::vector<NetworkInterface> ReadNetworkInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    return {};
  }
  std::vector<NetworkInterface> interfaces;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_name) {
      continue;
    }
    NetworkInterface& interface = Named(interfaces, entry->ifa_name);
    interface.up = interface.up || ((entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING));
    interface.loopback = interface.loopback || (entry->ifa_flags & IFF_LOOPBACK);
    interface.routable = interface.routable || Routable(entry->ifa_addr);
  }
  freeifaddrs(list);
  return interfaces;
}

bool IsCarrierInterface(std::string_view name) {
  static constexpr std::array<std::string_view, 7> kCarrierPrefixes = {
      "rmnet", "v4-rmnet", "rev_rmnet", "ccmni", "wwan", "pdp", "ppp"};
  // The match is at the start of the name only, so v4-rmnet_data0 is not covered by "rmnet" and
  // needs its own prefix.
  return std::any_of(kCarrierPrefixes.begin(), kCarrierPrefixes.end(),
                     [name](std::string_view prefix) { return name.starts_with(prefix); });
}

NetworkAccess ClassifyReachability(const std::vector<NetworkInterface>& interfaces) {
  bool carrier = false;
  for (const NetworkInterface& interface : interfaces) {
    if (!Usable(interface)) {
      continue;
    }
    if (!IsCarrierInterface(interface.name)) {
      // Returning here lets a local network win even when a carrier interface came earlier in the
      // list.
      return NetworkAccess::LocalNetwork;
    }
    carrier = true;
  }
  return carrier ? NetworkAccess::Mobile : NetworkAccess::None;
}

}  // namespace engine
