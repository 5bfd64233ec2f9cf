// SPDX-License-Identifier: GPL-3.0-or-later
// A plot of several series on a common x axis, in stacked lanes of their own
// units (current, flux, voltage over one period; duty, current, flux across
// the mains range), with vertical marks (an on-time, a design's points, a
// mode boundary), the values at the corners, a cursor that reads every
// series at x, and a table behind it of every corner for screen readers and
// copy-as-table.
//
// Drawn with QPainter, not Qt Charts: Qt Charts is one more library (and a
// QGraphicsScene per chart) to load before the first plot shows, and the
// report needs the same figure as vectors; one painting routine here draws
// the screen, PNG, SVG and PDF alike (render() into any QPainter).
//
// Greyscale: each series has a colour of a different lightness (Okabe–Ito
// palette), a dash pattern and a marker shape of its own, so printed in
// black and white the lines still tell apart.
//
// Values come in display units (µs, A, mT, V): the caller converts once.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QWidget>
#include <optional>

class QPaintDevice;
class QPainter;

namespace ui {

struct PlotSeries {
  QString name;               // "primary current"
  QVector<QPointF> points;    // corners, x rising; a step is two points at one x
  bool cornerMarkers = true;  // mark and label each corner (a waveform); off for dense curves
};

struct PlotLane {
  QString quantity;  // "current"
  QString unit;      // "A"; empty for a ratio
  QVector<PlotSeries> series;
};

struct PlotMark {
  QString label;  // "t_on"
  double x = 0;
  bool pointsOnSeries = false;  // also mark and label each series' value at x
};

struct PlotData {
  QString title;
  QString xQuantity;  // "time"
  QString xUnit;      // "µs"
  QVector<PlotLane> lanes;
  QVector<PlotMark> marks;
};

// The look of the i-th series of a plot: colour, dash and marker, distinct
// in greyscale as in colour.
enum class MarkerShape { Circle, Square, Triangle, Diamond, Cross };
struct SeriesLook {
  QColor colour;
  Qt::PenStyle dash = Qt::SolidLine;
  MarkerShape marker = MarkerShape::Circle;
};
SeriesLook seriesLook(int index);

// The value of a series at x by straight lines; at a step, the value after
// it; outside, the nearest end. None for an empty series.
std::optional<double> seriesValueAt(const PlotSeries& series, double x);

// The table behind a plot: one row per corner (series, x, value, unit), then
// one per mark. Read-only.
class PlotTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit PlotTableModel(QObject* parent = nullptr);
  void setPlotData(const PlotData& data);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Tab-separated, a header line first: what copy-as-table puts on the clipboard.
  QString text() const;

 private:
  struct Row {
    QString series, x, value, unit;
  };
  QVector<Row> rows_;
  QString xHeader_;
};

class Plot : public QWidget {
  Q_OBJECT
 public:
  explicit Plot(QWidget* parent = nullptr);

  void setPlotData(PlotData data);
  // What the plot shows whatever its data, which leads its accessible name
  // (two plots that show the same notice in place of their data are still
  // told apart); empty: the name is the data's title.
  void setSubject(const QString& subject);
  const PlotData& plotData() const { return data_; }
  PlotTableModel* table() { return &table_; }

  // The one painting routine: the whole plot into `area` (logical units).
  void render(QPainter& painter, const QRectF& area) const;
  // The whole device, scaled so that a printer or PDF draws it at its size.
  void paintInto(QPaintDevice* device) const;
  QImage toImage(const QSize& size, qreal devicePixelRatio = 1) const;
  QByteArray toSvg(const QSize& size) const;
  // The clipboard: PNG and SVG of the plot at its size; the table as text.
  void copyImage() const;
  void copyTable() const;

  // The cursor: the mouse moves it, so do Left/Right (corner to corner),
  // Home/End; Escape hides it.
  std::optional<double> cursorX() const { return cursorX_; }
  void setCursorX(std::optional<double> x);
  // "primary current: 0.808 A" per series at x, the x line first.
  QStringList readoutAt(double x) const;

  QSize sizeHint() const override { return {640, 480}; }
  QSize minimumSizeHint() const override { return {240, 180}; }

 signals:
  void cursorMoved(double x);
  // A left click inside a lane, or Enter with the cursor standing: the x
  // chosen there.
  void picked(double x);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Frame {
    QRectF outer;
    QVector<QRectF> lanes;
    double xMin = 0, xMax = 1;
    QVector<std::pair<double, double>> yRanges;
  };
  Frame frame(const QRectF& area) const;
  // The title's place at the top of `area`: its whole width, as tall as
  // the title wraps to.
  QRectF titleRect(const QRectF& area) const;
  void describe();

  PlotData data_;
  QString subject_;
  PlotTableModel table_;
  std::optional<double> cursorX_;
};

// Where a lane's legend entries go (names this wide, in series order):
// right to left from the lane's top right corner, a row lower where the
// next would reach the lane's title, and then the lane's left edge.
QVector<QRectF> legendPlaces(const QRectF& lane, const QRectF& title, const QVector<double>& nameWidths,
                             double rowHeight);

// A number as the plot writes it: three significant digits, no exponent for
// the ranges a flyback meets.
QString plotNumber(double v);
// A tick's number, with as many decimals as the ticks' step needs.
QString tickNumber(double v, double step);

}  // namespace ui
