// SPDX-License-Identifier: GPL-3.0-or-later
// The 磁芯与绕组 (core and windings) tab's page: on the left the design's
// source (the PSR or SSR verification, read on request), the core (a shape
// found by name, alias or Ae range, or a custom core), its material and
// bobbin, the wire of each winding, the tab's own primary turns and the
// thermal conditions; on the right the rows of coretab::Model::compute(),
// each explaining itself in its tooltip, and under them the total loss
// against primary turns, whose click takes those turns into this tab (never
// into a designer tab). The rows follow each keystroke; the sweep behind the
// plot runs once the keystrokes have been handled (one timer, so that a burst
// of them costs one sweep), and a row is written into the table only when it
// changed.
//
// The page is an empty shell until it is first shown: only then are its
// widgets built and the catalogue read, so that start-up stays as it was.
// Its texts wait in a map until then. It changes a designer panel only
// when 写入Ae is pressed, and then only that panel's Ae.
#pragma once

#include <QMap>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "core/separator.h"
#include "coretab/coretab.h"
#include "coretab/source.h"
#include "document/tabcontent.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace magnetics {
class LazyCatalogue;
struct Material;
}  // namespace magnetics

namespace ui {

class PanelForm;
class Plot;

class CoreTabPage : public QWidget {
  Q_OBJECT

 public:
  explicit CoreTabPage(const core::DecimalSeparator& separator, QWidget* parent = nullptr);
  ~CoreTabPage() override;

  bool isBuilt() const { return built_; }
  // Builds the widgets and reads the catalogue, once.
  void ensureBuilt();

  QMap<QString, QString> texts() const;
  void restore(const QMap<QString, QString>& texts);
  // Every text back to a new window's, the design read forgotten.
  void restoreInitial();
  // Whether a text differs from a new window's.
  bool holdsTyping() const { return texts() != initial_; }
  QString reportSection(const QString& title);
  QString tableText();
  QString tableHtml();

  // The last computation, and the design it ran on (for tests).
  const coretab::TabResult& result() const { return result_; }
  const std::optional<coretab::DesignerDesign>& design() const { return design_; }
  // The message standing on one of the page's inputs, by its objectName;
  // empty when it stands clear.
  QString problemOn(const QString& objectName) const;
  // The material chosen, once the page is built and while the catalogue
  // holds it; materialShown() says when it may have changed.
  const magnetics::Material* chosenMaterial() const;
  // Whether the designer tab read from is to be judged by that material
  // (the user picked one, or ticked the box); materialShown() says when
  // this changes too.
  bool judgesDesigner() const;
  // Runs the sweep now if it waits (tests, the report, the export).
  void flushSweep();
  // Writes the MAS document of the present result to `path`; the reason
  // when it cannot, empty on success. 导出MAS asks for the path first.
  QString exportMasTo(const QString& path);

 signals:
  void textsChanged();
  void materialShown();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void build();
  void fillShapes();
  void fillBobbins();
  // The bobbin's whole name in the box's tooltip: a catalogue name is often
  // wider than the box.
  void showWholeBobbin();
  void showMaterial();
  void readDesign();
  void writeAe();
  void recompute();
  void computeRows();
  void runSweep();
  void fillTable();
  void showPlot();
  void takeTurns(double x);
  void exportMas();
  void checkChanged();
  void setProblem(QWidget* w, const QString& message);
  void clearProblems();
  QWidget* widgetFor(const std::string& field) const;
  PanelForm* designer() const;
  coretab::Designer chosenDesigner() const;
  void setTexts(const QMap<QString, QString>& texts);
  std::optional<double> number(QLineEdit* e, double scale, bool optional, const QString& what);

  const core::DecimalSeparator& separator_;
  bool built_ = false;
  bool restoring_ = false;
  QMap<QString, QString> pending_;
  QMap<QString, QString> initial_;
  std::unique_ptr<magnetics::LazyCatalogue> catalogue_;
  std::unique_ptr<coretab::Model> model_;
  std::optional<coretab::DesignerDesign> design_;
  coretab::TabResult result_;
  coretab::TabInputs inputs_;        // those result_ was computed with
  std::vector<coretab::Row> shown_;  // the rows the table shows
  QString shape_;                    // the chosen shape's catalogue name, or "custom"

  QRadioButton* psr_ = nullptr;
  QRadioButton* ssr_ = nullptr;
  QPushButton* read_ = nullptr;
  QLabel* notice_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLineEdit* aeMin_ = nullptr;
  QLineEdit* aeMax_ = nullptr;
  QListWidget* shapes_ = nullptr;
  QComboBox* material_ = nullptr;
  QLabel* materialInfo_ = nullptr;
  QComboBox* bobbin_ = nullptr;
  QLineEdit* customAe_ = nullptr;
  QLineEdit* customLe_ = nullptr;
  QLineEdit* customVe_ = nullptr;
  QLineEdit* customWw_ = nullptr;
  QLineEdit* customWh_ = nullptr;
  QLineEdit* customBox_ = nullptr;
  QLineEdit* customColumn_ = nullptr;
  QLineEdit* density_ = nullptr;
  QCheckBox* triple_ = nullptr;
  QCheckBox* judge_ = nullptr;
  QLineEdit* margin_ = nullptr;
  QLineEdit* bulk_ = nullptr;
  QLineEdit* line_ = nullptr;
  QLineEdit* ambient_ = nullptr;
  QComboBox* insulation_ = nullptr;
  QLineEdit* turns_ = nullptr;
  std::array<QComboBox*, 3> wires_{};  // in winding::kRoles order
  std::array<QLineEdit*, 3> parallels_{};
  Plot* plot_ = nullptr;
  QLabel* plotNote_ = nullptr;
  QPushButton* exportMas_ = nullptr;
  QTimer* sweepTimer_ = nullptr;
  QPushButton* writeAe_ = nullptr;
  QLabel* status_ = nullptr;
  QTableWidget* table_ = nullptr;
  QMap<QWidget*, QString> problems_;
};

class CoreTabContent : public TabContent {
 public:
  explicit CoreTabContent(CoreTabPage* page) : page_(page) {}
  QMap<QString, QString> texts() const override { return page_->texts(); }
  void restore(const QMap<QString, QString>& texts) override { page_->restore(texts); }
  void restoreInitial() override { page_->restoreInitial(); }
  bool holdsTyping() const override { return page_->holdsTyping(); }
  void onChange(QObject* context, const std::function<void()>& changed) override;
  QString reportSection(const QString& title) const override { return page_->reportSection(title); }
  QString tableText() const override { return page_->tableText(); }
  QString tableHtml() const override { return page_->tableHtml(); }
  void copyTable() const override;

 private:
  CoreTabPage* page_;
};

}  // namespace ui
