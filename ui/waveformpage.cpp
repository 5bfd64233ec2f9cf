// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/waveformpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

#include "core/numtext.h"
#include "core/separator.h"
#include "ui/looks.h"
#include "ui/plot.h"
#include "ui/waveformplot.h"
#include "waveform/clamp.h"
#include "waveform/explain.h"
#include "waveform/period.h"
#include "waveform/sweep.h"

namespace ui {

namespace {

// name, default text, caption, unit
struct Input {
  const char* name;
  const char* text;
  const char* caption;
  const char* unit;
};
// The digits an input's edit shows whole.
constexpr int kEditDigits = 8;

const Input kInputs[] = {
    {"leakage", "", QT_TRANSLATE_NOOP("WaveformPage", "漏感 (leakage inductance, measured) L_lk"), "µH"},
    {"leakageShare", "1.5", QT_TRANSLATE_NOOP("WaveformPage", "漏感估计 (leakage, an estimate) as a share of Lp"), "%"},
    {"clampV", "", QT_TRANSLATE_NOOP("WaveformPage", "钳位电压 (clamp voltage) Vsn, empty: the suggestion"), "V"},
    {"clampRipple", "10", QT_TRANSLATE_NOOP("WaveformPage", "钳位纹波 (clamp ripple) ΔVsn/Vsn"), "%"},
    {"mosfetRating", "650", QT_TRANSLATE_NOOP("WaveformPage", "MOSFET 额定电压 (rating) BV_DSS"), "V"},
    {"mosfetDerating", "90", QT_TRANSLATE_NOOP("WaveformPage", "MOSFET 降额 (derating) k_der"), "%"},
    {"diodeRating", "100", QT_TRANSLATE_NOOP("WaveformPage", "输出二极管额定电压 (output diode rating) V_RRM"), "V"},
};

QString q(const std::string& s) { return QString::fromStdString(s); }
QString num(double v) { return plotNumber(v); }

struct Row {
  QString key, caption, value, unit, tip;
};

}  // namespace

struct WaveformPage::Result {
  QString problemField;  // a text name, "design" for the read design
  QString problem;
  std::optional<waveform::Period> period;
  std::optional<waveform::Sweep> sweep;
  std::optional<waveform::ClampResult> clamp;
  QVector<Row> periodRows;
  QVector<Row> clampRows;
  QStringList warnings;
  bool marginGone = false;
  QString title;        // the line, its bus voltage and the mode, for the notice and the report
  QString periodTitle;  // the same, shorter, over the period's plot
};

QStringList WaveformPage::textNames() {
  QStringList names{QStringLiteral("source"), QStringLiteral("line"), QStringLiteral("leakageMode")};
  for (const Input& i : kInputs) names << QString::fromLatin1(i.name);
  return names;
}

WaveformPage::WaveformPage(StoreOf storeOf, std::function<char32_t()> separator, QWidget* parent)
    : QWidget(parent), storeOf_(std::move(storeOf)), separator_(std::move(separator)) {
  setObjectName(QStringLiteral("waveformPage"));
  setAccessibleName(QCoreApplication::translate("WaveformPage", "波形 (waveforms)"));
  texts_ = defaultTexts();
}

QMap<QString, QString> WaveformPage::initialTexts(char32_t separator) {
  QMap<QString, QString> t;
  t[QStringLiteral("source")] = QStringLiteral("ssr");
  t[QStringLiteral("line")] = QStringLiteral("low");
  t[QStringLiteral("leakageMode")] = QStringLiteral("estimate");
  for (const Input& i : kInputs)
    t[QString::fromLatin1(i.name)] = QString::fromStdString(core::localizedDefault(i.text, separator));
  return t;
}

WaveformPage::~WaveformPage() = default;

QMap<QString, QString> WaveformPage::texts() const { return texts_; }

void WaveformPage::setText(const QString& name, const QString& text) {
  if (texts_.value(name) == text) return;
  texts_[name] = text;
  if (!restoring_) emit textsChanged();
}

void WaveformPage::restore(const QMap<QString, QString>& texts) {
  restoring_ = true;
  for (auto it = texts.begin(); it != texts.end(); ++it)
    if (texts_.contains(it.key())) texts_[it.key()] = it.value();
  design_.reset();
  readProblem_.clear();
  if (built_) {
    source_->setCurrentIndex(texts_.value("source") == QLatin1String("psr") ? 0 : 1);
    line_->setCurrentIndex(texts_.value("line") == QLatin1String("high") ? 1 : 0);
    estimate_->setChecked(texts_.value("leakageMode") != QLatin1String("measured"));
    for (auto it = edits_.begin(); it != edits_.end(); ++it) it.value()->setText(texts_.value(it.key()));
    recompute();
  }
  restoring_ = false;
  emit textsChanged();
}

void WaveformPage::showEvent(QShowEvent* event) {
  build();
  QWidget::showEvent(event);
}

// Another language: the widgets are made again in it, over the same texts
// and the same design read, and everything shown is computed again.
void WaveformPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange || !built_) return;
  delete layout();
  for (QObject* o : children())
    if (o->isWidgetType()) delete o;
  edits_.clear();
  messages_.clear();
  built_ = false;
  build();  // computes again
}

