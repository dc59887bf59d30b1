// Desktop notifications through the freedesktop notification service on the session bus, so a
// raised UPS event reaches an administrator who is not looking at the window. Without a session
// bus nothing is sent; the call never waits for the service.
#pragma once

#include <QString>

namespace vixa::app {

// True when the session bus is there to carry a notification.
bool DesktopNotificationsPossible();
// Sends one notification (critical urgency for serious events); false when no bus is there.
bool SendDesktopNotification(const QString& summary, const QString& body, bool serious);

}  // namespace vixa::app
