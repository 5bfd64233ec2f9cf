#include "app/looks.h"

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
  static const QFont f = font(kTahomaFaces, 11, false);
  return f;
}
QFont headerFont() {
  static const QFont f = font(kSongFaces, 21, true);
  return f;
}
QFont fieldFont() {
  static const QFont f = font(kSansFaces, 11, false);
  return f;
}
QFont mainButtonFont() {
  static const QFont f = font(kSansFaces, 11, true);
  return f;
}
QFont groupButtonFont() {
  static const QFont f = font(kSansFaces, 14, true);
  return f;
}

void setButtonFaceBackground(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Button));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace ui