void WaveformPage::build() {
  if (built_) return;
  built_ = true;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("waveformScroll"));
  scroll->setWidgetResizable(true);
  outer->addWidget(scroll);
  auto* body = new QWidget;
  scroll->setWidget(body);
  auto* columns = new QVBoxLayout(body);

  // Inputs, on the left.
  auto* inputs = new QGroupBox(QCoreApplication::translate("WaveformPage", "输入 (inputs)"), body);
  inputs->setObjectName(QStringLiteral("waveformInputs"));
  // Two columns of label and field, filled row by row.
  auto* grid = new QGridLayout(inputs);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  int cell = 0;
  const auto add = [&](QWidget* label, QLayout* field) {
    const int row = cell / 2, col = (cell % 2) * 2;
    grid->addWidget(label, row, col);
    grid->addLayout(field, row, col + 1);
    ++cell;
  };
  const auto addWide = [&](QWidget* w) {
    cell = (cell + 1) / 2 * 2;
    grid->addWidget(w, cell / 2, 0, 1, 4);
    cell += 2;
  };
  const auto boxed = [](QWidget* w) {
    auto* l = new QVBoxLayout;
    l->addWidget(w);
    return l;
  };
  source_ = new QComboBox(inputs);
  source_->setObjectName(QStringLiteral("source"));
  source_->addItem(QCoreApplication::translate("WaveformPage", "原边反馈PSR 验证 (PSR verification)"),
                   QStringLiteral("psr"));
  source_->addItem(QCoreApplication::translate("WaveformPage", "次边反馈SSR 验证 (SSR verification)"),
                   QStringLiteral("ssr"));
  source_->setAccessibleName(QCoreApplication::translate("WaveformPage", "设计来源 (design from)"));
  source_->setCurrentIndex(texts_.value("source") == QLatin1String("psr") ? 0 : 1);
  read_ = new QPushButton(QCoreApplication::translate("WaveformPage", "读取 (read)"), inputs);
  read_->setObjectName(QStringLiteral("read"));
  read_->setAccessibleName(QCoreApplication::translate("WaveformPage", "读取 (read the verification)"));
  auto* sourceRow = new QHBoxLayout;
  sourceRow->addWidget(source_, 1);
  sourceRow->addWidget(read_);
  auto* sourceLabel = new QLabel(QCoreApplication::translate("WaveformPage", "设计来源 (design from)"), inputs);
  sourceLabel->setBuddy(source_);  // a screen reader reads it before the combo box's value
  add(sourceLabel, sourceRow);
  readNotice_ = new QLabel(inputs);
  readNotice_->setObjectName(QStringLiteral("readNotice"));
  readNotice_->setWordWrap(true);
  addWide(readNotice_);
  line_ = new QComboBox(inputs);
  line_->setObjectName(QStringLiteral("line"));
  line_->addItem(QCoreApplication::translate("WaveformPage", "最低输入 (lowest line, Vacmin)"), QStringLiteral("low"));
  line_->addItem(QCoreApplication::translate("WaveformPage", "最高输入 (highest line, Vacmax)"),
                 QStringLiteral("high"));
  line_->setAccessibleName(QCoreApplication::translate("WaveformPage", "周期的输入电压 (the period's line)"));
  line_->setCurrentIndex(texts_.value("line") == QLatin1String("high") ? 1 : 0);
  auto* lineLabel = new QLabel(QCoreApplication::translate("WaveformPage", "周期 (period at)"), inputs);
  lineLabel->setBuddy(line_);
  add(lineLabel, boxed(line_));
  estimate_ = new QCheckBox(
      QCoreApplication::translate("WaveformPage", "漏感未测量：按 Lp 的比例估计 (leakage not measured: an estimate)"),
      inputs);
  estimate_->setObjectName(QStringLiteral("leakageMode"));
  estimate_->setChecked(texts_.value("leakageMode") != QLatin1String("measured"));
  addWide(estimate_);
  for (const Input& in : kInputs) {
    const QString name = QString::fromLatin1(in.name);
    auto* edit = new QLineEdit(inputs);
    edit->setMaxLength(INT_MAX);  // a field holds any text, however long, as the designer tabs' do
    edit->setText(texts_.value(name));
    edit->setObjectName(name);
    // Room for a number of eight digits, however long the caption beside
    // it: a wrapped caption would otherwise take the row.
    edit->setMinimumWidth(kEditDigits * edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) +
                          edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) * 2 + 6);
    const QString caption = QCoreApplication::translate("WaveformPage", in.caption) +
                            QStringLiteral(" (%1)").arg(QString::fromUtf8(in.unit));
    edit->setAccessibleName(caption);
    auto* message = new QLabel(inputs);
    message->setObjectName(name + QStringLiteral("Message"));
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("font-weight: bold;"));
    message->hide();
    auto* box = new QVBoxLayout;
    box->setSpacing(1);
    box->addWidget(edit);
    box->addWidget(message);
    auto* label = new QLabel(caption, inputs);
    label->setWordWrap(true);
    label->setBuddy(edit);
    add(label, box);
    edits_[name] = edit;
    messages_[name] = message;
    connect(edit, &QLineEdit::textChanged, this, [this, name](const QString& t) {
      setText(name, t);
      if (!restoring_) recompute();
    });
    if (name == QLatin1String("clampV")) {
      suggested_ = new QLabel(inputs);
      suggested_->setObjectName(QStringLiteral("clampSuggested"));
      suggested_->setWordWrap(true);
      box->addWidget(suggested_);
    }
  }
  notice_ = new QLabel(inputs);
  notice_->setObjectName(QStringLiteral("notice"));
  notice_->setWordWrap(true);
  notice_->setFrameShape(QFrame::Box);
  notice_->setLineWidth(2);
  notice_->setAccessibleName(QCoreApplication::translate("WaveformPage", "提示 (notice)"));
  addWide(notice_);
  warning_ = new QLabel(inputs);
  warning_->setObjectName(QStringLiteral("clampWarning"));
  warning_->setWordWrap(true);
  warning_->setFrameShape(QFrame::Box);
  warning_->setLineWidth(3);
  warning_->setStyleSheet(QStringLiteral("font-weight: bold;"));
  warning_->setAccessibleName(QCoreApplication::translate("WaveformPage", "警告 (warning)"));
  warning_->hide();
  addWide(warning_);
  columns->addWidget(inputs);

  // The plots, each with its data table; the tables of figures beside them.
  auto* right = columns;
  const auto plotWithTable = [&](const QString& name, const QString& subject, Plot*& plot) {
    auto* tabs = new QTabWidget(body);
    tabs->setObjectName(name + QStringLiteral("Tabs"));
    plot = new Plot(tabs);
    plot->setObjectName(name + QStringLiteral("Plot"));
    plot->setMinimumHeight(420);
    auto* table = new QTableView(tabs);
    table->setObjectName(name + QStringLiteral("Data"));
    table->setModel(plot->table());
    plot->setSubject(subject);
    table->setAccessibleName(QCoreApplication::translate("WaveformPage", "%1：数据表 (data table)").arg(subject));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabs->addTab(plot, QCoreApplication::translate("WaveformPage", "图 (plot)"));
    tabs->addTab(table, QCoreApplication::translate("WaveformPage", "数据表 (data table)"));
    return tabs;
  };
  const auto figures = [&](const QString& name, const QString& accessible) {
    auto* t = new QTableWidget(0, 3, body);
    t->setObjectName(name);
    t->setAccessibleName(accessible);
    t->setHorizontalHeaderLabels({QCoreApplication::translate("WaveformPage", "量 (quantity)"),
                                  QCoreApplication::translate("WaveformPage", "值 (value)"),
                                  QCoreApplication::translate("WaveformPage", "单位 (unit)")});
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    t->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    t->setFixedWidth(300);
    t->setWordWrap(true);
    return t;
  };
  auto* periodRow = new QHBoxLayout;
  periodRow->addWidget(
      plotWithTable(QStringLiteral("period"),
                    QCoreApplication::translate("WaveformPage", "一个开关周期 (one switching period)"), periodPlot_),
      1);
  periodTable_ = figures(QStringLiteral("periodTable"),
                         QCoreApplication::translate("WaveformPage", "一个周期的数值 (the period's figures)"));
  periodRow->addWidget(periodTable_);
  right->addLayout(periodRow, 3);
  auto* sweepRow = new QHBoxLayout;
  sweepRow->addWidget(
      plotWithTable(QStringLiteral("sweep"),
                    QCoreApplication::translate("WaveformPage", "整个输入范围 (across the input range)"), sweepPlot_),
      1);
  clampTable_ = figures(QStringLiteral("clampTable"),
                        QCoreApplication::translate("WaveformPage", "漏感与钳位 (leakage and clamp)"));
  sweepRow->addWidget(clampTable_);
  right->addLayout(sweepRow, 3);

  connect(read_, &QPushButton::clicked, this, &WaveformPage::readDesign);
  connect(source_, &QComboBox::currentIndexChanged, this, [this] {
    setText(QStringLiteral("source"), source_->currentData().toString());
    if (restoring_) return;
    design_.reset();
    readProblem_.clear();
    recompute();
  });
  connect(line_, &QComboBox::currentIndexChanged, this, [this] {
    setText(QStringLiteral("line"), line_->currentData().toString());
    if (!restoring_) recompute();
  });
  connect(estimate_, &QCheckBox::toggled, this, [this](bool on) {
    setText(QStringLiteral("leakageMode"), on ? QStringLiteral("estimate") : QStringLiteral("measured"));
    if (!restoring_) recompute();
  });
  recompute();
  // Made in the page's showEvent, after Qt has shown its children: shown
  // here, with all it holds that is not hidden on purpose.
  scroll->show();
}

