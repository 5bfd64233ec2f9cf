#include "app/looks.h"

#include <QFontInfo>
#include <QPalette>
#include <QStringList>
#include <QWidget>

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

// The face the font system picks from a list, followed by the CJK faces:
// resolved once, so that the faces that are missing are looked for once and
// not again for every size and weight.
QStringList resolved(const QStringList& faces, const QStringList& cjkFaces = kCjkFaces) {
  QFont probe;
  probe.setFamilies(faces);
  const QString picked = QFontInfo(probe).family();
  QStringList out{picked};
  for (const QString& cjk : cjkFaces)
    if (cjk != picked) out << cjk;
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

}  // namespace

// Each look's font is resolved once and then shared.
QFont windowFont() {
  static const QFont f = font(resolved(kTahomaFaces), 11, false);
  return f;
}
QFont headerFont() {
  static const QFont f = font(resolved(kSongFaces, kCjkSongFaces), 21, true);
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

}  // namespace ui
