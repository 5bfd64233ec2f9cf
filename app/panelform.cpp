#include "app/panelform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <climits>

#include "app/looks.h"
#include "core/error.h"
#include "core/layout.h"

namespace ui {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// "初级圈数：(Np)" and "T" are read out as "初级圈数 (Np), T".
QString accessibleNameOf(const core::Field& f) {
  QString name = qs(f.caption).replace(QStringLiteral("："), QStringLiteral(" ")).simplified();
  QString unit = qs(f.unit);
  if (f.squared) unit += QStringLiteral("²");
  if (!unit.trimmed().isEmpty()) name += QStringLiteral(", ") + unit.trimmed();
  return name;
}

QString causeText(const core::Outcome& o) {
  switch (o.failure) {
    case core::StepFailure::NotANumber:
      return QStringLiteral("无法读取：此处不是数字 (not a number)");
    case core::StepFailure::OutOfRange:
      return QStringLiteral("无法读取：数值超出范围 (number out of range)");
    case core::StepFailure::DivisionByZero:
      return QStringLiteral("未计算：除以零 (division by zero)");
    case core::StepFailure::Invalid:
      return QStringLiteral("未计算：0 ÷ 0 (invalid operation)");
    case core::StepFailure::Overflow:
      return QStringLiteral("未计算：数值溢出 (overflow)");
    case core::StepFailure::None:
      break;
  }
  return {};
}

const QString kStaleTip = QStringLiteral("未更新：计算在此之前停止 (not updated: the calculation stopped earlier)");

}  // namespace

QString executableName() {
  const QString path = QCoreApplication::applicationFilePath();
  return path.isEmpty() ? QCoreApplication::applicationName() : QFileInfo(path).fileName();
}

PanelForm::PanelForm(const core::PanelModel& model, const core::DecimalSeparator& separator, QWidget* parent)
    : QWidget(parent), model_(model), separator_(separator), marks_(model.commands.size()) {
  setObjectName(qs(model.objectName));
  setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
  setButtonFaceBackground(this);
  setFont(fieldFont());  // fields, captions and units inherit it
  build();
}

QWidget* PanelForm::parentFor(int group) const {
  return group >= 0 ? static_cast<QWidget*>(groups_[static_cast<std::size_t>(group)]) : const_cast<PanelForm*>(this);
}

