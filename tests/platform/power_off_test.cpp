// The power-off request against a mock login manager on a private bus (never the machine's).
#include "platform/power_off.h"

#include <gtest/gtest.h>

#include "e2e/login_mock.h"

namespace vixa::platform {
namespace {

TEST(PowerOffPC, TheLoginManagerTakesTheRequest) {
  test::LoginManagerMock mock;
  ASSERT_TRUE(mock.Ready());
  const PowerOffResult r = PowerOffPC();
  EXPECT_TRUE(r.accepted) << r.error;
  EXPECT_EQ(mock.PowerOffCalls(), 1) << mock.Log();
  // Not interactive: no password prompt may hold the shutdown up.
  EXPECT_NE(mock.Log().find("PowerOff False"), std::string::npos) << mock.Log();
}

TEST(PowerOffPC, ARefusalIsReportedWithItsReason) {
  test::LoginManagerMock mock(true);
  ASSERT_TRUE(mock.Ready());
  const PowerOffResult r = PowerOffPC();
  EXPECT_FALSE(r.accepted);
  EXPECT_NE(r.error.find("org.freedesktop.DBus.Error.AccessDenied"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("Operation not permitted"), std::string::npos) << r.error;
}

TEST(PowerOffPC, NoLoginManagerOnTheBusIsReported) {
  test::LoginManagerMock mock;
  ASSERT_TRUE(mock.Ready());
  // A bus that exists but that nobody listens on for the request.
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vixa-bus", 1);
  const PowerOffResult r = PowerOffPC();
  EXPECT_FALSE(r.accepted);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(mock.PowerOffCalls(), 0);
}

}  // namespace
}  // namespace vixa::platform
