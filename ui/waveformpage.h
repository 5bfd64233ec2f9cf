// SPDX-License-Identifier: GPL-3.0-or-later
// The 波形 (waveforms) tab: the PSR or SSR verification read as the core and
// windings tab reads it (coretab::readDesign), one switching period at the
// lowest or the highest line, the design across Vacmin..Vacmax, and the
// leakage spike's RCD clamp with the drain and diode peaks against the
// parts' ratings (waveform/).
//
// The page is a shell until it is first shown: its inputs are plain texts
// kept here, and the widgets, the plots and the first computation are made
// by the first showEvent (or by a caller that needs them: the report, a
// test). Listing, saving or restoring the tab builds nothing.
//
// Bad input (a verification that did not run, a leakage at or above Lp, a
// clamp voltage at or below V_OR, a text that is not a number) puts its
// message under the field that causes it and in the page's notice; the
// plots and tables are then emptied, so that no number that is not true
// stands on the page.
#pragma once

#include <QMap>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/fieldstore.h"
#include "coretab/source.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QTableWidget;
class QCheckBox;

namespace ui {

class Plot;

class WaveformPage : public QWidget {
  Q_OBJECT
 public:
  // The designer panel's texts, found when 读取 (read) is pressed; null when
  // that panel is not there.
  using StoreOf = std::function<const core::FieldStore*(coretab::Designer)>;
  WaveformPage(StoreOf storeOf, std::function<char32_t()> separator, QWidget* parent = nullptr);
  ~WaveformPage() override;

  // The names of the texts it saves, in order (the registry's row lists them).
  static QStringList textNames();
  void setStoreOf(StoreOf storeOf) { storeOf_ = std::move(storeOf); }

  QMap<QString, QString> texts() const;
  void restore(const QMap<QString, QString>& texts);
  // The texts of a new window, their numbers written with `separator`.
  static QMap<QString, QString> initialTexts(char32_t separator = U'.');
  // Those of a new window under the separator in force.
  QMap<QString, QString> defaultTexts() const { return initialTexts(separator_ ? separator_() : U'.'); }
  // Whether a text differs from a new window's.
  bool holdsTyping() const { return texts_ != defaultTexts(); }

  // Makes the widgets and computes, once; showEvent calls it.
  void build();
  bool isBuilt() const { return built_; }

  // Reads the chosen designer's verification and recomputes.
  void readDesign();

  QString reportSection(const QString& title) const;
  QString tableText() const;
  QString tableHtml() const;

  // The message standing on an input (empty when none), by text name.
  QString problemOn(const QString& name) const;

 signals:
  void textsChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Result;
  void recompute();
  void display(const Result& result);
  void setText(const QString& name, const QString& text);

  StoreOf storeOf_;
  std::function<char32_t()> separator_;
  QMap<QString, QString> texts_;
  std::optional<coretab::DesignerDesign> design_;
  double coreAreaM2_ = 0;
  QString readProblem_;  // why the last read gave no design
  bool built_ = false;
  bool restoring_ = false;
  std::unique_ptr<Result> result_;

  // Made by build().
  QComboBox* source_ = nullptr;
  QComboBox* line_ = nullptr;
  QPushButton* read_ = nullptr;
  QLabel* readNotice_ = nullptr;
  QCheckBox* estimate_ = nullptr;
  QMap<QString, QLineEdit*> edits_;
  QMap<QString, QLabel*> messages_;
  QLabel* suggested_ = nullptr;
  QLabel* notice_ = nullptr;
  QLabel* warning_ = nullptr;
  Plot* periodPlot_ = nullptr;
  Plot* sweepPlot_ = nullptr;
  QTableWidget* periodTable_ = nullptr;
  QTableWidget* clampTable_ = nullptr;
};

}  // namespace ui