void WaveformPage::readDesign() {
  build();
  const auto designer =
      texts_.value("source") == QLatin1String("psr") ? coretab::Designer::psr : coretab::Designer::ssr;
  design_.reset();
  readProblem_.clear();
  const core::FieldStore* store = storeOf_ ? storeOf_(designer) : nullptr;
  if (!store) {
    readProblem_ = QCoreApplication::translate("WaveformPage", "没有找到设计面板 (the designer's panel is not there).");
  } else {
    coretab::ReadResult read = coretab::readDesign(designer, *store, separator_());
    const core::Parsed ae = store->contains("Ae") ? core::parseNumber(store->text("Ae"), separator_()) : core::Parsed{};
    if (!read.design) {
      const coretab::Problem& p = read.problems.front();
      readProblem_ =
          QCoreApplication::translate("WaveformPage", "验证结果不可用 (the verification gives no design): %1: %2")
              .arg(q(p.field), q(p.message));
    } else if (!ae || !(ae.value > 0) || !std::isfinite(ae.value)) {
      readProblem_ = QCoreApplication::translate(
          "WaveformPage", "Ae: 磁芯中柱面积不是大于零的数 (the core area is not a number above zero).");
    } else {
      design_ = std::move(read.design);
      coreAreaM2_ = ae.value * 1e-6;
    }
  }
  recompute();
}

