// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/looks.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "ui/headerface.h"

namespace ui {

namespace {

// The faces the layout was drawn with come first; where they are missing,
// faces of the same kind that Debian and most desktops have stand in, with a
// CJK face for the Chinese captions.
const QStringList kSansFaces = {"MS Sans Serif",   "Microsoft Sans Serif", "Tahoma",           "DejaVu Sans",
                                "Liberation Sans", "WenQuanYi Micro Hei",  "Noto Sans CJK SC", "Sans Serif"};
const QStringList kTahomaFaces = {"Tahoma",           "DejaVu Sans", "Liberation Sans", "WenQuanYi Micro Hei",
                                  "Noto Sans CJK SC", "Sans Serif"};
const QStringList kSongFaces = {
    "SimSun",           "宋体", "NSimSun", "Noto Serif CJK SC", "AR PL UMing CN", "WenQuanYi Micro Hei",
    "Noto Sans CJK SC", "Serif"};

const QStringList kCjkFaces = {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC", "AR PL UMing CN"};
// The headers ask for a Song (serif) face: Debian's free Song and Ming faces
// before the sans ones.
const QStringList kCjkSongFaces = {"Noto Serif CJK SC", "AR PL UMing CN", "WenQuanYi Micro Hei", "Noto Sans CJK SC"};

// The thread that reads the font configuration early and then cuts down
// the header face, and what it made. The font database waits for the
// configuration, the header font for the face; at exit, if nothing asked,
// the thread is waited for.
class EarlyFonts {
 public:
  ~EarlyFonts() { join(); }
  void start(const QString& headerTexts);
  void awaitConfiguration() {
    if (configured_.valid()) configured_.wait();
  }
  // For a program that ends before any window: the thread waited for and
  // the configuration it read let go, as no font will be drawn.
  void discard() {
    if (!started_) return;
    join();
    FcFini();
  }
  // The face cut down for `family` and `texts`, if that is what was made.
  std::optional<std::string> takeFace(const QString& family, const QString& texts) {
    join();
    if (family_.isEmpty() || family_ != family || texts_ != texts) return std::nullopt;
    return std::exchange(face_, {});
  }

 private:
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  std::thread thread_;
  std::shared_future<void> configured_;
  bool started_ = false;
  QString texts_, family_;
  std::string face_;
};

EarlyFonts& earlyFonts() {
  static EarlyFonts fonts;
  return fonts;
}

// The first face of a list that is installed, followed by the CJK faces
// that are: looked up once in the font database, which loads no font, so
// that the faces that are missing are never searched for again, for any
// size or weight. Where none is installed, the list's generic last entry.
// Installed families, listed once; asking the database for a missing face
// by name would have the font system look for a substitute.
bool installed(const QString& face) {
  static const QSet<QString> families = [] {
    earlyFonts().awaitConfiguration();  // the database reads the same configuration
    const QStringList all = QFontDatabase::families();
    return QSet<QString>(all.begin(), all.end());
  }();
  return families.contains(face);
}

QStringList resolved(const QStringList& faces, const QStringList& cjkFaces = kCjkFaces) {
  QStringList out;
  for (const QString& face : faces) {
    if (installed(face)) {
      out << face;
      break;
    }
  }
  if (out.isEmpty()) out << faces.back();
  for (const QString& cjk : cjkFaces)
    if (cjk != out.front() && installed(cjk)) out << cjk;
  return out;
}

const QStringList& sansFaces() {
  static const QStringList faces = resolved(kSansFaces);
  return faces;
}

QFont font(const QStringList& faces, int pixels, bool bold) {
  QFont f;
  f.setFamilies(faces);
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// The cut-down copy of the header face, once made.
QString& headerSubset() {
  static QString family;
  return family;
}

}  // namespace

void EarlyFonts::start(const QString& headerTexts) {
  if (std::exchange(started_, true)) return;
  std::promise<void> configured;
  configured_ = configured.get_future().share();
  texts_ = headerTexts;
  thread_ = std::thread([this, configured = std::move(configured)]() mutable {
    FcInit();
    configured.set_value();
    if (texts_.isEmpty()) return;
    // The face the header font will resolve, as the font system names the
    // installed ones; the window checks that it resolved the same.
    for (const QString& face : kSongFaces) {
      FcPattern* pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.toUtf8().constData()));
      FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
      FcFontSet* found = FcFontList(nullptr, pattern, objects);
      const bool there = found && found->nfont > 0;
      if (found) FcFontSetDestroy(found);
      FcObjectSetDestroy(objects);
      FcPatternDestroy(pattern);
      if (!there) continue;
      family_ = face;
      face_ = cutDownInstalledFace(face.toStdString(), texts_.toStdU32String());
      return;
    }
  });
}

void loadFontConfigurationEarly(const QString& headerTexts) { earlyFonts().start(headerTexts); }
void discardEarlyFonts() { earlyFonts().discard(); }

void prepareHeaderFont(const QString& texts) {
  // Once: the header font, once resolved, keeps the face it has.
  static bool prepared = false;
  if (std::exchange(prepared, true)) return;
  const QString family = resolved(kSongFaces, kCjkSongFaces).front();
  if (std::optional<std::string> face = earlyFonts().takeFace(family, texts))
    headerSubset() = registerCutDownFace(family, *face);
  else
    headerSubset() = registerSubsetFace(family, texts);
}

// Each look's font is resolved once and then shared.
QFont windowFont() {
  static const QFont f = font(resolved(kTahomaFaces), 11, false);
  return f;
}
QFont headerFont() {
  static const QFont f = [] {
    QStringList faces = resolved(kSongFaces, kCjkSongFaces);
    if (!headerSubset().isEmpty()) faces.prepend(headerSubset());
    return font(faces, 21, true);
  }();
  return f;
}
QFont fieldFont() {
  static const QFont f = font(sansFaces(), 11, false);
  return f;
}
QFont mainButtonFont() {
  static const QFont f = font(sansFaces(), 11, true);
  return f;
}
QFont groupButtonFont() {
  static const QFont f = font(sansFaces(), 14, true);
  return f;
}

void setButtonFaceBackground(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Button));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void paintOutdated(QPainter& p, const QRect& r) {
  p.save();
  p.setClipRect(r.adjusted(1, 1, -1, -1));
  QColor stripe = kOutdatedColour;
  stripe.setAlpha(70);
  p.setPen(QPen(stripe, 1));
  // Lines rising to the right, 6 pixels apart.
  for (int x = r.left() - r.height(); x < r.right(); x += 6)
    p.drawLine(QPoint(x, r.bottom()), QPoint(x + r.height(), r.top()));
  p.restore();
  p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 2), kOutdatedColour);
}

