// CPU of the main window on the home page with the power-flow diagram running: the window is
// shown on the home page with the busiest diagram (maintenance bypass, bypass, rectifier and a
// discharging battery all lit), its timers run as in the program, and after a settling second
// the process's CPU time over the measured span is reported as a share of one core.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/home_page_cpu [seconds [page]]   (default 30 s on
// the home page; or under a real display / Xvfb without the variable). The goal is below 0.3 %
// of one core.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/flow_view.h"
#include "app/main_window.h"
#include "link/fake_port.h"
#include "shell/main_form.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
  // A second argument shows another page instead, for the cost of the window without the
  // diagram in view.
  const int page = argc > 2 ? std::atoi(argv[2]) : 0;
  QApplication app(argc, argv);
  vixa::test::FakePort port;
  vixa::MainForm form(&port);
  form.State().enumPorts = [] { return std::vector<std::string>{}; };
  form.Create();
  vixa::AppState& s = form.State();
  s.UpsType = 1;
  s.img.DataImage[1] = 2300;
  s.img.StatusImage[81] = 2;
  s.img.StatusImage[82] = 3;
  s.img.StatusImage[84] = 1;
  s.img.StatusImage[109] = 1;

  vixa::app::MainWindow window(form);
  window.SelectPage(page);
  window.show();
  auto* view = window.findChild<vixa::app::FlowView*>();
  if (view == nullptr) {
    std::fprintf(stderr, "home_page_cpu: no diagram on the home page\n");
    return 1;
  }

  double cpuStart = 0;
  int paintsStart = 0;
  QElapsedTimer wall;
  QTimer::singleShot(1000, [&] {
    cpuStart = CpuSeconds();
    paintsStart = view->Paints();
    wall.start();
  });
  QTimer::singleShot(static_cast<int>(1000 + seconds * 1000), [&] {
    const double cpu = CpuSeconds() - cpuStart;
    const double span = static_cast<double>(wall.elapsed()) / 1000.0;
    std::printf("page %d with the diagram running (%s): %.1f ms CPU in %.1f s = %.3f %% of one core, "
                "%d diagram paints (%.1f per second)\n",
                page, qPrintable(QGuiApplication::platformName()), cpu * 1000.0, span,
                100.0 * cpu / span, view->Paints() - paintsStart,
                (view->Paints() - paintsStart) / span);
    // Ends here: the window's teardown is not part of what is measured, and a profiler run
    // over the bench sees only the steady state.
    std::fflush(stdout);
    std::_Exit(0);
  });
  return QApplication::exec();
}
