// Renders each tab of the main window to a PNG, for eyes (README, review).
//   screenshots DIR [SCALE]
#include <QDir>
#include <QTabWidget>
#include <QTest>

#include "app/application.h"
#include "app/tformmain.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    qWarning("usage: screenshots DIR [SCALE]");
    return 2;
  }
  if (argc > 2) qputenv("QT_SCALE_FACTOR", argv[2]);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ui::Application app(argc, argv);
  TformMain window;
  window.show();
  QTest::qWait(50);
  auto* tabs = window.findChild<QTabWidget*>("PageControl1");
  const QString dir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(dir);
  const QString suffix = argc > 2 ? QStringLiteral("@%1x").arg(QString::fromLocal8Bit(argv[2])) : QString();
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    QTest::qWait(20);
    const QString file = QStringLiteral("%1/tab%2%3.png").arg(dir).arg(i + 1).arg(suffix);
    if (!window.grab().save(file)) return 1;
  }
  return 0;
}
