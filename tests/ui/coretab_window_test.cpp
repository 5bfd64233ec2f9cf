// SPDX-License-Identifier: GPL-3.0-or-later
// The core and windings tab through real widgets, clicks and keys: built
// only when first shown, a design read from the SSR verification, a core
// found by typing and picked from the list, 写入Ae writing that panel's Ae
// and nothing else, a bad custom core on its field, the design file and
// the report.
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "app/coretabpage.h"
#include "app/filemenu.h"
#include "core/numtext.h"
#include "document/designfile.h"
#include "tabs/registry.h"
#include "ui/panelform.h"
#include "ui/plot.h"
#include "uitest.h"

namespace {

// The tab's place in the registry.
const int kCoreTab = [] {
  for (std::size_t i = 0; i < tabs::all().size(); ++i)
    if (tabs::all()[i].key == "core") return int(i);
  return -1;
}();

QStringList textsOf(const ui::PanelForm* form) {
  QStringList out;
  for (const core::Field& f : form->model().fields)
    out << QString::fromUtf8(f.name.data(), qsizetype(f.name.size())) + QLatin1Char('=') +
               QString::fromStdString(form->text(f.name));
  return out;
}

}  // namespace

class CoreTabWindowTest : public QObject, uitest::WindowFixture<ui::PanelForm> {
  Q_OBJECT

