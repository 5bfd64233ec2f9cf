// Shared by the window tests: the offscreen platform, and a guard that fails
// a test when a modal dialog comes up that the test did not ask for.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/application.h"

namespace uitest {

// Watches for modal dialogs while a test runs. An expected one is handed to
// `onBox` (which should close it); any other is closed and counted.
class ModalGuard {
 public:
  ModalGuard() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      if (onBox) {
        onBox(box);
      } else {
        ++unexpected;
        box->done(QMessageBox::Ok);
      }
    });
    timer_.start();
  }
  std::function<void(QMessageBox*)> onBox;
  int unexpected = 0;

 private:
  QTimer timer_;
};

inline void typeInto(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, text);
}

inline void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

}  // namespace uitest

// main() for a QtTest class, with the program's own application object.
#define UITEST_MAIN(TestClass)                                                                   \
  int main(int argc, char** argv) {                                                              \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    ui::Application app(argc, argv);                                                             \
    TestClass tc;                                                                                \
    return QTest::qExec(&tc, argc, argv);                                                        \
  }