namespace {

// A text as a number, or a message for its field.
std::optional<double> number(const QString& text, char32_t separator, QString* problem) {
  const core::Parsed p = core::parseNumber(text.trimmed().toStdString(), separator);
  if (!p || !std::isfinite(p.value)) {
    *problem = QCoreApplication::translate("WaveformPage", "不是一个数 (not a number): \"%1\"").arg(text);
    return std::nullopt;
  }
  return p.value;
}

}  // namespace

void WaveformPage::recompute() {
  auto r = std::make_unique<Result>();
  const auto fail = [&](const QString& field, const QString& message) {
    r->problemField = field;
    r->problem = withShortWords(message);
  };
  const char32_t sep = separator_ ? separator_() : U'.';
  const bool low = texts_.value("line") != QLatin1String("high");
  const bool estimated = texts_.value("leakageMode") != QLatin1String("measured");

  std::optional<double> leakageUH, sharePct, clampV, ripplePct, mosfetV, deratingPct, diodeV;
  QString message;
  const auto read = [&](const char* name, std::optional<double>& into, bool optional) {
    if (!r->problem.isEmpty()) return;
    const QString t = texts_.value(QString::fromLatin1(name));
    if (optional && t.trimmed().isEmpty()) return;
    into = number(t, sep, &message);
    if (!into) fail(QString::fromLatin1(name), message);
  };
  if (!design_) {
    fail(QStringLiteral("design"),
         readProblem_.isEmpty()
             ? QCoreApplication::translate("WaveformPage",
                                           "先在设计面板验证，然后按 读取 (verify on the designer's tab, "
                                           "then press read).")
             : readProblem_);
  }
  if (estimated)
    read("leakageShare", sharePct, false);
  else if (r->problem.isEmpty() && texts_.value("leakage").trimmed().isEmpty())
    fail(QStringLiteral("leakage"),
         QCoreApplication::translate("WaveformPage",
                                     "输入测得的漏感，或选择估计 (enter the measured leakage, or "
                                     "choose the estimate)."));
  else
    read("leakage", leakageUH, false);
  read("clampV", clampV, true);
  read("clampRipple", ripplePct, false);
  read("mosfetRating", mosfetV, false);
  read("mosfetDerating", deratingPct, false);
  read("diodeRating", diodeV, false);
  // The shares are typed in %, and said so.
  for (const auto& [name, pct] : {std::pair{"leakageShare", &sharePct}, std::pair{"clampRipple", &ripplePct},
                                  std::pair{"mosfetDerating", &deratingPct}})
    if (r->problem.isEmpty() && *pct && !(**pct > 0 && **pct < 100))
      fail(QString::fromLatin1(name),
           QCoreApplication::translate("WaveformPage",
                                       "%1 %: 须大于 0 % 且小于 100 % (must be a share above 0 % and "
                                       "below 100 %)")
               .arg(texts_.value(QString::fromLatin1(name)).trimmed()));

  if (r->problem.isEmpty()) {
    const coretab::DesignerDesign& d = *design_;
    waveform::Design w;
    w.inputPowerW = d.outputVoltageV * d.outputCurrentA / d.efficiency;
    w.primaryInductanceH = d.inductanceH;
    w.turnsRatio = d.primaryTurns / d.secondaryTurns;
    w.outputV = d.outputVoltageV;
    w.diodeDropV = d.diodeDropV;
    w.switchingHz = d.frequencyHz;
    w.primaryTurns = d.primaryTurns;
    w.coreAreaM2 = coreAreaM2_;
    const double lowBus = 1.2 * d.lowestLineVrms;  // the designers' lowest bus, 1.2·Vacmin
    const double highBus = waveform::highLineBusV(d.highestLineVrms);
    auto lowPoint = waveform::operatingPoint(w, lowBus);
    if (!lowPoint.ok()) {
      fail(QStringLiteral("design"), q(lowPoint.problem().message));
    } else {
      waveform::ClampInput c;
      c.primaryInductanceH = w.primaryInductanceH;
      if (estimated)
        c.leakageShare = *sharePct / 100;
      else
        c.measuredLeakageH = *leakageUH * 1e-6;
      c.primaryPeakA = lowPoint.value().primaryPeakA;
      c.reflectedV = lowPoint.value().reflectedV;
      c.switchingHz = w.switchingHz;
      c.busMaxV = highBus;
      c.turnsRatio = w.turnsRatio;
      c.outputV = w.outputV;
      c.mosfetRatingV = *mosfetV;
      c.mosfetDerating = *deratingPct / 100;
      c.diodeRatingV = *diodeV;
      c.clampV = clampV;
      c.rippleShare = *ripplePct / 100;
      auto clamp = waveform::rcdClamp(c);
      static const QMap<QString, QString> kField{
          {"leakageH", "leakage"},        {"leakageShare", "leakageShare"},  {"clampV", "clampV"},
          {"rippleShare", "clampRipple"}, {"mosfetRatingV", "mosfetRating"}, {"mosfetDerating", "mosfetDerating"},
          {"diodeRatingV", "diodeRating"}};
      if (!clamp.ok()) {
        QString field = kField.value(q(clamp.problem().field), QStringLiteral("design"));
        if (field == QLatin1String("leakage") && estimated) field = QStringLiteral("leakageShare");
        fail(field, q(clamp.problem().message));
      } else {
        const waveform::ClampResult& cr = clamp.value();
        const double bus = low ? lowBus : highBus;
        auto period = waveform::onePeriod(w, bus, waveform::LeakageClamp{cr.leakageH, cr.clampV});
        waveform::SweepInput si;
        si.design = w;
        si.vacMinV = d.lowestLineVrms;
        si.vacMaxV = d.highestLineVrms;
        si.lowLineBusV = lowBus;
        // A supply for one line voltage has no range to sweep; its two
        // periods (the valley 1.2·Vacmin and the crest √2·Vacmax) still stand.
        const bool oneLine = !(d.highestLineVrms > d.lowestLineVrms);
        auto sweep = oneLine ? waveform::Outcome<waveform::Sweep>(waveform::Sweep{}) : waveform::sweep(si);
        if (!period.ok()) {
          QString field = kField.value(q(period.problem().field), QStringLiteral("design"));
          if (field == QLatin1String("leakage") && estimated) field = QStringLiteral("leakageShare");
          fail(field, q(period.problem().message));
        } else if (!sweep.ok()) {
          fail(QStringLiteral("design"), q(sweep.problem().message));
        } else {
          r->period = period.value();
          if (!oneLine) r->sweep = sweep.value();
          r->clamp = cr;
          const waveform::OperatingPoint& o = r->period->point;
          const QString opTip = q(waveform::explainOperatingPoint(w, o));
          const QString clampTip = q(waveform::explainClamp(c, cr));
          const auto prow = [&](const char* key, const QString& caption, double v, const char* unit) {
            r->periodRows.push_back({QString::fromLatin1(key), caption, num(v), QString::fromUtf8(unit), opTip});
          };
          r->periodRows.push_back({QStringLiteral("mode"),
                                   QCoreApplication::translate("WaveformPage", "工作模式 (mode)"),
                                   QString::fromLatin1(waveform::modeName(o.mode)), QString(), opTip});
          prow("bus", QCoreApplication::translate("WaveformPage", "母线电压 (bus) Vbus"), o.busV, "V");
          prow("vor", QCoreApplication::translate("WaveformPage", "反射电压 (reflected) V_OR"), o.reflectedV, "V");
          prow("duty", QCoreApplication::translate("WaveformPage", "占空比 (duty) D"), o.dutyFraction, "");
          prow("ton", QCoreApplication::translate("WaveformPage", "导通时间 (on-time) t_on"), o.onTimeS * 1e6, "µs");
          prow("t2", QCoreApplication::translate("WaveformPage", "去磁时间 (demagnetisation) t_2"), o.demagTimeS * 1e6,
               "µs");
          prow("dead", QCoreApplication::translate("WaveformPage", "死区 (dead time)"),
               o.deadFraction * o.periodS * 1e6, "µs");
          prow("ippk", QCoreApplication::translate("WaveformPage", "原边峰值 (primary peak) Ip,pk"), o.primaryPeakA,
               "A");
          prow("ipv", QCoreApplication::translate("WaveformPage", "原边谷值 (primary valley) Ip,v"), o.primaryValleyA,
               "A");
          prow("ispk", QCoreApplication::translate("WaveformPage", "次边峰值 (secondary peak) Is,pk"), o.secondaryPeakA,
               "A");
          prow("isv", QCoreApplication::translate("WaveformPage", "次边谷值 (secondary valley) Is,v"),
               o.secondaryValleyA, "A");
          prow("bpk", QCoreApplication::translate("WaveformPage", "峰值磁通密度 (peak flux) B_pk"), o.fluxPeakT * 1e3,
               "mT");
          prow("db", QCoreApplication::translate("WaveformPage", "磁通摆幅 (flux swing) ΔB"), o.fluxSwingT * 1e3, "mT");
          prow("ts", QCoreApplication::translate("WaveformPage", "漏感复位 (leakage reset) t_s"),
               r->period->resetTimeS * 1e9, "ns");
          const QString src = QStringLiteral("\nFairchild AN-4147");
          const auto crow = [&](const char* key, const QString& caption, double v, const char* unit,
                                const QString& formula) {
            r->clampRows.push_back({QString::fromLatin1(key), caption, num(v), QString::fromUtf8(unit),
                                    formula + src + "\n\n" + clampTip});
          };
          crow("leakage",
               cr.leakageEstimated ? QCoreApplication::translate("WaveformPage", "漏感 L_lk (估计 an estimate)")
                                   : QCoreApplication::translate("WaveformPage", "漏感 L_lk (measured)"),
               cr.leakageH * 1e6, "µH",
               cr.leakageEstimated ? QStringLiteral("L_lk = %1 % · Lp = %2 µH (an estimate: AN-19/AN-18 give 1–3 %)")
                                         .arg(num(c.leakageShare * 100), num(cr.leakageH * 1e6))
                                   : QStringLiteral("L_lk as measured = %1 µH").arg(num(cr.leakageH * 1e6)));
          crow("clampV", QCoreApplication::translate("WaveformPage", "钳位电压 (clamp voltage) Vsn"), cr.clampV, "V",
               QStringLiteral("Vsn = %1 V; suggested %2·V_OR = %3 V%4")
                   .arg(num(cr.clampV), num(c.clampRatio), num(cr.suggestedClampV),
                        cr.suggestionCapped ? QStringLiteral(" (capped by k_der·BV_DSS − Vbus,max)") : QString()));
          crow("ts", QCoreApplication::translate("WaveformPage", "复位时间 (reset time) t_s"), cr.resetTimeS * 1e9,
               "ns",
               QStringLiteral("t_s = L_lk·Ip/(Vsn − V_OR) = %1 µH · %2 A/(%3 V − %4 V) = %5 ns")
                   .arg(num(cr.leakageH * 1e6), num(c.primaryPeakA), num(cr.clampV), num(c.reflectedV),
                        num(cr.resetTimeS * 1e9)));
          crow("psn", QCoreApplication::translate("WaveformPage", "钳位功率 (clamp power) P_sn"), cr.powerW, "W",
               QStringLiteral("P_sn = ½·L_lk·Ip²·fs·Vsn/(Vsn − V_OR) = %1 W").arg(num(cr.powerW)));
          crow("rsn", QCoreApplication::translate("WaveformPage", "钳位电阻 (clamp resistor) R_sn"),
               cr.resistorOhm / 1e3, "kΩ",
               QStringLiteral("R_sn = Vsn²/P_sn = (%1 V)²/%2 W = %3 kΩ")
                   .arg(num(cr.clampV), num(cr.powerW), num(cr.resistorOhm / 1e3)));
          crow("csn", QCoreApplication::translate("WaveformPage", "钳位电容 (clamp capacitor) C_sn"),
               cr.capacitorF * 1e9, "nF",
               QStringLiteral("C_sn = Vsn/(ΔVsn·R_sn·fs) = %1 nF at %2 % ripple")
                   .arg(num(cr.capacitorF * 1e9), num(c.rippleShare * 100)));
          crow("vrrm", QCoreApplication::translate("WaveformPage", "钳位二极管 (clamp diode) V_RRM >"),
               cr.clampDiodeRatingV, "V",
               QStringLiteral("V_RRM > Vbus,max + Vsn = %1 V + %2 V").arg(num(c.busMaxV), num(cr.clampV)));
          crow("drain", QCoreApplication::translate("WaveformPage", "漏极峰值 (drain peak) V_DS,pk"), cr.drainPeakV,
               "V",
               QStringLiteral("V_DS,pk = Vbus,max + Vsn = %1 V + %2 V, against k_der·BV_DSS = %3 V")
                   .arg(num(c.busMaxV), num(cr.clampV), num(cr.mosfetAllowedV)));
          crow("mosfetMargin", QCoreApplication::translate("WaveformPage", "MOSFET 裕量 (margin)"), cr.mosfetMarginV,
               "V",
               QStringLiteral("margin = k_der·BV_DSS − V_DS,pk = %1 · %2 V − %3 V")
                   .arg(num(c.mosfetDerating), num(c.mosfetRatingV), num(cr.drainPeakV)));
          crow("diode", QCoreApplication::translate("WaveformPage", "输出二极管峰值 (diode peak) V_R"), cr.diodePeakV,
               "V",
               QStringLiteral("V_R = Vbus,max/n + Vo = %1 V/%2 + %3 V, against %4 V")
                   .arg(num(c.busMaxV), num(c.turnsRatio), num(c.outputV), num(cr.diodeAllowedV)));
          crow("diodeMargin", QCoreApplication::translate("WaveformPage", "二极管裕量 (diode margin)"), cr.diodeMarginV,
               "V",
               QStringLiteral("margin = k_der·V_RRM − V_R = %1 · %2 V − %3 V")
                   .arg(num(c.diodeDerating), num(c.diodeRatingV), num(cr.diodePeakV)));
          for (const std::string& wtext : cr.warnings) r->warnings << q(wtext);
          r->marginGone = cr.mosfetMarginV < 0 || cr.diodeMarginV < 0;
          r->title =
              (low ? QCoreApplication::translate("WaveformPage", "最低输入，母线 %1 V (lowest line at %1 V bus)，%2")
                   : QCoreApplication::translate("WaveformPage", "最高输入，母线 %1 V (highest line at %1 V bus)，%2"))
                  .arg(num(bus), QString::fromLatin1(waveform::modeName(o.mode)));
          r->periodTitle = (low ? QCoreApplication::translate(
                                      "WaveformPage", "最低输入的周期 (period at the lowest line)：母线 %1 V，%2")
                                : QCoreApplication::translate(
                                      "WaveformPage", "最高输入的周期 (period at the highest line)：母线 %1 V，%2"))
                               .arg(num(bus), QString::fromLatin1(waveform::modeName(o.mode)));
        }
      }
    }
  }
  result_ = std::move(r);
  if (built_) display(*result_);
}

