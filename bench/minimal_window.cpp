// The yardstick for start-up: a plain Qt Widgets window with three tabs and
// as many labels and edits as the calculator, placed by hand, nothing else.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(772, 749);
  auto* tabs = new QTabWidget(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs);
  // Per tab: edits and labels as the three panels have them.
  const int edits[3] = {48, 53, 26};
  const int labels[3] = {94, 102, 50};
  for (int t = 0; t < 3; ++t) {
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("Tab %1").arg(t + 1));
    for (int i = 0; i < edits[t]; ++i) {
      auto* e = new QLineEdit(QStringLiteral("0"), page);
      e->setGeometry(224 + 392 * (i / 27), 4 + 24 * (i % 27), 81, 21);
    }
    for (int i = 0; i < labels[t]; ++i) {
      auto* l = new QLabel(QStringLiteral("标签：(x)"), page);
      l->move(8 + 392 * (i / 27) + 100 * (i % 2), 8 + 24 * (i % 27));
    }
  }
  window.show();
  return app.exec();
}
