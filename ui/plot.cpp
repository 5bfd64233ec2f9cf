// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plot.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "ui/accessiblerole.h"

namespace ui {

namespace {

// Okabe–Ito colours in falling darkness, so neighbours differ in grey too.
const SeriesLook kLooks[] = {
    {QColor(0, 0, 0), Qt::SolidLine, MarkerShape::Circle},
    {QColor(0, 114, 178), Qt::DashLine, MarkerShape::Square},
    {QColor(213, 94, 0), Qt::DotLine, MarkerShape::Triangle},
    {QColor(0, 158, 115), Qt::DashDotLine, MarkerShape::Diamond},
    {QColor(204, 121, 167), Qt::DashDotDotLine, MarkerShape::Cross},
};
constexpr int kLookCount = int(sizeof kLooks / sizeof kLooks[0]);

constexpr double kMarkerRadius = 3.5;
constexpr double kLaneGap = 14;
// The title wraps, centred, inside these side margins.
constexpr double kTitleMargin = 6;
constexpr int kTitleFlags = Qt::AlignCenter | Qt::TextWordWrap;
// Behind a label that lines may cross: white, nearly opaque.
const QColor kLabelGround(255, 255, 255, 220);
constexpr int kMaxTicks = 200;  // per axis of a lane; a nice step gives about ten

// 1, 2 or 5 times a power of ten, so that about `wanted` steps span `range`.
double niceStep(double range, int wanted) {
  if (!(range > 0) || !std::isfinite(range)) return 1;
  const double raw = range / std::max(1, wanted);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double m = raw / power;
  return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * power;
}

std::pair<double, double> paddedRange(double lo, double hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) return {0, 1};
  if (lo > 0 && lo < 0.3 * hi) lo = 0;  // show zero when it is near
  // Values a rounding or so apart are flat: a nice step of their difference
  // would lie below their resolution and the padded range would close up.
  if (hi - lo <= 1e-12 * std::max(std::abs(lo), std::abs(hi))) {
    const double d = hi == 0 ? 1 : std::abs(hi) * 0.1;
    return {lo - d, hi + d};
  }
  const double step = niceStep(hi - lo, 4);
  // Headroom above the highest value for the lane's title and legend.
  return {std::floor(lo / step) * step, std::ceil(hi / step + 0.4) * step};
}

// A number in fixed notation with its trailing zeros (and a bare point) cut.
QString fixedTrimmed(double v, int decimals) {
  QString s = QString::number(v, 'f', decimals);
  if (s.contains(QLatin1Char('.'))) {
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  }
  return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString unitSuffix(const QString& unit) { return unit.isEmpty() ? QString() : QStringLiteral(" ") + unit; }

void drawMarker(QPainter& p, MarkerShape shape, QPointF c, bool filled) {
  const double r = kMarkerRadius;
  p.setBrush(filled ? p.pen().color() : QColor(Qt::white));
  switch (shape) {
    case MarkerShape::Circle:
      p.drawEllipse(c, r, r);
      break;
    case MarkerShape::Square:
      p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
      break;
    case MarkerShape::Triangle: {
      const QPointF t[] = {
          {c.x(), c.y() - r * 1.2}, {c.x() - r * 1.1, c.y() + r * 0.8}, {c.x() + r * 1.1, c.y() + r * 0.8}};
      p.drawPolygon(t, 3);
      break;
    }
    case MarkerShape::Diamond: {
      const QPointF d[] = {{c.x(), c.y() - r * 1.3}, {c.x() + r, c.y()}, {c.x(), c.y() + r * 1.3}, {c.x() - r, c.y()}};
      p.drawPolygon(d, 4);
      break;
    }
    case MarkerShape::Cross:
      p.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
      p.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
      break;
  }
  p.setBrush(Qt::NoBrush);
}

}  // namespace

SeriesLook seriesLook(int index) { return kLooks[((index % kLookCount) + kLookCount) % kLookCount]; }

// Three significant digits, and no exponent where an engineer reads the
// number at a glance (0.001 to under a million): 1000, not 1e+03.
QString plotNumber(double v) {
  if (v == 0 || !std::isfinite(v)) return QStringLiteral("0");
  const double a = std::abs(v);
  if (a < 1e-3 || a >= 1e6) return QString::number(v, 'g', 3);
  return fixedTrimmed(v, std::max(0, 2 - int(std::floor(std::log10(a)))));
}

// A tick's number with the decimals its step needs, so that ticks a step
// apart never print alike (1002 and 1004, not 1e+03 twice).
QString tickNumber(double v, double step) {
  if (v == 0 || !std::isfinite(v)) return QStringLiteral("0");
  if (!(step >= 1e-4) || std::abs(v) >= 1e6) return plotNumber(v);
  return fixedTrimmed(v, std::max(0, -int(std::floor(std::log10(step) + 1e-9))));
}

std::optional<double> seriesValueAt(const PlotSeries& s, double x) {
  const auto& pts = s.points;
  if (pts.isEmpty()) return std::nullopt;
  if (x < pts.front().x()) return pts.front().y();
  if (x >= pts.back().x()) return pts.back().y();
  for (int i = 0; i + 1 < pts.size(); ++i) {
    const QPointF a = pts[i], b = pts[i + 1];
    if (x < a.x() || x >= b.x() || a.x() == b.x()) continue;
    return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
  }
  return pts.back().y();
}

// ---- the table ----

PlotTableModel::PlotTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void PlotTableModel::setPlotData(const PlotData& d) {
  beginResetModel();
  rows_.clear();
  xHeader_ = d.xQuantity + (d.xUnit.isEmpty() ? QString() : QStringLiteral(" (") + d.xUnit + QStringLiteral(")"));
  for (const PlotLane& lane : d.lanes)
    for (const PlotSeries& s : lane.series)
      for (const QPointF& pt : s.points) rows_.push_back({s.name, plotNumber(pt.x()), plotNumber(pt.y()), lane.unit});
  for (const PlotMark& m : d.marks) rows_.push_back({m.label, plotNumber(m.x), QString(), QString()});
  endResetModel();
}

int PlotTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int PlotTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant PlotTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
    return {};
  const Row& r = rows_[index.row()];
  switch (index.column()) {
    case 0:
      return r.series;
    case 1:
      return r.x;
    case 2:
      return r.value;
    default:
      return r.unit;
  }
}