void WaveformPage::display(const Result& r) {
  // The design's notice: what was read, or why nothing was.
  if (design_) {
    const coretab::Designer designer = design_->from;
    const core::FieldStore* store = storeOf_ ? storeOf_(designer) : nullptr;
    const bool changed = store && coretab::changedSince(*design_, *store);
    readNotice_->setText(
        changed ? QCoreApplication::translate("WaveformPage",
                                              "⚠ 设计面板已改动，请重新读取 (the designer changed since the read: "
                                              "press read again).")
                : QCoreApplication::translate("WaveformPage", "已读取 %1 验证 (read from the %1 verification).")
                      .arg(QString::fromLatin1(designer == coretab::Designer::psr ? "PSR" : "SSR")));
  } else {
    readNotice_->setText(QString());
  }
  for (auto it = messages_.begin(); it != messages_.end(); ++it) {
    const bool on = r.problemField == it.key();
    it.value()->setText(on ? QStringLiteral("✖ ") + r.problem : QString());
    it.value()->setVisible(on);
    edits_[it.key()]->setAccessibleDescription(on ? r.problem : QString());
    edits_[it.key()]->setToolTip(on ? r.problem : QString());
  }
  edits_["leakage"]->setEnabled(!estimate_->isChecked());
  edits_["leakageShare"]->setEnabled(estimate_->isChecked());
  const bool ok = r.problem.isEmpty();
  notice_->setText(
      ok ? QStringLiteral("%1: %2 ✔").arg(r.title, QCoreApplication::translate("WaveformPage", "计算完成 (computed)"))
         : QCoreApplication::translate("WaveformPage", "✖ %1 — 图表已清空 (plots cleared)").arg(r.problem));
  notice_->setAccessibleDescription(notice_->text());
  suggested_->setText(r.clamp
                          ? QCoreApplication::translate("WaveformPage", "建议 (suggested) Vsn = %1 V (%2·V_OR%3)")
                                .arg(num(r.clamp->suggestedClampV), num(waveform::kDefaultClampRatio),
                                     r.clamp->suggestionCapped ? QStringLiteral(", capped by the MOSFET") : QString())
                          : QString());
  if (ok && r.period) {
    periodPlot_->setPlotData(periodPlot(*r.period, r.periodTitle));
    sweepPlot_->setPlotData(
        r.sweep
            ? sweepPlot(*r.sweep, QCoreApplication::translate("WaveformPage", "整个输入范围 (across the input range)"))
            : PlotData{QCoreApplication::translate("WaveformPage",
                                                   "Vacmin = Vacmax: 没有输入范围可扫描 (no input range to sweep)"),
                       {},
                       {},
                       {},
                       {}});
  } else {
    periodPlot_->setPlotData(PlotData{QStringLiteral("✖ ") + r.problem, {}, {}, {}, {}});
    sweepPlot_->setPlotData(PlotData{QStringLiteral("✖ ") + r.problem, {}, {}, {}, {}});
  }
  const auto fill = [](QTableWidget* t, const QVector<Row>& rows) {
    t->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
      const Row& row = rows[i];
      const QString cells[] = {row.caption, row.value, row.unit};
      for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setToolTip(row.tip);
        item->setData(Qt::AccessibleDescriptionRole, row.tip);
        item->setData(Qt::UserRole, row.key);
        t->setItem(i, c, item);
      }
    }
    t->resizeRowsToContents();
  };
  fill(periodTable_, r.periodRows);
  fill(clampTable_, r.clampRows);
  QStringList gone;
  if (r.clamp && r.clamp->mosfetMarginV < 0) gone << r.warnings.filter(QStringLiteral("MOSFET"));
  if (r.clamp && r.clamp->diodeMarginV < 0) gone << r.warnings.filter(QStringLiteral("diode"));
  warning_->setText(gone.isEmpty() ? QString()
                                   : QCoreApplication::translate("WaveformPage", "⚠ 警告 (WARNING): ") +
                                         gone.join(QLatin1Char('\n')));
  warning_->setAccessibleDescription(warning_->text());
  warning_->setVisible(!gone.isEmpty());
}

