/*
 * Tests how a list of network interfaces is reduced to one kind of access, and how the
 * Reachability system reports it. The first test feeds made-up lists to the classifier, the second
 * reads the real interfaces of the machine, and the third checks that an override replaces the
 * measured result until it is cleared.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/NetworkInterface.h"
#include "engine/platform/Reachability.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

using enum NetworkAccess;

// The flags after the name are up, loopback and routable, in that order.
NetworkInterface Usable(const char* name) {
  return NetworkInterface{name, true, false, true};
}

TEST(NetworkAccessFromInterfaces, ALocalNetworkWinsOverCarrierDataAndOnlyUsableInterfacesCount) {
  // Marked up and routable on purpose, so that only its loopback flag can rule it out.
  const NetworkInterface loopback{"lo", true, true, true};
  const NetworkInterface wifiDown{"wlan0", false, false, true};
  const NetworkInterface linkLocalOnly{"eth0", true, false, false};
  struct Case {
    const char* name;
    std::vector<NetworkInterface> interfaces;
    NetworkAccess expected;
  };
  // The interface's name separates mobile from local access. In the case with both, the modem is
  // listed first, so the result cannot come from list order.
  const Case cases[] = {
      {"nothing listed", {}, None},
      {"loopback only", {loopback}, None},
      {"airplane mode: radios down",
       {loopback, wifiDown, NetworkInterface{"rmnet_data0", false, false, true}},
       None},
      {"a link without an address", {loopback, linkLocalOnly}, None},
      {"wi-fi", {loopback, Usable("wlan0")}, LocalNetwork},
      {"ethernet", {Usable("enp3s0")}, LocalNetwork},
      {"cellular modem", {loopback, Usable("rmnet_data0")}, Mobile},
      {"cellular through the IPv4 translator", {Usable("v4-rmnet_data0")}, Mobile},
      {"another vendor's modem", {Usable("ccmni1")}, Mobile},
      {"wi-fi and cellular", {Usable("rmnet_data0"), Usable("wlan0")}, LocalNetwork},
      {"cellular with wi-fi down", {Usable("rmnet_data0"), wifiDown}, Mobile},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyReachability(c.interfaces), c.expected) << c.name;
  }
}

TEST(NetworkAccessFromInterfaces, TheDevicesListHoldsItsLoopbackOnceWithoutARoutableAddress) {
  const std::vector<NetworkInterface> interfaces = ReadNetworkInterfaces();
  // Has to be an ASSERT: the iterator found below is dereferenced, which needs at least one match.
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
  // Taken from the machine running the test, so no fixed result is expected; the comparisons need
  // its interfaces to stay the same meanwhile.
  const NetworkAccess measured = ClassifyReachability(ReadNetworkInterfaces());
  EXPECT_EQ(reachability.internetReachability(), measured);

  // Goes through all three values, so at least two differ from the measured one and cannot pass by
  // chance.
  for (const NetworkAccess forced : {None, Mobile, LocalNetwork}) {
    reachability.SetOverride(forced);
    EXPECT_EQ(reachability.internetReachability(), forced) << "at once, within the frame";
    // Later frames must not put the measured value back over the override.
    test.Step(2);
    EXPECT_EQ(reachability.internetReachability(), forced);
  }

  reachability.ClearOverride();
  EXPECT_FALSE(reachability.currentOverride().has_value());
  EXPECT_EQ(reachability.internetReachability(), measured);
}

}  // namespace
}  // namespace engine::testing
