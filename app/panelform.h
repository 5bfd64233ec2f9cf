// The one panel builder: turns a panel's tables into a borderless form of
// real widgets, and runs the panel's commands on the texts of its edits.
// The edits are the field store: no number or text is kept anywhere else.
#pragma once

#include <QWidget>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "core/panel.h"
#include "core/separator.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class PanelForm : public QWidget, public core::FieldStore {
  Q_OBJECT

 public:
  PanelForm(const core::PanelModel& model, const core::DecimalSeparator& separator, QWidget* parent = nullptr);

  const core::PanelModel& model() const { return model_; }
  QLineEdit* edit(std::string_view name) const;
  QPushButton* button(std::string_view name) const;

  // Field store over the edits' texts.
  bool contains(std::string_view name) const override;
  std::string text(std::string_view name) const override;
  void setText(std::string_view name, std::string_view text) override;

  // The reset command: fixed texts, and every stale mark cleared.
  void runReset();
  // The calculation command of a button. A step that fails stops it
  // silently; the fields it did not reach are marked stale and the cause is
  // shown where it lies.
  core::Outcome runCommandOf(std::string_view button);
  // Every field back to its initial text and no marks: a fresh panel.
  void restoreInitialTexts();

  // Whether a field shows the stale mark or a cause mark (for tests).
  bool isMarkedStale(std::string_view name) const;
  bool isMarkedCause(std::string_view name) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Mark {
    bool stale = false;
    QString cause;
  };
  void build();
  QWidget* parentFor(int group) const;
  void applyMarks(std::size_t command, const core::Outcome& outcome);
  void refreshLook(QLineEdit* e);
  Mark combinedMark(QLineEdit* e) const;
  void showRootDomainError();

  const core::PanelModel& model_;
  const core::DecimalSeparator& separator_;
  std::vector<QFrame*> groups_;
  std::vector<std::pair<std::string_view, QLineEdit*>> edits_;
  std::vector<std::pair<std::string_view, QPushButton*>> buttons_;
  std::map<QLineEdit*, const core::Field*> fieldOf_;
  std::vector<std::map<QLineEdit*, Mark>> marks_;  // per command
};

// The title of the program's own message boxes: the executable's file name.
QString executableName();

}  // namespace ui
