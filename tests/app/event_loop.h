// Runs the Qt event loop until a condition holds or a deadline passes (never a fixed sleep).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace vixa::app::testing {

inline bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
  // A short heartbeat so that waiting for events also wakes up to look at the condition.
  QTimer heartbeat;
  heartbeat.start(10);
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace vixa::app::testing