QVariant PlotTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
    case 0:
      return tr("series");
    case 1:
      return xHeader_;
    case 2:
      return tr("value");
    default:
      return tr("unit");
  }
}

QString PlotTableModel::text() const {
  QString out;
  for (int c = 0; c < 4; ++c)
    out += (c ? QStringLiteral("\t") : QString()) + headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  out += QLatin1Char('\n');
  for (const Row& r : rows_) out += r.series + '\t' + r.x + '\t' + r.value + '\t' + r.unit + '\n';
  return out;
}

// ---- the widget ----

Plot::Plot(QWidget* parent) : QWidget(parent) {
  announceInRole<Plot, QAccessible::Chart>();
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  describe();
}

void Plot::setPlotData(PlotData data) {
  data_ = std::move(data);
  table_.setPlotData(data_);
  describe();
  update();
}

void Plot::setSubject(const QString& subject) {
  subject_ = subject;
  describe();
}

void Plot::describe() {
  const QString title = data_.title.isEmpty() ? tr("plot") : data_.title;
  setAccessibleName(subject_.isEmpty() || subject_ == data_.title ? title : subject_ + QStringLiteral(": ") + title);
  QStringList names;
  for (const PlotLane& lane : data_.lanes)
    for (const PlotSeries& s : lane.series)
      names << s.name + (lane.unit.isEmpty() ? QString() : " (" + lane.unit + ")");
  // A plot with nothing to draw has only its title, which says why.
  if (names.isEmpty()) {
    setAccessibleDescription(tr("Nothing is drawn: %1").arg(title));
    return;
  }
  setAccessibleDescription(
      tr("%1 against %2 (%3). Its table lists every corner, %4 rows. "
         "Left and Right step a cursor from corner to corner; Ctrl+C copies the picture, Ctrl+Shift+C the "
         "table.")
          .arg(names.join(QStringLiteral(", ")), data_.xQuantity, data_.xUnit)
          .arg(table_.rowCount()));
}

QVector<QRectF> legendPlaces(const QRectF& lane, const QRectF& title, const QVector<double>& nameWidths,
                             double rowHeight) {
  // Each entry: its line and marker (24), a gap (6), its name; 14 between.
  QVector<QRectF> boxes(nameWidths.size());
  double right = lane.right() - 6, top = lane.top() + 2, floor = title.right() + 8;
  bool rowEmpty = true;
  for (int i = int(nameWidths.size()) - 1; i >= 0; --i) {
    const double w = nameWidths[i] + 30;
    const bool lastRow = floor <= lane.left() + 4;
    if (right - w < floor && !(rowEmpty && lastRow)) {
      // A row lower, the whole width of the lane now the title is above.
      right = lane.right() - 6;
      top += rowHeight;
      floor = lane.left() + 4;
      rowEmpty = true;
    }
    boxes[i] = QRectF(right - w, top, w, rowHeight);
    right -= w + 14;
    rowEmpty = false;
  }
  return boxes;
}

