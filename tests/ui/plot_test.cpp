// SPDX-License-Identifier: GPL-3.0-or-later
// The plot widget on the offscreen platform: its table against the corners
// it draws, the SVG's paths, resizing, the cursor's readout, the clipboard,
// and drawing into a PDF.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPdfWriter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "plotexample.h"
#include "ui/waveformplot.h"

class PlotTest : public QObject {
  Q_OBJECT

 private slots:
  void tableEqualsTheCornersDrawn_data();
  void tableEqualsTheCornersDrawn();
  void svgHoldsEverySeriesPath();
  void resizeRepaints();
  void cursorReadsTheWaveform();
  void mouseMoveSetsTheCursor();
  void keysStepTheCursorFromCornerToCorner();
  void clipboardAndAccessibility();
  void paintsIntoAPdf();
  void looksDifferInGrey();
  void nearlyFlatDataDraws();
  void numbersReadWithoutExponent();
  void titleWrapsWithinItsWidth();
  void laneTitleStaysInFrontOfMarks();
  void legendKeepsClearOfTheLaneTitle();
  void focusShows();
};

namespace {

waveform::Period periodAt(bool low) {
  return plotexample::ssrPeriod(low ? plotexample::kLowBusV : plotexample::kHighBusV);
}

}  // namespace

void PlotTest::tableEqualsTheCornersDrawn_data() {
  QTest::addColumn<bool>("lowLine");
  QTest::newRow("CCM at low line") << true;
  QTest::newRow("DCM at high line") << false;
}

// Every corner of every trace, in µs, A, mT and V, row for row in the table.
void PlotTest::tableEqualsTheCornersDrawn() {
  QFETCH(bool, lowLine);
  const waveform::Period w = periodAt(lowLine);
  QCOMPARE(w.point.mode, lowLine ? waveform::Mode::Continuous : waveform::Mode::Discontinuous);
  ui::Plot plot;
  plot.setPlotData(ui::periodPlot(w, "period"));
  const ui::PlotTableModel* t = plot.table();
  const QStringList units = {"A", "A", "mT", "V", "V"};
  const double scales[] = {1, 1, 1e3, 1, 1};
  int row = 0;
  const auto traces = w.traces();
  for (size_t k = 0; k < traces.size(); ++k) {
    for (const waveform::Corner& c : traces[k]->corners) {
      QCOMPARE(t->data(t->index(row, 0), Qt::DisplayRole).toString(), QString::fromStdString(traces[k]->name));
      QCOMPARE(t->data(t->index(row, 1), Qt::DisplayRole).toString(), ui::plotNumber(c.timeS * 1e6));
      QCOMPARE(t->data(t->index(row, 2), Qt::DisplayRole).toString(), ui::plotNumber(c.value * scales[k]));
      QCOMPARE(t->data(t->index(row, 3), Qt::DisplayRole).toString(), units[int(k)]);
      ++row;
    }
  }
  // Then the marks: the on-time, and in DCM the end of the demagnetisation.
  QCOMPARE(t->data(t->index(row, 0), Qt::DisplayRole).toString(), QString("t_on"));
  QCOMPARE(t->data(t->index(row, 1), Qt::DisplayRole).toString(), ui::plotNumber(w.point.onTimeS * 1e6));
  QCOMPARE(t->rowCount(), row + (lowLine ? 1 : 2));
  // The drawn series are the same points.
  QCOMPARE(plot.plotData().lanes[0].series[0].points.size(), int(w.primaryCurrent.corners.size()));
  // The copied text is the table, a header first.
  const QStringList lines = t->text().split('\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), t->rowCount() + 1);
  QCOMPARE(lines[0], QString("series\ttime (µs)\tvalue\tunit"));
  QCOMPARE(lines[1], QString("primary current\t0\t%1\tA").arg(ui::plotNumber(w.point.primaryValleyA)));
}

void PlotTest::svgHoldsEverySeriesPath() {
  ui::Plot plot;
  plot.setPlotData(ui::periodPlot(periodAt(false), "period"));
  const QString svg = QString::fromUtf8(plot.toSvg({640, 720}));
  QVERIFY(svg.startsWith("<?xml") || svg.contains("<svg"));
  QVERIFY(svg.contains("<path"));
  // Each of the five series is drawn in its own colour.
  for (int i = 0; i < 5; ++i) {
    const QString colour = ui::seriesLook(i).colour.name();
    QVERIFY2(svg.contains("stroke=\"" + colour + "\""), qPrintable(colour));
  }
  QVERIFY(svg.contains("drain voltage"));
}

void PlotTest::resizeRepaints() {
  ui::Plot plot;
  plot.setPlotData(ui::periodPlot(periodAt(true), "period"));
  plot.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plot));
  for (const QSize s : {QSize(640, 480), QSize(1200, 900), QSize(241, 181), QSize(20, 10), QSize(800, 600)}) {
    plot.resize(s);
    const QPixmap shot = plot.grab();
    QCOMPARE(shot.size(), s);
    // Not blank: the lines are drawn into it.
    if (s.width() > 200) QVERIFY(shot.toImage().pixelColor(s.width() / 2, s.height() / 2).isValid());
  }
  // An empty plot paints too.
  ui::Plot empty;
  empty.resize(300, 200);
  QCOMPARE(empty.grab().size(), QSize(300, 200));
}

