// SPDX-License-Identifier: GPL-3.0-or-later
// The 波形 (waveforms) tab through real widgets and real clicks: the SSR
// defaults verified, read, the period plot's table against the waveform
// model's corners, the clamp warning tripping and clearing with the
// MOSFET's rating, bad input on its field, and the tab's texts through the
// design file.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include "app/panels.h"
#include "app/tformmain.h"
#include "coretab/source.h"
#include "ui/plot.h"
#include "ui/waveformpage.h"
#include "uitest.h"
#include "waveform/clamp.h"
#include "waveform/period.h"
#include "waveform/sweep.h"

class WaveformWindowTest : public QObject, uitest::WindowFixture<TformSSR> {
  Q_OBJECT

  ui::WaveformPage* page = nullptr;
  QTabWidget* tabs = nullptr;

  int waveTab() const {
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i) == QStringLiteral("波形")) return i;
    return -1;
  }
  template <typename W>
  W* in(const char* name) {
    return page->findChild<W*>(QString::fromLatin1(name));
  }
  // The SSR defaults verified, the tab shown, its read button clicked.
  void verifyShowAndRead() {
    uitest::click(button("count3"));
    tabs->setCurrentIndex(waveTab());
    QVERIFY(page->isBuilt());
    uitest::click(in<QPushButton>("read"));
  }

 private slots:
  void init() {
    openWindow(1, "formSSR");
    tabs = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QVERIFY(waveTab() > 0);
    page = window->findChild<ui::WaveformPage*>(QStringLiteral("waveformPage"));
    QVERIFY(page);
  }
  void cleanup() { closeWindow(); }
  // A window under the locale in force (openWindow sets the C locale).
  void openWindowHere() {
    guard = std::make_unique<uitest::ModalGuard>();
    window = std::make_unique<TformMain>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    form = window->findChild<TformSSR*>(QStringLiteral("formSSR"));
    tabs = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    page = window->findChild<ui::WaveformPage*>(QStringLiteral("waveformPage"));
    QVERIFY(form && page);
  }

  void notBuiltUntilShown() {
    QTest::qWait(50);  // the hidden pages are made after the first paint
    QVERIFY(!page->isBuilt());
    QVERIFY(!page->findChild<ui::Plot*>());
    tabs->setCurrentIndex(waveTab());
    QVERIFY(page->isBuilt());
    QVERIFY(page->findChild<ui::Plot*>(QStringLiteral("periodPlot"))->isVisible());
    QVERIFY(page->findChild<QPushButton*>(QStringLiteral("read"))->isVisible());
  }

  void periodTableIsTheModelsCorners() {
    verifyShowAndRead();
    QVERIFY2(in<QLabel>("notice")->text().contains(QStringLiteral("✔")), qPrintable(in<QLabel>("notice")->text()));
    // The same period from the waveform model, on the panel's own texts.
    const coretab::ReadResult read = coretab::readDesign(coretab::Designer::ssr, *form);
    QVERIFY(read.design);
    const coretab::DesignerDesign& d = *read.design;
    waveform::Design w{d.outputVoltageV * d.outputCurrentA / d.efficiency,
                       d.inductanceH,
                       d.primaryTurns / d.secondaryTurns,
                       d.outputVoltageV,
                       d.diodeDropV,
                       d.frequencyHz,
                       d.primaryTurns,
                       form->text("Ae") == "130" ? 130e-6 : 0};
    QVERIFY(w.coreAreaM2 > 0);
    const double lowBus = 1.2 * d.lowestLineVrms;
    const auto low = waveform::operatingPoint(w, lowBus);
    QVERIFY(low.ok());
    waveform::ClampInput c;
    c.primaryInductanceH = w.primaryInductanceH;
    c.primaryPeakA = low.value().primaryPeakA;
    c.reflectedV = low.value().reflectedV;
    c.switchingHz = w.switchingHz;
    c.busMaxV = waveform::busAtVac(d.highestLineVrms, d.lowestLineVrms, d.highestLineVrms, lowBus);
    c.turnsRatio = w.turnsRatio;
    c.outputV = w.outputV;
    c.mosfetRatingV = 650;
    c.diodeRatingV = 100;
    const auto clamp = waveform::rcdClamp(c);
    QVERIFY(clamp.ok());
    for (const bool high : {false, true}) {
      in<QComboBox>("line")->setCurrentIndex(high ? 1 : 0);
      const auto period = waveform::onePeriod(w, high ? c.busMaxV : lowBus,
                                              waveform::LeakageClamp{clamp.value().leakageH, clamp.value().clampV});
      QVERIFY(period.ok());
      const QAbstractItemModel* table = in<ui::Plot>("periodPlot")->table();
      int row = 0;
      for (const waveform::Trace* t : period.value().traces()) {
        const double scale = t->unit == "T" ? 1e3 : 1;
        for (const waveform::Corner& k : t->corners) {
          QVERIFY(row < table->rowCount());
          QCOMPARE(table->index(row, 0).data().toString(), QString::fromStdString(t->name));
          QCOMPARE(table->index(row, 1).data().toString(), ui::plotNumber(k.timeS * 1e6));
          QCOMPARE(table->index(row, 2).data().toString(), ui::plotNumber(k.value * scale));
          ++row;
        }
      }
      QVERIFY(row > 20);
      // The figures beside the plot: the peak and the on-time.
      auto* figures = in<QTableWidget>("periodTable");
      QCOMPARE(figures->item(7, 1)->text(), ui::plotNumber(period.value().point.primaryPeakA));
      QCOMPARE(figures->item(4, 1)->text(), ui::plotNumber(period.value().point.onTimeS * 1e6));
      QVERIFY(figures->item(7, 1)->toolTip().contains(QStringLiteral("Ip,pk")));
    }
  }

  void clampWarningTripsAndClears() {
    verifyShowAndRead();
    auto* warning = in<QLabel>("clampWarning");
    QVERIFY(!warning->isVisibleTo(page));
    uitest::typeInto(in<QLineEdit>("clampV"), QStringLiteral("200"));
    QVERIFY(!warning->isVisibleTo(page));
    uitest::typeInto(in<QLineEdit>("mosfetRating"), QStringLiteral("600"));
    QVERIFY(warning->isVisibleTo(page));
    QVERIFY(warning->text().contains(QStringLiteral("MOSFET")));
    auto* clampRows = in<QTableWidget>("clampTable");
    int margin = -1;
    for (int i = 0; i < clampRows->rowCount(); ++i)
      if (clampRows->item(i, 0)->data(Qt::UserRole).toString() == QStringLiteral("mosfetMargin")) margin = i;
    QVERIFY(margin >= 0);
    QVERIFY(clampRows->item(margin, 1)->text().startsWith(QLatin1Char('-')));
    QVERIFY(clampRows->item(margin, 1)->data(Qt::AccessibleDescriptionRole).toString().contains("AN-4147"));
    uitest::typeInto(in<QLineEdit>("mosfetRating"), QStringLiteral("800"));
    QVERIFY(!warning->isVisibleTo(page));
    QVERIFY(!clampRows->item(margin, 1)->text().startsWith(QLatin1Char('-')));
  }

  void badInputOnItsField_data() {
    QTest::addColumn<bool>("measured");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("says");
    QTest::newRow("leakage at Lp") << true << "leakage"
                                   << "600"
                                   << "below the primary inductance";
    QTest::newRow("leakage share 100 %") << false << "leakageShare"
                                         << "100"
                                         << "share";
    // The three shares are typed in %: the message says so.
    QTest::newRow("clamp ripple 100 %") << false << "clampRipple"
                                        << "100"
                                        << "below 100 %";
    QTest::newRow("clamp ripple negative") << false << "clampRipple"
                                           << "-0.5"
                                           << "above 0 %";
    QTest::newRow("derating 0 %") << false << "mosfetDerating"
                                  << "0"
                                  << "below 100 %";
    QTest::newRow("derating 150 %") << false << "mosfetDerating"
                                    << "150"
                                    << "below 100 %";
    // A ripple so small that C_sn leaves the numbers once in nF: not "0 nF".
    QTest::newRow("clamp ripple too small for any capacitor") << false << "clampRipple"
                                                              << "1e-310"
                                                              << "beyond";
    QTest::newRow("leakage share too small to hold any energy") << false << "leakageShare"
                                                                << "1e-310"
                                                                << "beyond";
    QTest::newRow("measured leakage too small to hold any energy") << true << "leakage"
                                                                   << "1e-310"
                                                                   << "beyond";
    QTest::newRow("clamp below V_OR") << false << "clampV"
                                      << "50"
                                      << "reflected voltage";
    QTest::newRow("not a number") << false << "mosfetRating"
                                  << "6x0"
                                  << "not a number";
  }
  void badInputOnItsField() {
    QFETCH(bool, measured);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, says);
    verifyShowAndRead();
    if (measured) in<QCheckBox>("leakageMode")->click();
    uitest::typeInto(page->findChild<QLineEdit*>(field), text);
    auto* message = page->findChild<QLabel*>(field + QStringLiteral("Message"));
    QVERIFY2(message->isVisibleTo(page), qPrintable(in<QLabel>("notice")->text() + " / " + page->problemOn(field)));
    QVERIFY2(message->text().contains(says), qPrintable(message->text()));
    QCOMPARE(page->findChild<QLineEdit*>(field)->accessibleDescription(), page->problemOn(field));
    // No plot of numbers that are not true.
    QCOMPARE(in<ui::Plot>("periodPlot")->table()->rowCount(), 0);
    QCOMPARE(in<ui::Plot>("sweepPlot")->table()->rowCount(), 0);
    QCOMPARE(in<QTableWidget>("clampTable")->rowCount(), 0);
  }

  // A text of 10⁵ characters that is not a number: its message quotes the
  // start of it, and the page keeps the window's width.
  void aLongTextKeepsTheLayout() {
    verifyShowAndRead();
    auto* inputs = in<QWidget>("waveformInputs");
    in<QLineEdit>("mosfetRating")->setText(QStringLiteral("6x0"));
    QTest::qWait(10);
    const int width = inputs->width();  // with a message of an ordinary text
    QVERIFY(width <= page->width());
    in<QLineEdit>("mosfetRating")->setText(QString(100000, QLatin1Char('9')) + QLatin1Char('x'));
    QTest::qWait(10);
    auto* message = in<QLabel>("mosfetRatingMessage");
    QVERIFY(message->isVisibleTo(page));
    QVERIFY2(message->text().contains(QStringLiteral("not a number")), qPrintable(message->text().left(200)));
    QVERIFY2(message->text().size() < 400, qPrintable(QString::number(message->text().size())));
    QVERIFY2(inputs->width() <= width, qPrintable(QString::number(inputs->width())));
    // The field keeps the whole text, and so does the design file.
    QCOMPARE(in<QLineEdit>("mosfetRating")->text().size(), 100001);
    QCOMPARE(window->tabContents()[std::size_t(waveTab())]->texts().value("mosfetRating").size(), 100001);
  }

  // Started where the regional decimal symbol is ",": the tab's defaults
  // are written with it, compute as they stand, and are no typing.
  void startsUnderCommaWithItsDefaults() {
    closeWindow();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    openWindowHere();
    QCOMPARE(window->decimalSeparator().current(), U',');
    tabs->setCurrentIndex(waveTab());
    QCOMPARE(in<QLineEdit>("leakageShare")->text(), QStringLiteral("1,5"));
    QVERIFY(!window->tabContents()[std::size_t(waveTab())]->holdsTyping());
    tabs->setCurrentIndex(1);
    verifyShowAndRead();
    QVERIFY2(in<QLabel>("notice")->text().contains(QStringLiteral("✔")), qPrintable(in<QLabel>("notice")->text()));
    // A new window's texts, as the file menu's 新建 gives them, are the same.
    window->tabContents()[std::size_t(waveTab())]->restoreInitial();
    QCOMPARE(in<QLineEdit>("leakageShare")->text(), QStringLiteral("1,5"));
  }

  // The PSR defaults' verification reads and plots as well.
  void psrVerificationReads() {
    auto* psr = tabs->widget(0)->findChild<TformPSR*>();
    QVERIFY(psr);
    tabs->setCurrentIndex(0);
    uitest::click(psr->findChild<QPushButton*>(QStringLiteral("count3")));
    tabs->setCurrentIndex(waveTab());
    in<QComboBox>("source")->setCurrentIndex(0);
    uitest::click(in<QPushButton>("read"));
    QVERIFY2(in<QLabel>("notice")->text().contains(QStringLiteral("✔")), qPrintable(in<QLabel>("notice")->text()));
    QVERIFY(in<QLabel>("readNotice")->text().contains(QStringLiteral("PSR")));
    QVERIFY(in<ui::Plot>("periodPlot")->table()->rowCount() > 20);
    QVERIFY(in<ui::Plot>("sweepPlot")->table()->rowCount() > 20);
    QCOMPARE(in<QTableWidget>("clampTable")->rowCount(), 11);
  }

  // A supply for one line voltage (Vacmin = Vacmax) is a design the
  // designers verify: its period and clamp are shown; the sweep across the
  // input range has no range and says so.
  void oneLineVoltageGivesItsPeriod() {
    uitest::typeInto(edit("Vacmax"), form->edit("Vacmin")->text());
    verifyShowAndRead();
    QVERIFY2(page->problemOn(QStringLiteral("design")).isEmpty(),
             qPrintable(page->problemOn(QStringLiteral("design"))));
    QVERIFY2(in<QLabel>("notice")->text().contains(QStringLiteral("✔")), qPrintable(in<QLabel>("notice")->text()));
    for (const int line : {0, 1}) {
      in<QComboBox>("line")->setCurrentIndex(line);
      QVERIFY(in<ui::Plot>("periodPlot")->table()->rowCount() > 20);
      QCOMPARE(in<QTableWidget>("clampTable")->rowCount(), 11);
      QCOMPARE(in<ui::Plot>("sweepPlot")->table()->rowCount(), 0);
      QVERIFY(in<ui::Plot>("sweepPlot")->plotData().title.contains(QStringLiteral("Vacmin = Vacmax")));
    }
  }

  void verificationNotRunGivesNoPlot() {
    uitest::typeInto(edit("zLp"), QStringLiteral("0"));
    tabs->setCurrentIndex(waveTab());
    uitest::click(in<QPushButton>("read"));
    QVERIFY(in<QLabel>("notice")->text().contains(QStringLiteral("✖")));
    QCOMPARE(in<ui::Plot>("periodPlot")->table()->rowCount(), 0);
    // A screen reader hears why the plot is empty, and each data table by
    // the plot it belongs to, in the window's language.
    QVERIFY(in<ui::Plot>("periodPlot")->accessibleDescription().startsWith(QStringLiteral("Nothing is drawn: ✖")));
    QCOMPARE(in<QTableView>("periodData")->accessibleName(),
             QStringLiteral("一个开关周期 (one switching period)：数据表 (data table)"));
    QCOMPARE(in<QTableView>("sweepData")->accessibleName(),
             QStringLiteral("整个输入范围 (across the input range)：数据表 (data table)"));
  }

  void changedSinceReadIsSaid() {
    verifyShowAndRead();
    QVERIFY(!in<QLabel>("readNotice")->text().contains(QStringLiteral("⚠")));
    tabs->setCurrentIndex(1);
    uitest::typeInto(edit("zLp"), QStringLiteral("0.7"));
    tabs->setCurrentIndex(waveTab());
    uitest::typeInto(in<QLineEdit>("clampRipple"), QStringLiteral("12"));
    QVERIFY(in<QLabel>("readNotice")->text().contains(QStringLiteral("⚠")));
  }

  // The report's section: the clamp rows, and the plots drawn as vectors
  // (the PDF holds paths, no picture).
  void reportHasTheClampAndVectorPlots() {
    verifyShowAndRead();
    const int wave = waveTab();
    const QString html = window->tabContents()[std::size_t(wave)]->reportSection(QStringLiteral("波形"));
    QVERIFY(html.contains(QStringLiteral("R_sn")));
    QVERIFY(html.contains(QStringLiteral("data:image/svg+xml;base64,")));
    // The operating point's explanation stands once, whole (its last line
    // too), not repeated in each of the period's rows.
    QCOMPARE(html.count(QStringLiteral("D = V_OR/(V_OR + Vbus)")), 1);
    QVERIFY(html.contains(QStringLiteral("No ringing is drawn")));
    tabs->setCurrentIndex(wave);
    const QString path = QDir::temp().filePath(QStringLiteral("korvane-waveform-report.pdf"));
    QVERIFY(window->fileMenu()->exportPdfTo(path, false));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.size() > 1000);
    QVERIFY(!bytes.contains("/Subtype /Image"));
    pdf.close();
    QFile::remove(path);
  }

  void designFileRoundTrip() {
    tabs->setCurrentIndex(waveTab());
    in<QComboBox>("line")->setCurrentIndex(1);
    in<QCheckBox>("leakageMode")->click();
    uitest::typeInto(in<QLineEdit>("leakage"), QStringLiteral("12.5"));
    uitest::typeInto(in<QLineEdit>("diodeRating"), QStringLiteral("150"));
    const auto contents = window->tabContents();
    const int wave = waveTab();
    const QMap<QString, QString> saved = contents[std::size_t(wave)]->texts();
    QCOMPARE(saved.value("line"), QStringLiteral("high"));
    QCOMPARE(saved.value("leakageMode"), QStringLiteral("measured"));
    QCOMPARE(saved.value("leakage"), QStringLiteral("12.5"));
    const QString path = QDir::temp().filePath(QStringLiteral("korvane-waveform-test.kvn"));
    QVERIFY(window->fileMenu()->saveTo(path));
    uitest::typeInto(in<QLineEdit>("diodeRating"), QStringLiteral("200"));
    in<QComboBox>("line")->setCurrentIndex(0);
    QVERIFY(window->openDesign(path));
    QCOMPARE(in<QComboBox>("line")->currentIndex(), 1);
    QCOMPARE(in<QLineEdit>("diodeRating")->text(), QStringLiteral("150"));
    QCOMPARE(in<QLineEdit>("leakage")->text(), QStringLiteral("12.5"));
    QVERIFY(!in<QCheckBox>("leakageMode")->isChecked());
    QFile::remove(path);
  }
};

QTEST_MAIN(WaveformWindowTest)
#include "waveform_window_test.moc"
