// SPDX-License-Identifier: GPL-3.0-or-later
// The panel look shared by every panel: fonts, colours, the look of input and
// result fields, and the marks of a result that a stopped command left stale.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLineEdit;
class QPainter;
class QRect;
class QWidget;

namespace ui {

QFont windowFont();       // Tahoma 11 px: the main window and its tab captions
QFont headerFont();       // 宋体 21 px bold: the header labels
QFont fieldFont();        // MS Sans Serif 11 px: fields, captions, units
QFont mainButtonFont();   // MS Sans Serif 11 px bold
QFont groupButtonFont();  // MS Sans Serif 14 px bold

// Starts reading the font configuration (fontconfig's files and caches, the
// largest part of the first font's cost) on a thread of its own, so that it
// runs while the program connects to the display, and then cutting down the
// header face for `headerTexts` (see prepareHeaderFont); the fonts asked for
// here wait for what they need of it. Only the first call counts. Without
// it, the first font reads the configuration itself, as it always can.
void loadFontConfigurationEarly(const QString& headerTexts = {});
// For a program that ends before making any window (no display): waits for
// that reading and releases what it read.
void discardEarlyFonts();

// Makes the header font draw `texts` from a small copy of its face that
// holds only their glyphs (see ui/headerface.h). Only the first call counts,
// and only before the first header font is asked for; the look is the same
// without it. The copy made early for the same texts and face is taken
// where there is one.
void prepareHeaderFont(const QString& texts);

inline const QColor kResultColour{0, 255, 255};  // aqua
inline const QColor kStaleFrame{70, 90, 140};    // the dashed frame of a stale result
inline const QColor kCauseFrame{208, 0, 0};
// The two levels of an advisory check. A warning: an amber corner with a
// dark long side, and an amber bottom edge with a dark line under it. A note: a dark blue dot in the
// corner, no edge. Both are shapes of their own, unlike the red frame of a
// cause and the dashed frame of a stale result, so they stay apart in
// greyscale too.
inline const QColor kWarningColour{215, 95, 0};
inline const QColor kWarningEdge{110, 60, 0};
inline const QColor kNoteColour{0, 80, 190};

// A result older than the texts it was computed from: thin violet hatching
// across the field (the digits stay readable through it) under a solid
// violet top edge. Stripes and a top edge: in greyscale too it is neither
// the dashed frame, the red frame, the warning's corner nor the note's dot.
inline const QColor kOutdatedColour{60, 0, 110};
void paintOutdated(QPainter& p, const QRect& r);

// Paints the advisory marks over a field's own look (inside `r`): the
// warning's where there is a warning, else the note's.
void paintAdvisory(QPainter& p, const QRect& r, bool warned, bool noted);

// The button-face background of the main window and the panels.
void setButtonFaceBackground(QWidget* w);

// A message for a label with every run of more than 60 characters without a
// space cut to its first 40 and "…": a message quotes the text it could not
// read, and a word of thousands of digits would stretch its label, and the
// page, beyond the window.
QString withShortWords(const QString& message);

}  // namespace ui