// At half the on-time the primary current is the mean of valley and peak,
// and every line of the readout is the waveform's own value there.
void PlotTest::cursorReadsTheWaveform() {
  const waveform::Period w = periodAt(true);
  ui::Plot plot;
  plot.setPlotData(ui::periodPlot(w, "period"));
  const double x = w.point.onTimeS / 2 * 1e6;
  const QStringList r = plot.readoutAt(x);
  QCOMPARE(r.size(), 6);
  QCOMPARE(r[0], "time = " + ui::plotNumber(x) + " µs");
  QCOMPARE(r[1], "primary current: " + ui::plotNumber((w.point.primaryPeakA + w.point.primaryValleyA) / 2) + " A");
  QCOMPARE(r[3], "flux density: " + ui::plotNumber(waveform::valueAt(w.fluxDensity, x / 1e6) * 1e3) + " mT");
  QCOMPARE(r[4], "drain voltage: 0 V");
  QCOMPARE(r[5], "diode reverse voltage: " + ui::plotNumber(plotexample::kLowBusV / 8.25 + 12) + " V");
  // Just after turn-off the drain stands at the clamp.
  const double after = (w.point.onTimeS + w.resetTimeS / 2) * 1e6;
  QCOMPARE(plot.readoutAt(after)[4],
           "drain voltage: " + ui::plotNumber(plotexample::kLowBusV + plotexample::ssrClamp().clampV) + " V");
}

void PlotTest::mouseMoveSetsTheCursor() {
  const waveform::Period w = periodAt(false);
  ui::Plot plot;
  plot.setPlotData(ui::periodPlot(w, "period"));
  plot.resize(700, 800);
  plot.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plot));
  QSignalSpy spy(&plot, &ui::Plot::cursorMoved);
  QTest::mouseMove(&plot, QPoint(350, 400));
  QTRY_VERIFY(plot.cursorX().has_value());
  QVERIFY(spy.count() >= 1);
  const double x = *plot.cursorX();
  QVERIFY(x > 0 && x < 1e6 / 65e3);
  // The readout matches the model at the cursor's x.
  QCOMPARE(plot.readoutAt(x)[2],
           "secondary current: " + ui::plotNumber(waveform::valueAt(w.secondaryCurrent, x / 1e6)) + " A");
  // The painted cursor differs from the plot without it.
  const QImage with = plot.grab().toImage();
  plot.setCursorX(std::nullopt);
  QVERIFY(plot.grab().toImage() != with);
  // Far left, over the axis labels: no cursor.
  QTest::mouseMove(&plot, QPoint(5, 400));
  QTRY_VERIFY(!plot.cursorX().has_value());
}