QRectF Plot::titleRect(const QRectF& area) const {
  const QFontMetricsF fm(font());
  const double wrapped =
      fm.boundingRect(QRectF(0, 0, std::max(1.0, area.width() - 2 * kTitleMargin), 1e6), kTitleFlags, data_.title)
          .height();
  return QRectF(area.left(), area.top(), area.width(), std::max(fm.height() * 1.5, wrapped + fm.height() * 0.5));
}

Plot::Frame Plot::frame(const QRectF& area) const {
  Frame f;
  f.outer = area;
  const QFontMetricsF fm(font());
  const double left = area.left() + fm.horizontalAdvance(QStringLiteral("-0000.0")) + 12;
  const double right = area.right() - 16;
  // The title (wrapped to the width, a line or more), then two rows for
  // the marks' labels when there are marks.
  const double titleExtra = titleRect(area).height() - fm.height() * 1.5;
  const double top = area.top() + titleExtra + fm.height() * (data_.marks.isEmpty() ? 1.6 : 3.8);
  const double bottom = area.bottom() - fm.height() * 2.6;
  const int n = std::max<int>(1, int(data_.lanes.size()));
  const double h = std::max(10.0, (bottom - top - kLaneGap * (n - 1)) / n);
  for (int i = 0; i < n; ++i)
    f.lanes.push_back(QRectF(left, top + i * (h + kLaneGap), std::max(10.0, right - left), h));

  double xlo = INFINITY, xhi = -INFINITY;
  for (const PlotLane& lane : data_.lanes) {
    double ylo = INFINITY, yhi = -INFINITY;
    for (const PlotSeries& s : lane.series)
      for (const QPointF& pt : s.points) {
        xlo = std::min(xlo, pt.x());
        xhi = std::max(xhi, pt.x());
        ylo = std::min(ylo, pt.y());
        yhi = std::max(yhi, pt.y());
      }
    f.yRanges.push_back(paddedRange(ylo, yhi));
  }
  if (std::isfinite(xlo) && xhi > xlo) {
    f.xMin = xlo;
    f.xMax = xhi;
  }
  return f;
}