void PanelForm::build() {
  // Every rectangle comes from the panel's tables; only the fonts are measured here.
  core::TextMetrics metrics;
  metrics.fieldLine = QFontMetrics(fieldFont()).height();
  metrics.headerLine = QFontMetrics(headerFont()).height();
  metrics.unitWidth = [](std::string_view unit) { return QFontMetrics(fieldFont()).horizontalAdvance(qs(unit)); };
  const core::PanelLayout layout = core::layOut(model_, metrics);
  auto place = [](QWidget* w, const core::Rect& r) { w->setGeometry(r.x, r.y, r.w, r.h); };

  for (std::size_t i = 0; i < model_.groups.size(); ++i) {
    auto* frame = new QFrame(this);
    frame->setObjectName(qs(model_.groups[i].name));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(1);
    place(frame, layout.groups[i]);
    groups_.push_back(frame);
  }

  auto label = [&](QWidget* parent, const QString& text, bool header, const core::Rect& r) {
    auto* l = new QLabel(text, parent);
    if (header) l->setFont(headerFont());  // the others take the panel's field font
    place(l, r);
    return l;
  };
  for (std::size_t i = 0; i < model_.labels.size(); ++i) {
    const core::Label& l = model_.labels[i];
    label(parentFor(l.group.value_or(-1)), qs(l.text), l.style == core::LabelStyle::Header, layout.labels[i]);
  }

  for (std::size_t i = 0; i < model_.fields.size(); ++i) {
    const core::Field& f = model_.fields[i];
    const core::FieldRects& r = layout.fields[i];
    QWidget* parent = parentFor(f.place.group);
    label(parent, qs(f.caption), false, r.caption)->setObjectName(QStringLiteral("caption_") + qs(f.name));
    if (r.unit) label(parent, qs(f.unit), false, *r.unit)->setObjectName(QStringLiteral("unit_") + qs(f.name));
    if (r.square)
      label(parent, QStringLiteral("2"), false, *r.square)->setObjectName(QStringLiteral("square_") + qs(f.name));

    auto* e = new QLineEdit(parent);
    e->setObjectName(qs(f.name));
    e->setMaxLength(INT_MAX);  // a field holds any text, however long
    place(e, r.edit);
    e->setReadOnly(f.role == core::Role::Result);
    e->setAccessibleName(accessibleNameOf(f));
    if (!f.hint.empty()) {
      // The hint shows while the field is empty and not focused.
      e->setPlaceholderText(qs(f.hint));
      e->installEventFilter(this);
    }
    e->setText(qs(core::localizedDefault(f.initial, separator_.current())));
    edits_.emplace_back(f.name, e);
    fieldOf_[e] = &f;
    refreshLook(e);
  }

  for (std::size_t i = 0; i < model_.buttons.size(); ++i) {
    const core::Button& b = model_.buttons[i];
    auto* btn = new QPushButton(qs(b.caption), parentFor(b.group.value_or(-1)));
    btn->setObjectName(qs(b.name));
    const bool main = b.style == core::ButtonStyle::Main;
    btn->setFont(main ? mainButtonFont() : groupButtonFont());
    QPalette pal = btn->palette();
    pal.setColor(QPalette::ButtonText, main ? QColor(Qt::black) : pal.color(QPalette::WindowText));
    btn->setPalette(pal);
    place(btn, layout.buttons[i]);
    btn->setAutoDefault(false);
    buttons_.emplace_back(b.name, btn);
  }

  QWidget* previous = nullptr;
  for (auto name : model_.tabOrder) {
    QWidget* w = edit(name);
    if (!w) w = button(name);
    if (!w) core::programmingError("no field or button in the keyboard order:", name);
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
}

bool PanelForm::eventFilter(QObject* watched, QEvent* event) {
  if (auto* e = qobject_cast<QLineEdit*>(watched)) {
    auto it = fieldOf_.find(e);
    if (it != fieldOf_.end() && !it->second->hint.empty()) {
      if (event->type() == QEvent::FocusIn) e->setPlaceholderText(QString());
      if (event->type() == QEvent::FocusOut) e->setPlaceholderText(qs(it->second->hint));
    }
  }
  return QWidget::eventFilter(watched, event);
}

QLineEdit* PanelForm::edit(std::string_view name) const {
  for (const auto& [n, e] : edits_)
    if (n == name) return e;
  return nullptr;
}

QPushButton* PanelForm::button(std::string_view name) const {
  for (const auto& [n, b] : buttons_)
    if (n == name) return b;
  return nullptr;
}

bool PanelForm::contains(std::string_view name) const { return edit(name) != nullptr; }

std::string PanelForm::text(std::string_view name) const { return edit(name)->text().toStdString(); }

void PanelForm::setText(std::string_view name, std::string_view text) { edit(name)->setText(qs(text)); }

void PanelForm::runReset() {
  core::runReset(model_, *this, separator_.current());
  for (auto& m : marks_) m.clear();
  for (const auto& [n, e] : edits_) refreshLook(e);
}

void PanelForm::restoreInitialTexts() {
  for (const auto& [n, e] : edits_)
    e->setText(qs(core::localizedDefault(fieldOf_.at(e)->initial, separator_.current())));
  for (auto& m : marks_) m.clear();
  for (const auto& [n, e] : edits_) refreshLook(e);
}

core::Outcome PanelForm::runCommandOf(std::string_view buttonName) {
  std::size_t index = 0;
  while (index < model_.commands.size() && model_.commands[index].button != buttonName) ++index;
  if (index == model_.commands.size()) return {};
  core::RunOptions options;
  options.separator = separator_.current();
  options.onRootDomainError = [this] { showRootDomainError(); };
  const core::Outcome outcome = core::runCommand(model_.commands[index].steps, *this, options);
  applyMarks(index, outcome);
  return outcome;
}

void PanelForm::showRootDomainError() {
  QMessageBox box(QMessageBox::Critical, executableName(), QStringLiteral("sqrt: DOMAIN error"), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("sqrtDomainError"));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void PanelForm::applyMarks(std::size_t command, const core::Outcome& outcome) {
  std::vector<QLineEdit*> touched;
  for (const auto& [e, m] : marks_[command]) touched.push_back(e);
  marks_[command].clear();
  if (!outcome.completed()) {
    const auto& steps = model_.commands[command].steps;
    for (std::size_t i = outcome.failedStep; i < steps.size(); ++i) {
      QLineEdit* e = edit(steps[i].result);
      marks_[command][e].stale = true;
      touched.push_back(e);
    }
    if (QLineEdit* e = edit(outcome.field)) {
      marks_[command][e].cause = causeText(outcome);
      touched.push_back(e);
    }
  }
  for (QLineEdit* e : touched) refreshLook(e);
}

PanelForm::Mark PanelForm::combinedMark(QLineEdit* e) const {
  Mark m;
  for (const auto& perCommand : marks_) {
    auto it = perCommand.find(e);
    if (it == perCommand.end()) continue;
    m.stale = m.stale || it->second.stale;
    if (!it->second.cause.isEmpty()) m.cause = it->second.cause;
  }
  return m;
}

bool PanelForm::isMarkedStale(std::string_view name) const {
  QLineEdit* e = edit(name);
  return e && combinedMark(e).stale;
}

bool PanelForm::isMarkedCause(std::string_view name) const {
  QLineEdit* e = edit(name);
  return e && !combinedMark(e).cause.isEmpty();
}

void PanelForm::refreshLook(QLineEdit* e) {
  const core::Field* f = fieldOf_.at(e);
  const Mark m = combinedMark(e);
  const QColor base = f->role == core::Role::Input ? QColor(Qt::white) : kResultColour;
  const QColor text = m.stale ? ui::kStaleText : QColor(Qt::black);
  // Setting a palette re-resolves and repaints: only where a colour changes.
  if (e->palette().color(QPalette::Base) != base || e->palette().color(QPalette::Text) != text) {
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::Text, text);
    e->setPalette(pal);
  }
  e->setProperty("stale", m.stale);
  e->setProperty("cause", m.cause);
  if (!m.cause.isEmpty()) {
    e->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid %1; background-color: %2; color: %3; }")
                         .arg(kCauseFrame.name(), base.name(), text.name()));
  } else if (!e->styleSheet().isEmpty()) {
    e->setStyleSheet(QString());  // an empty sheet still re-polishes the edit: only clear a frame that is there
  }
  QStringList tips;
  if (!m.cause.isEmpty()) tips << m.cause;
  if (m.stale && m.cause.isEmpty()) tips << kStaleTip;
  e->setToolTip(tips.join(QLatin1Char('\n')));
}

}  // namespace ui
