// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the application icon's SVG to the PNG sizes kept in dist/icons
// (the window icon uses them: decoding a PNG costs far less at start-up than
// loading the SVG plugins and rendering).
//   render_icon dist/io.github.korvane.Flyback.svg dist/icons
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QIcon icon(QString::fromLocal8Bit(argv[1]));
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QPixmap pixmap = icon.pixmap(QSize(size, size));
    if (pixmap.isNull() || !pixmap.save(QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(argv[2])).arg(size)))
      return 1;
  }
  return 0;
}