void Plot::render(QPainter& p, const QRectF& area) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(font());
  p.fillRect(area, Qt::white);
  const QFontMetricsF fm(font());
  const Frame f = frame(area);
  auto xPix = [&](double x, const QRectF& r) { return r.left() + (x - f.xMin) / (f.xMax - f.xMin) * r.width(); };

  p.setPen(Qt::black);
  const QRectF titleBox = titleRect(area);
  const double titleExtra = titleBox.height() - fm.height() * 1.5;
  p.drawText(titleBox.adjusted(kTitleMargin, 0, -kTitleMargin, 0), kTitleFlags, data_.title);

  const double xStep = niceStep(f.xMax - f.xMin, std::max(2, int(f.lanes.front().width() / 80)));
  int seriesIndex = 0;
  QVector<QRectF> markLabels;
  for (int li = 0; li < data_.lanes.size(); ++li) {
    const PlotLane& lane = data_.lanes[li];
    const QRectF r = f.lanes[li];
    const auto [ylo, yhi] = f.yRanges[li];
    auto yPix = [&](double y) { return r.bottom() - (y - ylo) / (yhi - ylo) * r.height(); };

    // Grid and ticks.
    p.setPen(QPen(QColor(225, 225, 225), 0));
    const double yStep = niceStep(yhi - ylo, std::max(2, int(r.height() / 40)));
    // Ticks counted, not stepped by adding: a step below the values'
    // resolution (data a rounding apart) would never reach the end.
    const double yFirst = std::ceil(ylo / yStep) * yStep;
    for (int k = 0; k < kMaxTicks; ++k) {
      const double y = yFirst + k * yStep;
      if (!(y <= yhi + yStep * 1e-9)) break;
      p.setPen(QPen(QColor(225, 225, 225), 0));
      p.drawLine(QPointF(r.left(), yPix(y)), QPointF(r.right(), yPix(y)));
      p.setPen(Qt::black);
      p.drawText(QRectF(area.left(), yPix(y) - fm.height() / 2, r.left() - area.left() - 6, fm.height()),
                 Qt::AlignRight | Qt::AlignVCenter, tickNumber(std::abs(y) < yStep * 1e-9 ? 0 : y, yStep));
    }
    const double xFirst = std::ceil(f.xMin / xStep) * xStep;
    for (int k = 0; k < kMaxTicks; ++k) {
      const double x = xFirst + k * xStep;
      if (!(x <= f.xMax + xStep * 1e-9)) break;
      p.setPen(QPen(QColor(225, 225, 225), 0));
      p.drawLine(QPointF(xPix(x, r), r.top()), QPointF(xPix(x, r), r.bottom()));
      if (li == data_.lanes.size() - 1) {
        p.setPen(Qt::black);
        p.drawText(QRectF(xPix(x, r) - 40, r.bottom() + 3, 80, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   tickNumber(std::abs(x) < xStep * 1e-9 ? 0 : x, xStep));
      }
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r);
    // The lane's quantity and unit, top left inside.
    const QString laneTitle = lane.quantity + (lane.unit.isEmpty() ? QString() : " (" + lane.unit + ")");
    const QRectF laneTitleBox(r.left() + 4, r.top() + 2, fm.horizontalAdvance(laneTitle) + 2, fm.height());
    // The legend's place: one entry per series.
    QVector<double> nameWidths;
    for (const PlotSeries& s : lane.series) nameWidths.push_back(fm.horizontalAdvance(s.name));
    const QVector<QRectF> legendBoxes = legendPlaces(r, laneTitleBox, nameWidths, fm.height());

    // Marks: dashed vertical lines, their labels at the lane's top.
    for (const PlotMark& m : data_.marks) {
      if (m.x < f.xMin || m.x > f.xMax) continue;
      const double px = xPix(m.x, r);
      p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
      p.drawLine(QPointF(px, r.top()), QPointF(px, r.bottom()));
      if (li == 0) {
        // Centred over the line, kept inside the plot, on the second row
        // where it would cover the first row's label.
        p.setPen(QColor(60, 60, 60));
        const QString text = m.label + " " + plotNumber(m.x) + unitSuffix(data_.xUnit);
        const double w = fm.horizontalAdvance(text) + 4;
        QRectF box(px - w / 2, area.top() + titleExtra + fm.height() * 1.5, w, fm.height());
        if (box.left() < area.left()) box.moveLeft(area.left());
        if (box.right() > area.right()) box.moveRight(area.right());
        for (const QRectF& other : markLabels)
          if (other.intersects(box)) box.moveTop(area.top() + titleExtra + fm.height() * 2.6);
        markLabels.push_back(box);
        p.drawText(box, Qt::AlignCenter, text);
      }
    }

    // Series, clipped to the lane; labels placed where they do not collide.
    QVector<QRectF> placed = legendBoxes;
    // The values' labels, drawn once every line of the lane is, on a
    // white ground that keeps them legible where a line crosses them.
    struct ValueLabel {
      QRectF box;
      QString text;
      QColor colour;
    };
    QVector<ValueLabel> valueLabels;
    // Every marker of the lane, which no label may cover.
    for (const PlotSeries& s : lane.series) {
      QVector<QPointF> at;
      if (s.cornerMarkers)
        for (const QPointF& pt : s.points) at.push_back(pt);
      for (const PlotMark& m : data_.marks)
        if (m.pointsOnSeries && m.x >= f.xMin && m.x <= f.xMax)
          if (const auto v = seriesValueAt(s, m.x)) at.push_back({m.x, *v});
      for (const QPointF& pt : at)
        placed.push_back(QRectF(xPix(pt.x(), r) - kMarkerRadius, yPix(pt.y()) - kMarkerRadius, 2 * kMarkerRadius,
                                2 * kMarkerRadius));
    }
    placed.push_back(laneTitleBox);
    p.save();
    p.setClipRect(r.adjusted(-kMarkerRadius - 1, -kMarkerRadius - 1, kMarkerRadius + 1, kMarkerRadius + 1));
    for (const PlotSeries& s : lane.series) {
      const SeriesLook look = seriesLook(seriesIndex++);
      QPainterPath path;
      for (int i = 0; i < s.points.size(); ++i) {
        const QPointF q(xPix(s.points[i].x(), r), yPix(s.points[i].y()));
        if (i == 0)
          path.moveTo(q);
        else
          path.lineTo(q);
      }
      p.setPen(QPen(look.colour, 2, look.dash, Qt::FlatCap, Qt::MiterJoin));
      p.drawPath(path);
      p.setPen(QPen(look.colour, 1.5));
      // Above right, below right, above left, below left: the first place
      // inside the lane that covers no other label; none, no label.
      auto label = [&](QPointF q, const QString& text) {
        const double w = fm.horizontalAdvance(text) + 2, h = fm.height();
        const QRectF tries[] = {{q.x() + 5, q.y() - h - 1, w, h},
                                {q.x() + 5, q.y() + 2, w, h},
                                {q.x() - 5 - w, q.y() - h - 1, w, h},
                                {q.x() - 5 - w, q.y() + 2, w, h}};
        for (const QRectF& box : tries) {
          if (!r.contains(box)) continue;
          bool free = true;
          for (const QRectF& other : placed) free = free && !other.intersects(box);
          if (!free) continue;
          placed.push_back(box);
          valueLabels.push_back({box, text, look.colour});
          return;
        }
      };
      if (s.cornerMarkers) {
        for (int i = 0; i < s.points.size(); ++i) {
          const QPointF q(xPix(s.points[i].x(), r), yPix(s.points[i].y()));
          drawMarker(p, look.marker, q, false);
          // A corner that repeats its neighbour's value says nothing new.
          const bool same = i > 0 && s.points[i - 1].y() == s.points[i].y();
          if (!same) label(q, plotNumber(s.points[i].y()));
        }
      }
      for (const PlotMark& m : data_.marks) {
        if (!m.pointsOnSeries || m.x < f.xMin || m.x > f.xMax) continue;
        const auto v = seriesValueAt(s, m.x);
        if (!v) continue;
        const QPointF q(xPix(m.x, r), yPix(*v));
        drawMarker(p, look.marker, q, true);
        label(q, plotNumber(*v));
      }
    }
    for (const ValueLabel& l : valueLabels) {
      p.fillRect(l.box, kLabelGround);
      p.setPen(l.colour);
      p.drawText(l.box, Qt::AlignLeft | Qt::AlignVCenter, l.text);
    }
    p.restore();

    // The lane's title over the marks' lines and the series, on white.
    p.fillRect(laneTitleBox, kLabelGround);
    p.setPen(Qt::black);
    p.drawText(laneTitleBox, Qt::AlignLeft | Qt::AlignTop, laneTitle);

    // The legend: one entry per series, with its line and marker.
    for (int si = 0; si < lane.series.size(); ++si) {
      const SeriesLook look = seriesLook(seriesIndex - int(lane.series.size()) + si);
      const QRectF box = legendBoxes[si];
      const double y = box.center().y();
      p.fillRect(box, kLabelGround);
      p.setPen(Qt::black);
      p.drawText(box.adjusted(30, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, lane.series[si].name);
      p.setPen(QPen(look.colour, 2, look.dash, Qt::FlatCap));
      p.drawLine(QPointF(box.left(), y), QPointF(box.left() + 24, y));
      p.setPen(QPen(look.colour, 1.5));
      drawMarker(p, look.marker, QPointF(box.left() + 12, y), false);
    }
  }

  // The x axis's quantity and unit under the last lane.
  const QRectF last = f.lanes.back();
  p.setPen(Qt::black);
  p.drawText(
      QRectF(last.left(), last.bottom() + fm.height() + 4, last.width(), fm.height()), Qt::AlignHCenter,
      data_.xQuantity + (data_.xUnit.isEmpty() ? QString() : QStringLiteral(" (") + data_.xUnit + QStringLiteral(")")));

  // The cursor: a line through every lane and the values at it.
  if (cursorX_ && *cursorX_ >= f.xMin && *cursorX_ <= f.xMax) {
    const QStringList lines = readoutAt(*cursorX_);
    p.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
    const double px = xPix(*cursorX_, last);
    p.drawLine(QPointF(px, f.lanes.front().top()), QPointF(px, last.bottom()));
    double w = 0;
    for (const QString& l : lines) w = std::max(w, fm.horizontalAdvance(l));
    QRectF box(px + 8, f.lanes.front().top() + fm.height() + 6, w + 10, fm.height() * lines.size() + 6);
    if (box.right() > last.right()) box.moveRight(px - 8);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 240, 235));
    p.drawRect(box);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < lines.size(); ++i)
      p.drawText(QRectF(box.left() + 5, box.top() + 3 + i * fm.height(), w, fm.height()), Qt::AlignLeft, lines[i]);
  }
  p.restore();
}