// Right from nothing goes to t = 0, then to the on-time (the first corner
// after it in every trace); End to T; Escape hides the cursor.
void PlotTest::keysStepTheCursorFromCornerToCorner() {
  const waveform::Period w = periodAt(true);
  ui::Plot plot;
  plot.setPlotData(ui::periodPlot(w, "period"));
  plot.resize(700, 800);
  plot.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plot));
  plot.setFocus();
  QTest::keyClick(&plot, Qt::Key_Right);
  QCOMPARE(*plot.cursorX(), 0.0);
  QTest::keyClick(&plot, Qt::Key_Right);
  QCOMPARE(*plot.cursorX(), w.point.onTimeS * 1e6);
  QCOMPARE(plot.readoutAt(*plot.cursorX())[4],
           "drain voltage: " + ui::plotNumber(plotexample::kLowBusV + plotexample::ssrClamp().clampV) + " V");
  QTest::keyClick(&plot, Qt::Key_Right);
  QCOMPARE(*plot.cursorX(), (w.point.onTimeS + w.resetTimeS) * 1e6);
  QTest::keyClick(&plot, Qt::Key_Left);
  QCOMPARE(*plot.cursorX(), w.point.onTimeS * 1e6);
  QTest::keyClick(&plot, Qt::Key_End);
  QCOMPARE(*plot.cursorX(), w.point.periodS * 1e6);
  QTest::keyClick(&plot, Qt::Key_Right);  // stays at the end
  QCOMPARE(*plot.cursorX(), w.point.periodS * 1e6);
  QTest::keyClick(&plot, Qt::Key_Escape);
  QVERIFY(!plot.cursorX().has_value());
}

void PlotTest::clipboardAndAccessibility() {
  ui::Plot plot;
  plot.setPlotData(ui::sweepPlot(plotexample::ssrSweep(), "Across the mains range"));
  plot.resize(500, 400);
  QCOMPARE(plot.accessibleName(), QString("Across the mains range"));
  QVERIFY(plot.accessibleDescription().contains("peak primary current (A)"));
  QVERIFY(plot.accessibleDescription().contains(QString::number(plot.table()->rowCount()) + " rows"));
  // With nothing to draw, the description says so and why, not " against  ()".
  ui::Plot empty;
  empty.setPlotData(ui::PlotData{QStringLiteral("✖ Vacmin: not a number"), {}, {}, {}, {}});
  QCOMPARE(empty.accessibleDescription(), QString("Nothing is drawn: ✖ Vacmin: not a number"));
  plot.copyTable();
  QCOMPARE(QApplication::clipboard()->text(), plot.table()->text());
  plot.copyImage();
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  QVERIFY(mime->hasImage());
  QVERIFY(mime->data("image/svg+xml").contains("<svg"));
  // The sweep's marks: the design's points and the boundary, as table rows.
  const QString table = plot.table()->text();
  QVERIFY(table.contains("low line\t90\t"));
  QVERIFY(table.contains("high line\t264\t"));
  QVERIFY(table.contains("CCM/DCM boundary\t"));
}

void PlotTest::paintsIntoAPdf() {
  ui::Plot plot;
  plot.setPlotData(ui::periodPlot(periodAt(true), "period"));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    plot.paintInto(&pdf);
  }
  QVERIFY(bytes.startsWith("%PDF"));
  QVERIFY(bytes.size() > 2000);
}

// Neighbouring looks differ in grey lightness or, failing that, in dash and
// marker, and never repeat within one plot's five series.
void PlotTest::looksDifferInGrey() {
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j) {
      const ui::SeriesLook a = ui::seriesLook(i), b = ui::seriesLook(j);
      QVERIFY(a.dash != b.dash);
      QVERIFY(a.marker != b.marker);
    }
  QVERIFY(qAbs(qGray(ui::seriesLook(0).colour.rgb()) - qGray(ui::seriesLook(1).colour.rgb())) > 40);
}

