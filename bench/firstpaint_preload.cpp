// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD into an unchanged Qt Widgets program: when its
// first top-level window has been painted, prints the time since BENCH_T0
// (CLOCK_MONOTONIC nanoseconds, taken by the caller just before exec) to the
// window's mapping (its first expose) and to its first paint, the resident
// memory and the number of labels and edits, then ends the program.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (mapMs_ < 0 && event->type() == QEvent::Expose) mapMs_ = sinceStart();
    auto* w = qobject_cast<QWidget*>(watched);
    if (!seen_ && event->type() == QEvent::Paint && w && w->isWindow()) {
      seen_ = true;
      // Report once this paint has been handled and flushed.
      QTimer::singleShot(0, [this, w] { report(w); });
    }
    return false;
  }

 private:
  static double sinceStart() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* t0 = std::getenv("BENCH_T0");
    return t0 ? (static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec) - std::strtod(t0, nullptr)) /
                    1e6
              : -1;
  }

  void report(QWidget* window) const {
    const double ms = sinceStart();
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
      std::fclose(f);
    }
    const double mib = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpuMs =
        (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("map_ms %.2f first_paint_ms %.2f cpu_ms %.2f rss_mib %.2f labels %lld edits %lld\n", mapMs_, ms, cpuMs,
                mib, static_cast<long long>(window->findChildren<QLabel*>().size()),
                static_cast<long long>(window->findChildren<QLineEdit*>().size()));
    std::fflush(stdout);
    std::_Exit(0);
  }
  bool seen_ = false;
  double mapMs_ = -1;
};

void install() { QCoreApplication::instance()->installEventFilter(new FirstPaint); }

// Runs when the program constructs its application object.
const bool registered = [] {
  qAddPreRoutine(install);
  return true;
}();

}  // namespace
