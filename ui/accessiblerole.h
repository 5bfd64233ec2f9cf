// SPDX-License-Identifier: GPL-3.0-or-later
// A widget class that an accessibility client should meet in a role of its
// own: a plain QWidget subclass is a filler to it, which a screen reader
// passes over (the main window is a window, a plot a chart).
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace ui {

template <typename W, QAccessible::Role R>
QAccessibleInterface* accessibleInRole(const QString& className, QObject* object) {
  if (className != QLatin1String(W::staticMetaObject.className())) return nullptr;
  auto* w = qobject_cast<QWidget*>(object);
  return w ? new QAccessibleWidget(w, R) : nullptr;
}

// Installs the role for W's widgets, once however often it is called.
template <typename W, QAccessible::Role R>
void announceInRole() {
  static const bool installed = [] {
    QAccessible::installFactory(accessibleInRole<W, R>);
    return true;
  }();
  (void)installed;
}

}  // namespace ui
