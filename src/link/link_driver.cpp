// The one drive loop of the monitoring link, shared by the window, the headless monitor, the tests
// and the benchmarks: take in what the port delivered, raise its notifications, run the tick.
#include "link/monitor_link.h"
#include "platform/serial_port.h"

namespace vixa {

PortEvents MonitorLink::PumpComPort1() {
  if (!s_.PortOpen()) return {};
  const PortEvents ev = s_.ComPort1->Pump();
  if (ev.received > 0) ComPort1RxChar();
  if (ev.lfSeen) ComPort1RxFlag();
  return ev;
}

PortEvents MonitorLink::PumpAndTick() {
  const PortEvents ev = PumpComPort1();
  Timer1Timer();
  return ev;
}

}  // namespace vixa