QStringList Plot::readoutAt(double x) const {
  QStringList out;
  out << data_.xQuantity + " = " + plotNumber(x) + unitSuffix(data_.xUnit);
  for (const PlotLane& lane : data_.lanes)
    for (const PlotSeries& s : lane.series)
      if (const auto v = seriesValueAt(s, x)) out << s.name + ": " + plotNumber(*v) + unitSuffix(lane.unit);
  return out;
}

void Plot::setCursorX(std::optional<double> x) {
  if (x == cursorX_) return;
  cursorX_ = x;
  if (x) emit cursorMoved(*x);
  update();
}

void Plot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  render(p, QRectF(rect()));
  // The keyboard's focus, on the screen only (a picture or a page has
  // none): a frame in the highlight colour just inside the edge.
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

void Plot::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void Plot::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void Plot::mouseMoveEvent(QMouseEvent* event) {
  const Frame f = frame(QRectF(rect()));
  const QRectF r = f.lanes.front();
  const double px = event->position().x();
  if (px < r.left() || px > r.right()) {
    setCursorX(std::nullopt);
    return;
  }
  setCursorX(f.xMin + (px - r.left()) / r.width() * (f.xMax - f.xMin));
}

void Plot::leaveEvent(QEvent*) { setCursorX(std::nullopt); }