  QTabWidget* tabs() { return window->findChild<QTabWidget*>(QStringLiteral("PageControl1")); }
  ui::PanelForm* panel(int tab) { return tabs()->widget(tab)->findChild<ui::PanelForm*>(); }
  ui::CoreTabPage* page() { return tabs()->widget(kCoreTab)->findChild<ui::CoreTabPage*>(); }
  template <typename W>
  W* in(const char* name) {
    W* w = page()->findChild<W*>(QString::fromLatin1(name));
    if (!w) qFatal("no widget %s", name);
    return w;
  }
  void pickShape(const QString& startsWith) {
    auto* list = in<QListWidget>("shapeList");
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toString().startsWith(startsWith)) {
        list->scrollToItem(list->item(i));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
        return;
      }
    QFAIL(qPrintable(QStringLiteral("no shape ") + startsWith));
  }
  void pickMaterial(const QString& name) {
    auto* combo = in<QComboBox>("material");
    uitest::pickByKeys(combo, name);
    QCOMPARE(combo->currentData().toString(), name);
  }
  // The table's row of a key: its index, or -1.
  int tableRow(const QString& key) {
    auto* table = in<QTableWidget>("coreRows");
    for (int i = 0; i < table->rowCount(); ++i)
      if (table->item(i, 0) && table->item(i, 0)->data(Qt::UserRole).toString() == key) return i;
    return -1;
  }
  // A wire by its name typed into the combo, then Enter.
  void pickWire(QComboBox* combo, const QString& name) {
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), name);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    if (QWidget* popup = combo->lineEdit()->completer() ? combo->lineEdit()->completer()->popup() : nullptr)
      if (popup->isVisible()) QTest::keyClick(popup, Qt::Key_Escape);
  }
  // The sweep runs once the keystroke is handled: wait for it.
  bool sweepShown() {
    return QTest::qWaitFor([&] { return page()->result().sweep.has_value(); }, 2000) &&
           !page()->findChild<ui::Plot*>(QStringLiteral("lossPlot"))->plotData().lanes.isEmpty();
  }
  // From the SSR defaults: the verification's 计算, then the core tab, the
  // design read, ETD29 typed and picked, and 3C95.
  void ssrToEtd29() {
    tabs()->setCurrentIndex(1);
    uitest::click(panel(1)->button("count3"));
    tabs()->setCurrentIndex(kCoreTab);
    QVERIFY(page()->isBuilt());
    uitest::click(in<QPushButton>("readDesign"));
    QVERIFY(page()->design().has_value());
    auto* search = in<QLineEdit>("shapeSearch");
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("ETD29"));
    pickShape(QStringLiteral("ETD 29"));
    pickMaterial(QStringLiteral("3C95"));
  }

 private slots:
  void init() { openWindow(0, "formPSR"); }
  void cleanup() { closeWindow(); }

  // The other pages are built after the first paint; this one stays an
  // empty shell, catalogue unread, until its tab is chosen.
  void builtOnlyWhenShown() {
    QTRY_VERIFY(window->panelsBuilt());
    QTest::qWait(50);
    QVERIFY(page());
    QVERIFY(!page()->isBuilt());
    QVERIFY(page()->findChildren<QWidget*>().isEmpty());
    tabs()->setCurrentIndex(kCoreTab);
    QVERIFY(page()->isBuilt());
    QVERIFY(page()->findChild<QTableWidget*>(QStringLiteral("coreRows")));
  }

  void everyWidgetNamed() {
    tabs()->setCurrentIndex(kCoreTab);
    for (const char* name : {"sourcePsr",
                             "sourceSsr",
                             "readDesign",
                             "sourceNotice",
                             "shapeSearch",
                             "aeMin",
                             "aeMax",
                             "shapeList",
                             "material",
                             "materialInfo",
                             "bobbin",
                             "customAe",
                             "customLe",
                             "customVe",
                             "customWindowWidth",
                             "customWindowHeight",
                             "customBox",
                             "customColumn",
                             "currentDensity",
                             "tripleInsulated",
                             "margin",
                             "bulkCapacitance",
                             "lineFrequency",
                             "ambient",
                             "insulationClass",
                             "writeAe",
                             "exportMas",
                             "primaryTurns",
                             "wirePrimary",
                             "wireSecondary",
                             "wireAuxiliary",
                             "parallelPrimary",
                             "parallelSecondary",
                             "parallelAuxiliary",
                             "lossPlot",
                             "lossPlotNote",
                             "coreStatus",
                             "coreRows"}) {
      QWidget* w = page()->findChild<QWidget*>(QString::fromLatin1(name));
      QVERIFY2(w, name);
      QVERIFY2(!w->accessibleName().isEmpty(), name);
    }
    for (QWidget* w : page()->findChildren<QWidget*>())
      if (!w->objectName().startsWith(QStringLiteral("qt_")) && w->parentWidget() &&
          QString::fromLatin1(w->metaObject()->className()).startsWith(QLatin1Char('Q')) &&
          !w->inherits("QScrollBar") && !w->inherits("QHeaderView") && !w->inherits("QTableCornerButton") &&
          w->parentWidget()->objectName() != QStringLiteral("coreRows") && !w->inherits("QLineEditIconButton") &&
          w->isVisibleTo(page()) &&
          (w->inherits("QLabel") || w->inherits("QAbstractButton") || w->inherits("QLineEdit") ||
           w->inherits("QComboBox") || w->inherits("QGroupBox")))
        QVERIFY2(!w->objectName().isEmpty() && !w->accessibleName().isEmpty(),
                 qPrintable(QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()));
    // Within the window's client area.
    QVERIFY(page()->width() <= 772 && page()->height() <= 749);
  }

  void fromTheSsrDefaultsToEtd29() {
    ssrToEtd29();
    const coretab::TabResult& r = page()->result();
    QVERIFY2(!r.problem, r.problem ? r.problem->message.c_str() : "");
    QCOMPARE(QString::fromStdString(r.shapeName), QStringLiteral("ETD 29/16/10"));
    QVERIFY(r.material && r.material->name == "3C95");
    // The catalogue's bobbin for the shape, unless another is chosen.
    QCOMPARE(in<QComboBox>("bobbin")->currentData().toString(), QStringLiteral("Bobbin ETD 29"));
    QCOMPARE(QString::fromStdString(r.bobbinName), QStringLiteral("Bobbin ETD 29"));
    // Ferroxcube's data sheet: ETD29 Ae 76.0 mm², le 72.0 mm, Ve 5470 mm³.
    const coretab::Row* ae = r.row("core.Ae");
    QVERIFY(ae);
    QVERIFY(std::abs(std::stod(ae->value) - 76.0) / 76.0 < 0.01);
    // The table shows the rows, each explaining itself.
    auto* table = in<QTableWidget>("coreRows");
    QCOMPARE(table->rowCount(), int(r.rows.size()));
    bool found = false;
    for (int i = 0; i < table->rowCount(); ++i)
      if (table->item(i, 0)->data(Qt::UserRole).toString() == QStringLiteral("core.Ae")) {
        found = true;
        QCOMPARE(table->item(i, 1)->text(), QString::fromStdString(ae->value));
        QVERIFY(table->item(i, 1)->toolTip().contains(QString::fromStdString(ae->formula)));
        QVERIFY(table->item(i, 0)->data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("来源")));
      }
    QVERIFY(found);
    // A row with a warning carries it, and its icon.
    for (int i = 0; i < table->rowCount(); ++i) {
      const coretab::Row& row = r.rows[std::size_t(i)];
      QCOMPARE(table->item(i, 0)->icon().isNull(), row.warnings.empty());
      for (const coretab::RowWarning& w : row.warnings)
        QVERIFY(table->item(i, 0)->toolTip().contains(QString::fromStdString(w.text)));
      // A caption wider than its column is cut short there; the tooltip
      // begins with it whole.
      QVERIFY(table->item(i, 0)->toolTip().startsWith(QString::fromStdString(row.caption) + QLatin1Char('\n')));
    }
    QVERIFY(in<QLabel>("materialInfo")->text().contains(QStringLiteral("Bsat 25 °C")));
  }

  // 写入Ae changes the SSR panel's Ae and nothing else of any panel.
  void writeAeChangesOnlyThatField() {
    ssrToEtd29();
    const QStringList psr = textsOf(panel(0)), ssr = textsOf(panel(1)), aux = textsOf(panel(2));
    QStringList ssrAfter;
    uitest::click(in<QPushButton>("writeAe"));
    QCOMPARE(textsOf(panel(0)), psr);
    QCOMPARE(textsOf(panel(2)), aux);
    const QString ae =
        QString::fromStdString(core::formatNumber(page()->result().geometry->effective.areaM2 * 1e6, U'.'));
    QCOMPARE(panel(1)->edit("Ae")->text(), ae);
    ssrAfter = textsOf(panel(1));
    for (int i = 0; i < ssr.size(); ++i)
      if (ssr[i].startsWith(QStringLiteral("Ae=")))
        QCOMPARE(ssrAfter[i], QStringLiteral("Ae=") + ae);
      else
        QCOMPARE(ssrAfter[i], ssr[i]);
    // Choosing and typing in the tab never touch a designer panel.
    const QStringList written = textsOf(panel(1));
    uitest::typeInto(in<QLineEdit>("currentDensity"), QStringLiteral("4"));
    pickMaterial(QStringLiteral("N87"));
    QCOMPARE(textsOf(panel(1)), written);
    QCOMPARE(textsOf(panel(0)), psr);
  }

  void aChangedDesignerIsNoticed() {
    ssrToEtd29();
    QVERIFY(!in<QLabel>("sourceNotice")->text().contains(QStringLiteral("已改动")));
    tabs()->setCurrentIndex(1);
    uitest::typeInto(panel(1)->edit("zNp"), QStringLiteral("34"));
    tabs()->setCurrentIndex(kCoreTab);
    QVERIFY(in<QLabel>("sourceNotice")->text().contains(QStringLiteral("已改动")));
    uitest::click(in<QPushButton>("readDesign"));
    // The verification was not run again on the new turns: no design.
    QVERIFY(!page()->design());
    QVERIFY(!page()->problemOn(QStringLiteral("readDesign")).isEmpty());
    QCOMPARE(in<QTableWidget>("coreRows")->rowCount(), 0);
  }

  void badCustomCoreOnItsField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("Ae negative") << "customAe"
                                 << "-5";
    QTest::newRow("le zero") << "customLe"
                             << "0";
    QTest::newRow("window width not a number") << "customWindowWidth"
                                               << "6x";
    QTest::newRow("window height negative") << "customWindowHeight"
                                            << "-1";
    QTest::newRow("column zero") << "customColumn"
                                 << "0";
    QTest::newRow("column negative") << "customColumn"
                                     << "-9.8";
  }
  void badCustomCoreOnItsField() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    ssrToEtd29();
    pickShape(QStringLiteral("custom"));
    for (const auto& [name, t] : {std::pair{"customAe", "76"},
                                  {"customLe", "72"},
                                  {"customVe", "5470"},
                                  {"customWindowWidth", "6"},
                                  {"customWindowHeight", "20"},
                                  {"customColumn", "9.8"},
                                  {"customBox", "30x31x16"}})
      uitest::typeInto(in<QLineEdit>(name), QString::fromLatin1(t));
    QVERIFY2(!page()->result().problem, page()->result().problem ? page()->result().problem->message.c_str() : "");
    QVERIFY(page()->result().row("core.Ae"));
    uitest::typeInto(in<QLineEdit>(field.toLatin1().constData()), text);
    const QString message = page()->problemOn(field);
    QVERIFY2(!message.isEmpty(), qPrintable(field));
    QCOMPARE(in<QLineEdit>(field.toLatin1().constData())->toolTip(), message);
    QVERIFY(in<QLineEdit>(field.toLatin1().constData())->styleSheet().contains(QStringLiteral("border")));
    QCOMPARE(in<QTableWidget>("coreRows")->rowCount(), 0);
    QVERIFY(!in<QPushButton>("writeAe")->isEnabled());
    // Put right, the frame goes.
    uitest::typeInto(in<QLineEdit>(field.toLatin1().constData()), QStringLiteral("6"));
    QVERIFY(page()->problemOn(field).isEmpty());
  }

  void theDesignFileKeepsTheChoices() {
    ssrToEtd29();
    uitest::typeInto(in<QLineEdit>("bulkCapacitance"), QStringLiteral("100"));
    in<QCheckBox>("tripleInsulated")->click();
    const std::vector<ui::TabContent*> contents = window->tabContents();
    const QMap<QString, QString> saved = contents[kCoreTab]->texts();
    QCOMPARE(saved.value("shape"), QStringLiteral("ETD 29/16/10"));
    QCOMPARE(saved.value("material"), QStringLiteral("3C95"));
    QCOMPARE(saved.value("tripleInsulated"), QStringLiteral("1"));
    const QString path = QDir::temp().filePath(QStringLiteral("coretab_window_test.korvane"));
    QVERIFY(window->fileMenu()->saveTo(path));
    closeWindow();
    openWindow(0, "formPSR");
    QVERIFY(window->openDesign(path));
    QFile::remove(path);
    // Restored before the tab is shown, and again once it is built.
    QCOMPARE(window->tabContents()[kCoreTab]->texts(), saved);
    tabs()->setCurrentIndex(kCoreTab);
    QCOMPARE(window->tabContents()[kCoreTab]->texts(), saved);
    QCOMPARE(in<QListWidget>("shapeList")->currentItem()->data(Qt::UserRole).toString(),
             QStringLiteral("ETD 29/16/10"));
    QCOMPARE(in<QComboBox>("material")->currentData().toString(), QStringLiteral("3C95"));
    QVERIFY(in<QCheckBox>("tripleInsulated")->isChecked());
  }

  // A new window's texts back, the design read forgotten.
  void restoreInitialForgetsTheChoices() {
    ui::TabContent* content = window->tabContents()[kCoreTab];
    const QMap<QString, QString> fresh = content->texts();
    QVERIFY(!content->holdsTyping());
    ssrToEtd29();
    QVERIFY(content->holdsTyping());
    content->restoreInitial();
    QCOMPARE(content->texts(), fresh);
    QVERIFY(!content->holdsTyping());
    QVERIFY(!page()->design());
    QCOMPARE(in<QTableWidget>("coreRows")->rowCount(), 0);
  }

  // Every loss on its row, explaining itself: the formula and source in the
  // tooltip and the accessible description, no NaN, no negative figure.
  void theLossesExplainThemselves() {
    ssrToEtd29();
    const coretab::TabResult& r = page()->result();
    QVERIFY2(!r.problem, r.problem ? r.problem->message.c_str() : "");
    auto* table = in<QTableWidget>("coreRows");
    for (const char* key : {"loss.core.low", "loss.core.high", "loss.copper.primary", "loss.copper.secondary",
                            "loss.copper.auxiliary", "loss.total", "loss.share", "thermal.rise", "thermal.hotSpot"}) {
      const int i = tableRow(QLatin1String(key));
      QVERIFY2(i >= 0, key);
      const coretab::Row* row = r.row(key);
      QVERIFY2(row, key);
      QCOMPARE(table->item(i, 1)->text(), QString::fromStdString(row->value));
      const QString tip = table->item(i, 1)->toolTip();
      QVERIFY2(tip.contains(QString::fromStdString(row->formula)), key);
      QVERIFY2(tip.contains(QStringLiteral("来源")), key);
      QCOMPARE(table->item(i, 0)->data(Qt::AccessibleDescriptionRole).toString(), tip);
      QVERIFY2(!table->item(i, 1)->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive), key);
      QVERIFY2(!table->item(i, 1)->text().startsWith(QLatin1Char('-')), key);
    }
    QVERIFY(table->item(tableRow(QStringLiteral("thermal.rise")), 0)->toolTip().contains(QStringLiteral("McLyman")));
    QVERIFY(table->item(tableRow(QStringLiteral("loss.core.high")), 0)->toolTip().contains(QStringLiteral("iGSE")));
    QVERIFY(table->item(tableRow(QStringLiteral("loss.copper.secondary")), 0)
                ->toolTip()
                .contains(QStringLiteral("Dowell")));
    // The worse line drives the temperature (here the highest, as the model's tests show).
    QVERIFY(r.highLineWorst);
    QVERIFY(
        table->item(tableRow(QStringLiteral("thermal.rise")), 0)->toolTip().contains(QStringLiteral("highest line")));
    // The sweep's rows and the plot come once the keystroke is handled.
    QVERIFY(sweepShown());
    QVERIFY(tableRow(QStringLiteral("sweep.lowest")) >= 0);
    QCOMPARE(in<QTableWidget>("coreRows")->rowCount(), int(page()->result().rows.size()));
  }

  // The hot spot against the class and the ambient: a hotter room or a
  // lower class takes the margin away, and the row says so.
  void theMarginGoesWithAHotterRoom() {
    ssrToEtd29();
    const int hot = tableRow(QStringLiteral("thermal.hotSpot"));
    QVERIFY(hot >= 0);
    QVERIFY(in<QTableWidget>("coreRows")->item(hot, 0)->icon().isNull());
    uitest::typeInto(in<QLineEdit>("ambient"), QStringLiteral("125"));
    const int after = tableRow(QStringLiteral("thermal.hotSpot"));
    QVERIFY(!in<QTableWidget>("coreRows")->item(after, 0)->icon().isNull());
    QVERIFY(in<QTableWidget>("coreRows")->item(after, 0)->toolTip().contains(QStringLiteral("no margin")));
    uitest::typeInto(in<QLineEdit>("ambient"), QStringLiteral("40"));
    QVERIFY(in<QTableWidget>("coreRows")->item(tableRow(QStringLiteral("thermal.hotSpot")), 0)->icon().isNull());
    // Class A (105 °C) by the keyboard: up from B to E to A.
    auto* cls = in<QComboBox>("insulationClass");
    cls->setFocus();
    for (int i = 0; i < 2; ++i) QTest::keyClick(cls, Qt::Key_Up);
    QCOMPARE(cls->currentData().toString(), QStringLiteral("A"));
    QVERIFY(
        QString::fromStdString(page()->result().row("thermal.hotSpot")->formula).contains(QStringLiteral("A (105")));
  }

  // The ambient's range, −100 to 300 °C, holds its ends: at either end the
  // rows go as far as the physics does, never to "must lie between −100 and
  // 300 °C"; beyond them that message stands.
  void theAmbientRangeHoldsItsEnds_data() {
    QTest::addColumn<QString>("ambient");
    QTest::addColumn<bool>("inRange");
    QTest::newRow("-100") << "-100" << true;
    QTest::newRow("300") << "300" << true;
    QTest::newRow("-100.5") << "-100.5" << false;
    QTest::newRow("300.5") << "300.5" << false;
  }
  void theAmbientRangeHoldsItsEnds() {
    QFETCH(QString, ambient);
    QFETCH(bool, inRange);
    ssrToEtd29();
    uitest::typeInto(in<QLineEdit>("ambient"), ambient);
    const QString message = page()->problemOn(QStringLiteral("ambient"));
    QCOMPARE(message.contains(QStringLiteral("must lie between")), !inRange);
    if (ambient == QStringLiteral("-100")) QVERIFY2(page()->result().row("loss.total"), qPrintable(message));
  }

  // A click on the plot takes that turns count into the tab's own turns,
  // and nothing into a designer panel.
  void aClickOnThePlotTakesItsTurns() {
    ssrToEtd29();
    QVERIFY(sweepShown());
    const QStringList ssr = textsOf(panel(1));
    auto* plot = in<ui::Plot>("lossPlot");
    auto* turns = in<QLineEdit>("primaryTurns");
    QVERIFY(turns->text().isEmpty());
    int before = 0;
    for (double at : {0.35, 0.7}) {
      QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(int(plot->width() * at), int(plot->height() * 0.4)));
      QVERIFY(plot->cursorX());
      const int n = int(std::lround(*plot->cursorX()));
      QCOMPARE(turns->text(), QString::number(n));
      QVERIFY(n > before);  // further right, more turns
      before = n;
      // The rows follow the tab's turns; the plot after them.
      QCOMPARE(page()->result().primaryTurns, double(n));
      QVERIFY(QString::fromStdString(page()->result().row("flux.limit")->formula).contains(QString::number(n)));
      QVERIFY(sweepShown());
      QCOMPARE(page()->result().sweep->points[std::size_t(page()->result().sweep->designIndex)].primaryTurns, n);
    }
    QCOMPARE(textsOf(panel(1)), ssr);
    // Emptied, the designer's turns again.
    turns->clear();
    QCOMPARE(page()->result().primaryTurns, 33.0);
  }

  // A wire per winding, picked by the keyboard, and its parallels.
  void aWireForEachWinding() {
    ssrToEtd29();
    const struct {
      const char* combo;
      const char* parallel;
      const char* key;
      QString wire;
    } picks[] = {{"wirePrimary", "parallelPrimary", "wire.primary", QStringLiteral("Round 0.4 - Grade 2")},
                 {"wireSecondary", "parallelSecondary", "wire.secondary",
                  QStringLiteral("Litz 100x0.14 - Grade 1 - Single Served")},
                 {"wireAuxiliary", "parallelAuxiliary", "wire.auxiliary", QStringLiteral("Round 0.2 - Grade 1")}};
    for (const auto& p : picks) {
      auto* combo = in<QComboBox>(p.combo);
      QCOMPARE(combo->currentIndex(), 0);  // suggested
      pickWire(combo, p.wire);
      QCOMPARE(combo->currentText(), p.wire);
      QCOMPARE(QString::fromStdString(page()->result().row(p.key)->value), p.wire);
      QVERIFY(QString::fromStdString(page()->result().row(p.key)->formula).contains(QStringLiteral("(chosen)")));
    }
    uitest::typeInto(in<QLineEdit>("parallelPrimary"), QStringLiteral("2"));
    QVERIFY(QString::fromStdString(page()->result().row("wire.primary")->formula).startsWith(QStringLiteral("2 × ")));
    QVERIFY2(!page()->result().problem, page()->result().problem ? page()->result().problem->message.c_str() : "");
    const auto saved = window->tabContents()[kCoreTab]->texts();
    QCOMPARE(saved.value("wireSecondary"), picks[1].wire);
    QCOMPARE(saved.value("parallelPrimary"), QStringLiteral("2"));
    // A name the catalogue lacks: the message on that winding's wire.
    pickWire(in<QComboBox>("wireSecondary"), QStringLiteral("Round 99"));
    QVERIFY2(page()->problemOn(QStringLiteral("wireSecondary")).contains(QStringLiteral("Round 99")),
             qPrintable(page()->problemOn(QStringLiteral("wireSecondary"))));
    QCOMPARE(window->tabContents()[kCoreTab]->texts().value("wireSecondary"), QStringLiteral("Round 99"));
    // Emptied, back to the suggestion.
    auto* secondary = in<QComboBox>("wireSecondary");
    secondary->lineEdit()->selectAll();
    QTest::keyClick(secondary->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(secondary->lineEdit(), Qt::Key_Return);
    QVERIFY(page()->problemOn(QStringLiteral("wireSecondary")).isEmpty());
    QVERIFY(
        QString::fromStdString(page()->result().row("wire.secondary")->formula).contains(QStringLiteral("suggested")));
  }

  // Bad input gets a message on its field: never a crash, a NaN or a negative loss.
  void badInputOnItsField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("says");
    QTest::newRow("zero turns") << "primaryTurns"
                                << "0"
                                << "primary turns";
    QTest::newRow("half a turn") << "primaryTurns"
                                 << "32.5"
                                 << "whole number";
    QTest::newRow("turns not a number") << "primaryTurns"
                                        << "3x"
                                        << "不是数值";
    QTest::newRow("so few turns the core runs away") << "primaryTurns"
                                                     << "12"
                                                     << "runs away";
    // 1e308 A/mm² is a number, but not in A/m²: not "must be above 0".
    QTest::newRow("current density beyond any number in A/m²") << "currentDensity"
                                                               << "1e308"
                                                               << "too large";
    QTest::newRow("current density so small no copper is a number") << "currentDensity"
                                                                    << "1e-310"
                                                                    << "raise the current density";
    QTest::newRow("no parallel wire") << "parallelSecondary"
                                      << "0"
                                      << "1到100";
    QTest::newRow("an open winding") << "parallelAuxiliary"
                                     << ""
                                     << "请填写";
  }
  void badInputOnItsField() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, says);
    ssrToEtd29();
    auto* edit = in<QLineEdit>(field.toLatin1().constData());
    uitest::typeInto(edit, text);
    const QString message = page()->problemOn(field);
    QVERIFY2(message.contains(says), qPrintable(message));
    QCOMPARE(edit->toolTip(), message);
    QCOMPARE(edit->accessibleDescription(), message);
    QVERIFY(!page()->result().lowLine || !page()->result().problem);
    for (int i = 0; i < in<QTableWidget>("coreRows")->rowCount(); ++i)
      QVERIFY(!in<QTableWidget>("coreRows")->item(i, 1)->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    QTest::qWait(10);  // the sweep's timer, if any, runs on a result without a problem only
    // Put right: the designer's turns, the default density, one wire.
    uitest::typeInto(edit, field == QStringLiteral("primaryTurns")     ? QString()
                           : field == QStringLiteral("currentDensity") ? QStringLiteral("5")
                                                                       : QStringLiteral("1"));
    QVERIFY(page()->problemOn(field).isEmpty());
    QVERIFY(page()->result().row("loss.total"));
  }

  // A wire name of thousands of characters the catalogue lacks: the status
  // quotes the start of it, and the page keeps the window's width.
  void aLongWireNameKeepsTheLayout() {
    ssrToEtd29();
    auto* combo = in<QComboBox>("wireSecondary");
    combo->setFocus();
    combo->lineEdit()->setText(QString(100000, QLatin1Char('9')));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QTest::qWait(10);
    QVERIFY(page()->problemOn(QStringLiteral("wireSecondary")).contains(QStringLiteral("999")));
    auto* status = in<QLabel>("coreStatus");
    QVERIFY2(status->text().size() < 400, qPrintable(QString::number(status->text().size())));
    QVERIFY2(page()->width() <= tabs()->width(), qPrintable(QString::number(page()->width())));
    // The whole name stays, in the field and for the design file; so does a
    // number field's text.
    QCOMPARE(window->tabContents()[kCoreTab]->texts().value("wireSecondary").size(), 100000);
    in<QLineEdit>("ambient")->setText(QString(100000, QLatin1Char('4')));
    QCOMPARE(window->tabContents()[kCoreTab]->texts().value("ambient").size(), 100000);
    QVERIFY(!page()->problemOn(QStringLiteral("ambient")).isEmpty());
  }

  // A material without loss coefficients: the rows up to the flux, and the
  // message on the material.
  void aMaterialWithoutLossCoefficients() {
    ssrToEtd29();
    pickMaterial(QStringLiteral("N45"));
    QVERIFY(page()->problemOn(QStringLiteral("material")).contains(QStringLiteral("Steinmetz")));
    QVERIFY(tableRow(QStringLiteral("flux.limit")) >= 0);
    QCOMPARE(tableRow(QStringLiteral("loss.total")), -1);
    QTest::qWait(10);
    QVERIFY(in<ui::Plot>("lossPlot")->plotData().lanes.isEmpty());
    QVERIFY(!in<QPushButton>("exportMas")->isEnabled() || page()->result().design);
  }

  // 3F36's coefficients are fitted from 100 kHz up: at the design's 65 kHz
  // the core rows say the loss is extrapolated.
  void aFrequencyOutsideTheFitIsSaid() {
    ssrToEtd29();
    pickMaterial(QStringLiteral("3F36"));
    QVERIFY2(!page()->result().problem, page()->result().problem ? page()->result().problem->message.c_str() : "");
    for (const char* key : {"loss.core.low", "loss.core.high"}) {
      const coretab::Row* row = page()->result().row(key);
      QVERIFY2(row, key);
      bool said = false;
      for (const coretab::RowWarning& w : row->warnings) said |= w.text.find("outside the fitted") != std::string::npos;
      QVERIFY2(said, key);
      const int i = tableRow(QLatin1String(key));
      QVERIFY(!in<QTableWidget>("coreRows")->item(i, 0)->icon().isNull());
      QVERIFY(in<QTableWidget>("coreRows")->item(i, 0)->toolTip().contains(QStringLiteral("65 kHz")));
    }
  }

  // 导出MAS: the save dialog, then the document, with both lines' outputs.
  void theMasExportWritesTheDocument() {
    ssrToEtd29();
    uitest::typeInto(in<QLineEdit>("primaryTurns"), QStringLiteral("40"));
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("etd29.json"));
    uitest::FileDialogAnswer fileDialogs([&](const QFileDialog&) { return path; });
    uitest::click(in<QPushButton>("exportMas"));
    fileDialogs.stop();
    QCOMPARE(fileDialogs.seen, QStringList{QStringLiteral("masExportDialog")});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject mas = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    const QJsonArray outputs = mas.value("outputs").toArray();
    QCOMPARE(outputs.size(), 2);
    QCOMPARE(mas.value("inputs").toObject().value("operatingPoints").toArray().size(), 2);
    for (const QJsonValue& o : outputs)
      for (const char* k : {"coreLosses", "windingLosses", "temperature"}) QVERIFY2(o.toObject().contains(k), k);
    QCOMPARE(outputs[0].toObject()["coreLosses"].toObject()["coreLosses"].toDouble(),
             page()->result().lowLine->core.lossW);
    // The tab's own turns went out.
    const QJsonArray windings = mas["magnetic"].toObject()["coil"].toObject()["functionalDescription"].toArray();
    QCOMPARE(windings[0].toObject()["numberTurns"].toInt(), 40);
    QVERIFY(page()->problemOn(QStringLiteral("exportMas")).isEmpty());
    QVERIFY(in<QLabel>("coreStatus")->text().contains(QStringLiteral("已导出")));
    // A folder that cannot be written: the message on the button.
    QCOMPARE(page()->exportMasTo(QStringLiteral("/proc/no/such/place.json")).isEmpty(), false);
  }

  // The new inputs go into the design file and come back; a file written
  // before them opens, the window names them as missing, and they keep a
  // new window's texts.
  void theDesignFileKeepsTheLossInputs() {
    ssrToEtd29();
    uitest::typeInto(in<QLineEdit>("primaryTurns"), QStringLiteral("38"));
    uitest::typeInto(in<QLineEdit>("parallelSecondary"), QStringLiteral("3"));
    uitest::typeInto(in<QLineEdit>("ambient"), QStringLiteral("55"));
    pickWire(in<QComboBox>("wireAuxiliary"), QStringLiteral("Round 0.2 - Grade 1"));
    const QMap<QString, QString> saved = window->tabContents()[kCoreTab]->texts();
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("losses.korvane"));
    QVERIFY(window->fileMenu()->saveTo(path));
    closeWindow();
    openWindow(0, "formPSR");
    QVERIFY(window->openDesign(path));
    tabs()->setCurrentIndex(kCoreTab);
    QCOMPARE(window->tabContents()[kCoreTab]->texts(), saved);
    QCOMPARE(in<QLineEdit>("primaryTurns")->text(), QStringLiteral("38"));
    QCOMPARE(in<QComboBox>("wireAuxiliary")->currentText(), QStringLiteral("Round 0.2 - Grade 1"));

    // The same file as an earlier version wrote it, without the new names.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    f.close();
    QJsonObject core = root.value("core").toObject();
    for (const char* k : {"primaryTurns", "wirePrimary", "wireSecondary", "wireAuxiliary", "parallelPrimary",
                          "parallelSecondary", "parallelAuxiliary"})
      core.remove(QLatin1String(k));
    root.insert("core", core);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(root).toJson());
    f.close();
    closeWindow();
    openWindow(0, "formPSR");
    QString missing;
    guard->onBox = [&](QMessageBox* box) {
      if (box->objectName() == QStringLiteral("missingFieldsBox")) missing = box->text();
      box->done(QMessageBox::Ok);
    };
    QVERIFY(window->openDesign(path));
    QVERIFY(missing.contains(QStringLiteral("core.primaryTurns")));
    tabs()->setCurrentIndex(kCoreTab);
    QCOMPARE(in<QLineEdit>("primaryTurns")->text(), QString());
    QCOMPARE(in<QLineEdit>("parallelSecondary")->text(), QStringLiteral("1"));
    QCOMPARE(in<QComboBox>("wireAuxiliary")->currentIndex(), 0);
    QCOMPARE(in<QLineEdit>("ambient")->text(), QStringLiteral("55"));
    QCOMPARE(guard->unexpected, 0);
  }

  void theReportHasTheSection() {
    ssrToEtd29();
    const QString html = window->fileMenu()->reportHtml(false);
    QVERIFY(html.contains(QStringLiteral("磁芯与绕组")));
    QVERIFY(html.contains(QString::fromStdString(page()->result().row("core.Ae")->formula).toHtmlEscaped()));
    const QString table = window->tabContents()[kCoreTab]->tableText();
    QVERIFY(table.contains(QStringLiteral("ETD")) || table.contains(QStringLiteral("Ae")));
    QCOMPARE(table.count(QLatin1Char('\n')), int(page()->result().rows.size()) + 1);
    // The losses and the sweep, and the plot as a vector figure.
    QVERIFY(table.contains(QStringLiteral("总损耗")));
    QVERIFY(table.contains(QStringLiteral("最低损耗圈数")));
    QVERIFY(html.contains(QString::fromStdString(page()->result().row("thermal.rise")->formula).toHtmlEscaped()));
    QVERIFY(html.contains(QStringLiteral("data:image/svg+xml;base64,")));
    const int at = html.indexOf(QStringLiteral("data:image/svg+xml;base64,")) + 26;
    const QByteArray svg = QByteArray::fromBase64(html.mid(at, html.indexOf(QLatin1Char('"'), at) - at).toLatin1());
    QVERIFY(svg.contains("<svg"));
    QVERIFY(svg.contains("<path") || svg.contains("<polyline"));
  }
};

UITEST_MAIN(CoreTabWindowTest)
#include "coretab_window_test.moc"
