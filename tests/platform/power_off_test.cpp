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

TEST(CanPowerOffPC, TheLoginManagersAnswerIsTakenAsItIs) {
  test::LoginManagerMock mock(false, "challenge");
  ASSERT_TRUE(mock.Ready());
  int asked = 0;
  for (const char* answer : {"challenge", "no", "na", "yes"}) {
    SCOPED_TRACE(answer);
    if (asked > 0) {
      ASSERT_TRUE(mock.SetCanPowerOff(answer));
    }
    const PowerOffQuery q = CanPowerOffPC();
    ++asked;
    EXPECT_EQ(q.answer, answer) << q.error;
    EXPECT_TRUE(q.error.empty()) << q.error;
    EXPECT_EQ(q.Allowed(), std::string(answer) == "yes");
    EXPECT_EQ(mock.CanPowerOffCalls(), asked) << mock.Log();
  }
  // Asking powers nothing off.
  EXPECT_EQ(mock.PowerOffCalls(), 0) << mock.Log();
}

TEST(CanPowerOffPC, NoLoginManagerIsNoYes) {
  test::LoginManagerMock mock;
  ASSERT_TRUE(mock.Ready());
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vixa-bus", 1);
  const PowerOffQuery q = CanPowerOffPC();
  EXPECT_FALSE(q.Allowed());
  EXPECT_TRUE(q.answer.empty());
  EXPECT_FALSE(q.error.empty());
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
