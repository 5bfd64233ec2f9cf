// SPDX-License-Identifier: GPL-3.0-or-later
// Renders each tab of the main window to a PNG, for eyes (README, review):
// tabN.png as it starts, tabN-BUTTON.png after each of its commands, and
// tab1-marks.png with a stopped design (a framed cause, stale results),
// tab1-advice.png and tab2-advice.png with warnings and notes standing, and
// tab2-advice-tip.png: the tooltip of a result in discontinuous mode;
// tab1-outdated.png and tab1-outdated-tip.png (also at SCALE): the PSR
// defaults computed and verified, then Vo typed over, and the tooltip of n;
// tab5-read.png: the waveforms of the SSR defaults' verification; and
// core-etd29.png (core-etd29@SCALEx.png): the core and windings tab on the
// SSR defaults' verification with an ETD29 of 3C95, core-losses.png with its
// loss rows and its wires in view, and core-lossplot.png
// (core-lossplot@SCALEx.png): its loss against turns plot; tab5-long.png,
// core-long.png and core-long-losses.png with a design of long numbers;
// tabN-small.png and tabN-large.png in a smaller and a larger window;
// menu.png and dialog-ACTION-N.png, the file menu and its dialogs, and
// report.pdf, the report of every tab at the end. With a
// SCALE, those from tab1-outdated on, each named @SCALEx.
//   screenshots DIR [SCALE] [--lang en]
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "app/application.h"
#include "app/coretabpage.h"
#include "app/filemenu.h"
#include "app/tformmain.h"
#include "ui/panelform.h"
#include "ui/plot.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    qWarning("usage: screenshots DIR [SCALE] [--lang en]");
    return 2;
  }
  if (argc > 2) qputenv("QT_SCALE_FACTOR", argv[2]);
  // A screen large enough for the whole window at a scale of 2 or more.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen")
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KORVANE_TEST_SCREENS "/uhd.json");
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
  // The waveforms tab on the SSR defaults' verification, read.
  for (int i = 0; i < tabs->count(); ++i)
    if (auto* wave = tabs->widget(i)->findChild<QWidget*>(QStringLiteral("waveformPage"))) {
      auto* ssr = tabs->widget(1)->findChild<ui::PanelForm*>();
      QTest::mouseClick(ssr->button("count3"), Qt::LeftButton);
      tabs->setCurrentIndex(i);
      QTest::qWait(20);
      QTest::mouseClick(wave->findChild<QPushButton*>(QStringLiteral("read")), Qt::LeftButton);
      QTest::qWait(20);
      if (!window.grab().save(QStringLiteral("%1/tab%2-read%3.png").arg(dir).arg(i + 1).arg(suffix))) return 1;
    }
  // The SSR panel from its defaults, verified, read into the core tab.
  const auto coreShot = [&] {
    tabs->setCurrentIndex(1);
    auto* ssr = tabs->widget(1)->findChild<ui::PanelForm*>();
    ssr->restoreInitialTexts();
    QTest::mouseClick(ssr->button("count3"), Qt::LeftButton);
    ui::CoreTabPage* page = nullptr;
    for (int i = 0; i < tabs->count() && !page; ++i)
      if ((page = tabs->widget(i)->findChild<ui::CoreTabPage*>())) tabs->setCurrentIndex(i);
    if (!page) return false;
    QTest::mouseClick(page->findChild<QPushButton*>("readDesign"), Qt::LeftButton);
    auto* search = page->findChild<QLineEdit*>("shapeSearch");
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("ETD29"));
    auto* list = page->findChild<QListWidget*>("shapeList");
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toString().startsWith(QStringLiteral("ETD 29"))) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
        break;
      }
    auto* material = page->findChild<QComboBox*>("material");
    material->setCurrentIndex(material->findData(QStringLiteral("3C95")));
    QTest::qWait(20);
    page->flushSweep();
    QTest::qWait(20);
    if (!window.grab().save(QStringLiteral("%1/core-etd29%2.png").arg(dir, suffix))) return false;
    // The loss rows, and the inputs' wires and turns at the bottom of their column.
    auto* table = page->findChild<QTableWidget*>("coreRows");
    for (int i = 0; i < table->rowCount(); ++i)
      if (table->item(i, 0)->data(Qt::UserRole).toString() == QStringLiteral("loss.core.low"))
        table->scrollToItem(table->item(i, 0), QAbstractItemView::PositionAtTop);
    auto* inputs = page->findChild<QScrollArea*>("coreInputsScroll");
    inputs->verticalScrollBar()->setValue(inputs->verticalScrollBar()->maximum());
    QTest::qWait(20);
    if (!window.grab().save(QStringLiteral("%1/core-losses%2.png").arg(dir, suffix))) return false;
    // The loss against turns plot on its own, its cursor on the design's turns.
    auto* plot = page->findChild<ui::Plot*>("lossPlot");
    if (!plot || !page->result().sweep) return false;
    plot->setCursorX(page->result().primaryTurns);
    return plot->grab().save(QStringLiteral("%1/core-lossplot%2.png").arg(dir, suffix));
  };
  // Results out of date: the PSR defaults computed and verified, then a new
  // Vo typed, the focus moved on.
  const auto outdatedShot = [&] {
    tabs->setCurrentIndex(0);
    auto* psr = tabs->widget(0)->findChild<ui::PanelForm*>();
    psr->restoreInitialTexts();
    QTest::mouseClick(psr->button("count"), Qt::LeftButton);
    QTest::mouseClick(psr->button("count3"), Qt::LeftButton);
    QLineEdit* vo = psr->edit("Vo");
    vo->setFocus();
    vo->selectAll();
    QTest::keyClicks(vo, QStringLiteral("5"));
    QTest::keyClick(vo, Qt::Key_Tab);
    QTest::qWait(20);
    if (!window.grab().save(QStringLiteral("%1/tab1-outdated%2.png").arg(dir, suffix))) return false;
    QLineEdit* n = psr->edit("n");
    QToolTip::showText(n->mapToGlobal(QPoint(4, n->height())), psr->description("n"), n);
    QTest::qWait(50);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QTipLabel") && w->isVisible())
        if (!w->grab().save(QStringLiteral("%1/tab1-outdated-tip%2.png").arg(dir, suffix))) return false;
    QToolTip::hideText();
    return true;
  };
  // Long numbers: every input of the SSR panel a little off its default,
  // written with fifteen significant digits, designed and verified, read
  // into the waveforms and the core tab, whose own inputs get such numbers
  // too: tab5-long.png, core-long.png and core-long-losses.png.
  const auto longShot = [&] {
    const auto longer = [](const QString& text) {
      bool ok = false;
      const double v = text.toDouble(&ok);
      return ok && v != 0 ? QString::number(v * 1.000123456789, 'g', 15) : text;
    };
    tabs->setCurrentIndex(1);
    auto* ssr = tabs->widget(1)->findChild<ui::PanelForm*>();
    ssr->restoreInitialTexts();
    for (const auto& f : ssr->model().fields)
      if (QLineEdit* e = ssr->edit(f.name); e && !e->isReadOnly() && f.name.substr(0, 1) != "z")
        e->setText(longer(e->text()));
    QTest::mouseClick(ssr->button("count1"), Qt::LeftButton);
    for (const char* z : {"zLp", "zf"})
      if (QLineEdit* e = ssr->edit(z); e && !e->isReadOnly()) e->setText(longer(e->text()));
    QTest::mouseClick(ssr->button("count3"), Qt::LeftButton);
    for (int i = 0; i < tabs->count(); ++i)
      if (auto* wave = tabs->widget(i)->findChild<QWidget*>(QStringLiteral("waveformPage"))) {
        tabs->setCurrentIndex(i);
        QTest::qWait(20);
        for (const char* name : {"leakageShare", "clampRipple", "mosfetRating", "mosfetDerating", "diodeRating"})
          if (auto* e = wave->findChild<QLineEdit*>(QLatin1String(name))) e->setText(longer(e->text()));
        QTest::mouseClick(wave->findChild<QPushButton*>(QStringLiteral("read")), Qt::LeftButton);
        QTest::qWait(20);
        if (!window.grab().save(QStringLiteral("%1/tab%2-long%3.png").arg(dir).arg(i + 1).arg(suffix))) return false;
      }
    ui::CoreTabPage* page = nullptr;
    for (int i = 0; i < tabs->count() && !page; ++i)
      if ((page = tabs->widget(i)->findChild<ui::CoreTabPage*>())) tabs->setCurrentIndex(i);
    if (!page) return false;
    QTest::mouseClick(page->findChild<QPushButton*>("readDesign"), Qt::LeftButton);
    for (const char* name : {"currentDensity", "margin", "lineFrequency", "ambient", "aeMin", "aeMax"})
      if (auto* e = page->findChild<QLineEdit*>(QLatin1String(name)))
        e->setText(longer(e->text().isEmpty() ? QStringLiteral("12.5") : e->text()));
    QTest::qWait(20);
    page->flushSweep();
    QTest::qWait(20);
    if (!window.grab().save(QStringLiteral("%1/core-long%2.png").arg(dir, suffix))) return false;
    auto* inputs = page->findChild<QScrollArea*>("coreInputsScroll");
    inputs->verticalScrollBar()->setValue(inputs->verticalScrollBar()->maximum());
    QTest::qWait(20);
    return window.grab().save(QStringLiteral("%1/core-long-losses%2.png").arg(dir, suffix));
  };
  // Every tab in a window smaller and larger than its start:
  // tabN-small.png, tabN-large.png.
  const auto resizedShots = [&] {
    const QSize start = window.size();
    for (const auto& [name, size] : {std::pair{"small", QSize(640, 480)}, std::pair{"large", QSize(1280, 960)}}) {
      window.resize(size);
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QTest::qWait(20);
        if (!window.grab().save(QStringLiteral("%1/tab%2-%3%4.png").arg(dir).arg(i + 1).arg(name, suffix)))
          return false;
      }
    }
    window.resize(start);
    QTest::qWait(20);
    return true;
  };
  // The file menu and the dialogs its entries open: menu.png, then
  // dialog-ACTION-N.png for each dialog in turn (the report's scope box
  // answered with the current tab, the unsaved texts' question with
  // discard, every other dialog cancelled).
  const auto dialogShots = [&] {
    tabs->setCurrentIndex(0);
    QMenu* menu = window.fileMenu()->menu();
    menu->popup(window.mapToGlobal(QPoint(window.width() - menu->sizeHint().width(), 24)));
    QTest::qWait(50);
    const bool menuSaved = menu->grab().save(QStringLiteral("%1/menu%2.png").arg(dir, suffix));
    menu->hide();
    if (!menuSaved) return false;
    for (const char* action : {"actionOpen", "actionSaveAs", "actionExportPdf", "actionPrint"}) {
      auto* a = window.findChild<QAction*>(QLatin1String(action));
      if (!a) return false;
      int shot = 0;
      QTimer poll;
      QWidget* last = nullptr;
      QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last) return;
        last = modal;
        modal->grab().save(
            QStringLiteral("%1/dialog-%2-%3%4.png").arg(dir, QLatin1String(action)).arg(++shot).arg(suffix));
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (auto* current = modal->findChild<QPushButton*>(QStringLiteral("scopeCurrent")))
          current->click();
        else if (QAbstractButton* discard = box ? box->button(QMessageBox::Discard) : nullptr)
          discard->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
          dialog->reject();
      });
      poll.start(100);
      a->trigger();
      poll.stop();
      if (shot == 0) return false;
    }
    // The report of every tab as it stands, for a PDF viewer.
    return window.fileMenu()->exportPdfTo(QStringLiteral("%1/report%2.pdf").arg(dir, suffix), true);
  };
  if (!suffix.isEmpty()) return outdatedShot() && coreShot() && longShot() && resizedShots() && dialogShots() ? 0 : 1;
  const auto save = [&](const QString& name) {
    QTest::qWait(20);
    return window.grab().save(QStringLiteral("%1/%2.png").arg(dir, name));
  };
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    auto* form = tabs->widget(i)->findChild<ui::PanelForm*>();
    if (!form) continue;  // a page of its own has no commands
    for (const auto& c : form->model().commands) {
      QTest::mouseClick(form->button(c.button), Qt::LeftButton);
      if (!save(QStringLiteral("tab%1-%2")
                    .arg(i + 1)
                    .arg(QString::fromUtf8(c.button.data(), qsizetype(c.button.size())))))
        return 1;
    }
  }
  tabs->setCurrentIndex(0);
  auto* psr = tabs->widget(0)->findChild<ui::PanelForm*>();
  psr->edit("Vocc")->setText(QStringLiteral("0"));
  psr->edit("zRs")->setText(QStringLiteral("1,2"));
  QTest::mouseClick(psr->button("count"), Qt::LeftButton);
  QTest::mouseClick(psr->button("count3"), Qt::LeftButton);
  if (!save(QStringLiteral("tab1-marks"))) return 1;
  // Notes (a frequency and a reflected voltage outside the captions' ranges)
  // and warnings (the low-line timing, the constant-current point).
  psr->edit("Vocc")->setText(QStringLiteral("0.15"));
  psr->edit("zRs")->setText(QStringLiteral("1.1"));
  psr->edit("f")->setText(QStringLiteral("60"));
  psr->edit("ACVmin")->setText(QStringLiteral("70"));
  QTest::mouseClick(psr->button("count"), Qt::LeftButton);
  QTest::mouseClick(psr->button("count3"), Qt::LeftButton);
  if (!save(QStringLiteral("tab1-advice"))) return 1;
  // Discontinuous mode in the verification, a reflected voltage above the
  // caption's range and the duty above 0.5 it gives.
  tabs->setCurrentIndex(1);
  auto* ssr = tabs->widget(1)->findChild<ui::PanelForm*>();
  ssr->edit("Vor")->setText(QStringLiteral("121"));
  ssr->edit("zLp")->setText(QStringLiteral("0.25"));
  QTest::mouseClick(ssr->button("count1"), Qt::LeftButton);
  QTest::mouseClick(ssr->button("count3"), Qt::LeftButton);
  if (!save(QStringLiteral("tab2-advice"))) return 1;
  QLineEdit* zIocp = ssr->edit("zIocp");
  QToolTip::showText(zIocp->mapToGlobal(QPoint(4, zIocp->height())), ssr->description("zIocp"), zIocp);
  QTest::qWait(50);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QTipLabel") && w->isVisible())
      if (!w->grab().save(QStringLiteral("%1/tab2-advice-tip.png").arg(dir))) return 1;
  QToolTip::hideText();
  return outdatedShot() && coreShot() && longShot() && resizedShots() && dialogShots() ? 0 : 1;
}
