// SPDX-License-Identifier: GPL-3.0-or-later
// The floors under start-up: the least any Qt Widgets program of the window's
// size pays to be on screen. Without an argument, an empty window; with
// "label", the same window with one label of Chinese text, which adds the
// fallback face for Chinese and its first glyphs. Nothing the calculator
// shows could come in under the second.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
  QApplication app(argc, argv);
  QWidget window;
  window.resize(772, 749);
  if (label) new QLabel(QStringLiteral("输入电压 计算"), &window);
  window.show();
  return app.exec();
}