void paintAdvisory(QPainter& p, const QRect& r, bool warned, bool noted) {
  if (warned) {
    // A triangle in the top right corner, its long side drawn dark, and an
    // amber bottom edge over a dark line: both stand off white and aqua in
    // greyscale as well.
    const QPoint corner[3] = {{r.right() - 9, r.top()}, {r.right(), r.top()}, {r.right(), r.top() + 9}};
    p.setPen(Qt::NoPen);
    p.setBrush(kWarningColour);
    p.drawPolygon(corner, 3);
    p.setPen(QPen(kWarningEdge, 1));
    p.drawLine(corner[0], corner[2]);
    p.fillRect(QRect(r.left() + 1, r.bottom() - 2, r.width() - 2, 2), kWarningColour);
    p.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 2, 1), kWarningEdge);
  } else if (noted) {
    // A dot in the top right corner.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(kNoteColour);
    p.drawEllipse(QRectF(r.right() - 7.5, r.top() + 1.5, 6, 6));
    p.setRenderHint(QPainter::Antialiasing, false);
  }
  p.setBrush(Qt::NoBrush);
}

QString withShortWords(const QString& message) {
  static const QRegularExpression longRun(QStringLiteral("\\S{61,}"));
  QString out = message;
  for (QRegularExpressionMatch m = longRun.match(out); m.hasMatch(); m = longRun.match(out))
    out.replace(m.capturedStart(), m.capturedLength(), m.captured().left(40) + QChar(0x2026));
  return out;
}

}  // namespace ui