void Plot::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const Frame f = frame(QRectF(rect()));
  const QPointF at = event->position();
  for (const QRectF& lane : f.lanes)
    if (lane.contains(at)) {
      const double x = f.xMin + (at.x() - lane.left()) / lane.width() * (f.xMax - f.xMin);
      setCursorX(x);
      emit picked(x);
      return;
    }
}

void Plot::keyPressEvent(QKeyEvent* event) {
  // The keyboard's cursor steps from corner to corner (and mark to mark):
  // Left and Right, Home and End; Escape puts it away.
  const int key = event->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && cursorX_) {
    emit picked(*cursorX_);
    return;
  }
  if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End) {
    QVector<double> xs;
    for (const PlotLane& lane : data_.lanes)
      for (const PlotSeries& s : lane.series)
        if (s.cornerMarkers)
          for (const QPointF& pt : s.points) xs.push_back(pt.x());
    for (const PlotMark& m : data_.marks) xs.push_back(m.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    if (xs.isEmpty()) return;
    std::optional<double> next;
    if (key == Qt::Key_Home || (key == Qt::Key_Right && !cursorX_))
      next = xs.front();
    else if (key == Qt::Key_End || (key == Qt::Key_Left && !cursorX_))
      next = xs.back();
    else if (key == Qt::Key_Right) {
      const auto it = std::upper_bound(xs.begin(), xs.end(), *cursorX_);
      next = it == xs.end() ? xs.back() : *it;
    } else {
      const auto it = std::lower_bound(xs.begin(), xs.end(), *cursorX_);
      next = it == xs.begin() ? xs.front() : *(it - 1);
    }
    setCursorX(next);
    return;
  }
  if (key == Qt::Key_Escape && cursorX_) {
    setCursorX(std::nullopt);
    return;
  }
  if (event->matches(QKeySequence::Copy)) {
    copyImage();
    return;
  }
  if (event->key() == Qt::Key_C && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
    copyTable();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Plot::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(tr("Copy as image (PNG, SVG)"), this, &Plot::copyImage);
  menu.addAction(tr("Copy as table"), this, &Plot::copyTable);
  menu.exec(event->globalPos());
}

void Plot::paintInto(QPaintDevice* device) const {
  QPainter p(device);
  // A printer or a PDF counts in its own dots; draw at 96 per inch.
  const double scale = device->logicalDpiX() / 96.0;
  p.scale(scale, scale);
  render(p, QRectF(0, 0, device->width() / scale, device->height() / scale));
}

QImage Plot::toImage(const QSize& size, qreal dpr) const {
  QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::white);
  QPainter p(&image);
  render(p, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

QByteArray Plot::toSvg(const QSize& size) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(96);
  svg.setTitle(data_.title);
  svg.setDescription(accessibleDescription());
  QPainter p(&svg);
  render(p, QRectF(QPointF(0, 0), QSizeF(size)));
  p.end();
  return bytes;
}

void Plot::copyImage() const {
  auto* mime = new QMimeData;
  mime->setImageData(toImage(size(), devicePixelRatioF()));
  mime->setData(QStringLiteral("image/svg+xml"), toSvg(size()));
  QApplication::clipboard()->setMimeData(mime);
}

void Plot::copyTable() const { QApplication::clipboard()->setText(table_.text()); }

}  // namespace ui