QString WaveformPage::problemOn(const QString& name) const {
  if (!result_ || result_->problemField != name) return {};
  return result_->problem;
}

QString WaveformPage::tableText() const {
  QString out;
  if (!result_) return out;
  if (!result_->problem.isEmpty()) return QStringLiteral("✖\t") + result_->problem + QLatin1Char('\n');
  for (const auto* rows : {&result_->periodRows, &result_->clampRows})
    for (const Row& r : *rows) out += r.caption + '\t' + r.value + '\t' + r.unit + '\n';
  return out;
}

QString WaveformPage::tableHtml() const {
  QString out = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">");
  if (result_ && !result_->problem.isEmpty())
    out += QStringLiteral("<tr><td>✖</td><td>%1</td></tr>").arg(result_->problem.toHtmlEscaped());
  else if (result_)
    for (const auto* rows : {&result_->periodRows, &result_->clampRows})
      for (const Row& r : *rows)
        out += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td><td>%3</td></tr>")
                   .arg(r.caption.toHtmlEscaped(), r.value.toHtmlEscaped(), r.unit.toHtmlEscaped());
  return out + QStringLiteral("</table>");
}

QString WaveformPage::reportSection(const QString& title) const {
  QString html = QStringLiteral("<h2>%1</h2>").arg(title.toHtmlEscaped());
  if (!result_ || !result_->problem.isEmpty()) {
    return html + QStringLiteral("<p><b>✖ %1</b></p>")
                      .arg((result_ ? result_->problem : QStringLiteral("not computed")).toHtmlEscaped());
  }
  html += QStringLiteral("<p>%1</p>").arg(result_->title.toHtmlEscaped());
  // The plots as vector figures: their SVG, which the report draws on its
  // painter as it prints.
  for (const Plot* plot : {periodPlot_, sweepPlot_})
    if (plot)
      html += QStringLiteral("<p><img src=\"data:image/svg+xml;base64,%1\" width=\"480\" height=\"360\"/></p>")
                  .arg(QString::fromLatin1(plot->toSvg(QSize(640, 480)).toBase64()));
  // The period's rows share one explanation, the operating point's: it is
  // given whole once, above the table, not cut to its first lines in each.
  const QString shared = result_->periodRows.empty() ? QString() : result_->periodRows.front().tip;
  if (!shared.isEmpty())
    html += QStringLiteral("<p><small>%1</small></p>").arg(shared.toHtmlEscaped().replace('\n', "<br/>"));
  html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">");
  for (const auto* rows : {&result_->periodRows, &result_->clampRows})
    for (const Row& r : *rows)
      html += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td><td>%3</td><td><small>%4</small></td></tr>")
                  .arg(r.caption.toHtmlEscaped(), r.value.toHtmlEscaped(), r.unit.toHtmlEscaped(),
                       r.tip == shared ? QString()
                                       : r.tip.section(QLatin1Char('\n'), 0, 1).toHtmlEscaped().replace('\n', "<br/>"));
  html += QStringLiteral("</table>");
  for (const QString& w : result_->warnings) html += QStringLiteral("<p><b>⚠ %1</b></p>").arg(w.toHtmlEscaped());
  return html;
}

}  // namespace ui
