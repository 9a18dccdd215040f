#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/NetworkInterface.h"
#include "engine/platform/Reachability.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

using enum NetworkReachability;

NetworkInterface Usable(const char* name) {
  return NetworkInterface{name, true, false, true};
}

TEST(NetworkReachabilityFromInterfaces, ALocalNetworkWinsOverCarrierDataAndOnlyUsableInterfacesCount) {
  const NetworkInterface loopback{"lo", true, true, true};
  const NetworkInterface wifiDown{"wlan0", false, false, true};
  const NetworkInterface linkLocalOnly{"eth0", true, false, false};
  struct Case {
    const char* name;
    std::vector<NetworkInterface> interfaces;
    NetworkReachability expected;
  };
  const Case cases[] = {
      {"nothing listed", {}, NotReachable},
      {"loopback only", {loopback}, NotReachable},
      {"airplane mode: radios down",
       {loopback, wifiDown, NetworkInterface{"rmnet_data0", false, false, true}},
       NotReachable},
      {"a link without an address", {loopback, linkLocalOnly}, NotReachable},
      {"wi-fi", {loopback, Usable("wlan0")}, ReachableViaLocalAreaNetwork},
      {"ethernet", {Usable("enp3s0")}, ReachableViaLocalAreaNetwork},
      {"cellular modem", {loopback, Usable("rmnet_data0")}, ReachableViaCarrierDataNetwork},
      {"cellular through the IPv4 translator", {Usable("v4-rmnet_data0")}, ReachableViaCarrierDataNetwork},
      {"another vendor's modem", {Usable("ccmni1")}, ReachableViaCarrierDataNetwork},
      {"wi-fi and cellular", {Usable("rmnet_data0"), Usable("wlan0")}, ReachableViaLocalAreaNetwork},
      {"cellular with wi-fi down", {Usable("rmnet_data0"), wifiDown}, ReachableViaCarrierDataNetwork},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyReachability(c.interfaces), c.expected) << c.name;
  }
}

TEST(NetworkReachabilityFromInterfaces, TheDevicesListHoldsItsLoopbackOnceWithoutARoutableAddress) {
  const std::vector<NetworkInterface> interfaces = ReadNetworkInterfaces();
  ASSERT_EQ(
      std::count_if(interfaces.begin(), interfaces.end(), [](const auto& each) { return each.name == "lo"; }),
      1);
  const auto loopback =
      std::find_if(interfaces.begin(), interfaces.end(), [](const auto& each) { return each.name == "lo"; });
  EXPECT_TRUE(loopback->up);
  EXPECT_TRUE(loopback->loopback);
  EXPECT_FALSE(loopback->routable);
}

TEST(ReachabilitySystem, AnOverrideHoldsUntilClearedAndThenTheInterfacesDecide) {
  TestWorld test;
  Reachability& reachability = test.world().System<Reachability>();
  const NetworkReachability measured = ClassifyReachability(ReadNetworkInterfaces());
  EXPECT_EQ(reachability.internetReachability(), measured);

  for (const NetworkReachability forced :
       {NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork}) {
    reachability.SetOverride(forced);
    EXPECT_EQ(reachability.internetReachability(), forced) << "at once, within the frame";
    test.Step(2);
    EXPECT_EQ(reachability.internetReachability(), forced);
  }

  reachability.ClearOverride();
  EXPECT_FALSE(reachability.currentOverride().has_value());
  EXPECT_EQ(reachability.internetReachability(), measured);
}

}  // namespace
}  // namespace engine::testing