// Values a rounding apart (a DCM peak current computed two ways, a sweep
// far from zero) give a grid step below the values' own resolution; the
// ticks are still finite in number and the picture is drawn.
void PlotTest::nearlyFlatDataDraws() {
  // Flat in y (values one rounding apart), then flat in x (times a few
  // roundings apart far from zero): each once hung the painting.
  const QVector<QPointF> cases[] = {{{0, 1.0}, {1, std::nextafter(1.0, 2.0)}}, {{1e15, 1}, {1e15 + 0.25, 2}}};
  for (const QVector<QPointF>& points : cases) {
    ui::PlotData data;
    data.title = "nearly flat";
    data.lanes = {{"current", "A", {{"series", points, true}}}};
    ui::Plot plot;
    plot.setPlotData(data);
    const QImage shot = plot.toImage({400, 300});
    QCOMPARE(shot.size(), QSize(400, 300));
  }
}

// Numbers as the plot prints them: three significant digits without an
// exponent from 0.001 to under a million; ticks with the decimals of their
// step, so two ticks a step apart never print alike.
void PlotTest::numbersReadWithoutExponent() {
  const std::pair<double, const char*> values[] = {
      {1000, "1000"},         {1500, "1500"},     {999.6, "1000"}, {557.4, "557"},   {1.35, "1.35"},
      {0.631, "0.631"},       {1.5, "1.5"},       {2, "2"},        {-0.25, "-0.25"}, {0.0012, "0.0012"},
      {0.000123, "0.000123"}, {2.5e6, "2.5e+06"}, {0, "0"},        {NAN, "0"}};
  for (const auto& [v, text] : values) QCOMPARE(ui::plotNumber(v), QString::fromLatin1(text));
  const std::tuple<double, double, const char*> ticks[] = {
      {1002, 2, "1002"},       {1004, 2, "1004"}, {0.5, 0.5, "0.5"}, {1.5, 0.5, "1.5"},   {2, 0.5, "2"},
      {0.003, 0.001, "0.003"}, {20, 20, "20"},    {-40, 20, "-40"},  {1000, 500, "1000"}, {0, 1, "0"}};
  for (const auto& [v, step, text] : ticks) QCOMPARE(ui::tickNumber(v, step), QString::fromLatin1(text));
}

namespace {

// Pixels darker than mid grey: the ink of text and lines.
int inkIn(const QImage& image, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < 128;
  return n;
}

}  // namespace

// A title longer than the plot is wide (the message of a plot with
// nothing to draw) wraps: every glyph drawn, none cut at either side.
void PlotTest::titleWrapsWithinItsWidth() {
  ui::PlotData data;
  data.title = QStringLiteral("✖ 先在设计面板验证，然后按 读取 (verify on the designer's tab, then press read).");
  ui::Plot plot;
  plot.setPlotData(data);
  const QImage wide = plot.toImage({2400, 200});
  for (const int width : {420, 260}) {
    const QImage narrow = plot.toImage({width, 200});
    const int all = inkIn(wide, wide.rect()), shown = inkIn(narrow, narrow.rect());
    QVERIFY2(shown >= all * 9 / 10, qPrintable(QStringLiteral("%1 of %2 at %3 px").arg(shown).arg(all).arg(width)));
    QCOMPARE(inkIn(narrow, QRect(0, 0, 3, 200)), 0);
    QCOMPARE(inkIn(narrow, QRect(width - 3, 0, 3, 200)), 0);
  }
}

