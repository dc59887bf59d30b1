/*
 * Sends a desktop notification by calling Notify on the freedesktop notification service over the
 * session bus. The serious flag picks the urgency hint. The send is fire-and-forget.
 */
#include "app/desktop_notify.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace vixa::app {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kUrgencyNormal = 1;
constexpr int kUrgencyCritical = 2;
}  // namespace

bool DesktopNotificationsPossible() { return QDBusConnection::sessionBus().isConnected(); }

bool SendDesktopNotification(const QString& summary, const QString& body, bool serious) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService,
                                                     QStringLiteral("Notify"));
  QVariantMap hints;
  hints.insert(QStringLiteral("urgency"),
               QVariant::fromValue(static_cast<uchar>(serious ? kUrgencyCritical : kUrgencyNormal)));
  // Notify's arguments in order: application name, replaces-id 0 (a new notification), icon name,
  // summary, body, no actions, the hints, and expire timeout -1 (the server's default).
  call << QCoreApplication::applicationName() << static_cast<uint>(0)
       << QStringLiteral("dialog-warning") << summary << body << QStringList() << hints
       << static_cast<int>(-1);
  // No reply is awaited: a missing or slow service must not hold up the timers.
  return bus.send(call);
}

}  // namespace vixa::app
