// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: a tab control with one panel in each tab. It builds the
// panels once, at its first showing, and otherwise only hosts them; it owns
// the decimal separator that the panels' commands use.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/separator.h"

class QTabWidget;
class QToolButton;
namespace ui {
class FileMenu;
class PanelForm;
}  // namespace ui
class TformPSR;
class TformSSR;
class TformOTHER;

class TformMain : public QWidget {
  Q_OBJECT

 public:
  explicit TformMain(QWidget* parent = nullptr);

  // The window's own caption; a design's file name follows it.
  static QString caption();

  const core::DecimalSeparator& decimalSeparator() const { return separator_; }
  // How many times the panels were built (once, at the first showing).
  int panelBuilds() const { return panelBuilds_; }
  // Whether all three panels stand in their tabs (soon after the first paint).
  bool panelsBuilt() const { return formOTHER != nullptr; }
  // Places the window in the middle of the screen it is on.
  void centreOnScreen();

  // The three panels, in tab order; builds those not built yet.
  std::vector<ui::PanelForm*> panels();
  int currentTab() const;
  QString tabCaption(int tab) const;
  // The file actions, made at their first use.
  ui::FileMenu* fileMenu();
  // Opens a design file, as the corner menu's 打开 does once a file is chosen.
  bool openDesign(const QString& path);

 public slots:
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void readRegionalSeparator();
  void fitFrame();
  void buildHiddenPanels();
  void showFileMenu();

  core::DecimalSeparator separator_;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheet3 = nullptr;
  TformPSR* formPSR = nullptr;
  TformSSR* formSSR = nullptr;
  TformOTHER* formOTHER = nullptr;
  // The corner button of the tab bar, and the file actions behind it.
  QToolButton* fileButton_ = nullptr;
  ui::FileMenu* fileMenu_ = nullptr;
  int panelBuilds_ = 0;
  bool painted_ = false;
  // The window manager's frame as last seen, where the window was last put,
  // and whether the user has moved it since.
  std::optional<QMargins> frame_;
  QPoint placed_;
  bool movedByUser_ = false;
};