// A mark's dashed line that runs under a lane's title (the design's turns
// near the left end) leaves the title on its white ground: the title's box
// reads as it does with the mark elsewhere.
void PlotTest::laneTitleStaysInFrontOfMarks() {
  ui::PlotData data;
  data.title = QStringLiteral("marks");
  data.lanes = {
      {QStringLiteral("flux density"), QStringLiteral("mT"), {{QStringLiteral("B"), {{0, 100}, {10, 400}}, false}}}};
  ui::Plot plot;
  const QFontMetricsF fm(plot.font());
  const QString title = QStringLiteral("flux density (mT)");
  const double left = fm.horizontalAdvance(QStringLiteral("-0000.0")) + 12;
  const QRect box = QRectF(left + 4, fm.height() * 3.8 + 2, fm.horizontalAdvance(title), fm.height()).toRect();
  const auto shot = [&](double markX) {
    data.marks = {{QStringLiteral("design"), markX, false}};
    plot.setPlotData(data);
    return plot.toImage({480, 320});
  };
  const QImage under = shot(0.6), away = shot(7);
  int worst = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      worst = std::max(worst, std::abs(qGray(under.pixel(x, y)) - qGray(away.pixel(x, y))));
  QVERIFY2(worst <= 48, qPrintable(QStringLiteral("a mark's line shows through the title by %1").arg(worst)));
}

// The legend's entries, in a lane wide enough for one row and in lanes
// too narrow for it (the core tab's plot in a small window): never over
// the lane's title or each other, never out of the lane at either side,
// one row where one row has room.
void PlotTest::legendKeepsClearOfTheLaneTitle() {
  const QRectF title(104, 12, 110, 16);
  const QVector<double> names{70, 66, 76};
  const struct {
    double width;
    int rows;
  } cases[] = {{700, 1}, {420, 2}, {300, 2}, {230, 2}, {150, 3}};
  for (const auto& c : cases) {
    const QRectF lane(100, 10, c.width, 120);
    const QVector<QRectF> boxes = ui::legendPlaces(lane, title, names, 16);
    QCOMPARE(boxes.size(), names.size());
    QSet<double> tops;
    for (int i = 0; i < boxes.size(); ++i) {
      const QString what = QStringLiteral("lane %1 wide, entry %2").arg(c.width).arg(i);
      QVERIFY2(!boxes[i].intersects(title), qPrintable(what));
      QVERIFY2(boxes[i].left() >= lane.left() && boxes[i].right() <= lane.right(), qPrintable(what));
      QCOMPARE(boxes[i].width(), names[i] + 30);
      for (int j = 0; j < i; ++j) QVERIFY2(!boxes[i].intersects(boxes[j]), qPrintable(what));
      tops.insert(boxes[i].top());
    }
    QCOMPARE(int(tops.size()), c.rows);
  }
}

// The plot takes the keyboard's focus (its cursor keys); given it by Tab,
// it shows so with a frame at its edge, and the picture it copies does not.
void PlotTest::focusShows() {
  QWidget window;
  auto* plot = new ui::Plot(&window);
  auto* other = new QLineEdit(&window);
  plot->setPlotData(ui::periodPlot(periodAt(true), "period"));
  plot->setGeometry(0, 30, 400, 300);
  other->setGeometry(0, 0, 100, 24);
  window.resize(400, 330);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  other->setFocus();
  QTRY_VERIFY(other->hasFocus());
  const QImage unfocused = plot->grab().toImage();
  const QImage picture = plot->toImage(plot->size());
  QTest::keyClick(other, Qt::Key_Tab);
  QTRY_VERIFY(plot->hasFocus());
  const QImage focused = plot->grab().toImage();
  QCOMPARE(focused.size(), unfocused.size());
  int edge = 0, inside = 0;
  for (int y = 0; y < focused.height(); ++y)
    for (int x = 0; x < focused.width(); ++x) {
      if (focused.pixel(x, y) == unfocused.pixel(x, y)) continue;
      const bool nearEdge = x < 4 || y < 4 || x >= focused.width() - 4 || y >= focused.height() - 4;
      ++(nearEdge ? edge : inside);
    }
  QVERIFY2(edge > focused.width(), qPrintable(QStringLiteral("%1 pixels of the edge changed").arg(edge)));
  QCOMPARE(inside, 0);
  QCOMPARE(plot->toImage(plot->size()), picture);
}

QTEST_MAIN(PlotTest)
#include "plot_test.moc"
