// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/coretabpage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

#include "core/numtext.h"
#include "coretab/mas.h"
#include "magnetics/catalogue.h"
#include "tabs/registry.h"
#include "ui/looks.h"
#include "ui/panelform.h"
#include "ui/plot.h"

namespace ui {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

constexpr auto kCustom = "custom";
constexpr auto kDerived = "derived";

// The insulation classes of IEC 60085 the combo offers, in order.
constexpr losses::InsulationClass kClasses[] = {losses::InsulationClass::Y90,  losses::InsulationClass::A105,
                                                losses::InsulationClass::E120, losses::InsulationClass::B130,
                                                losses::InsulationClass::F155, losses::InsulationClass::H180,
                                                losses::InsulationClass::N200, losses::InsulationClass::R220};

QLineEdit* lineEdit(const char* name, const QString& accessible, const QString& tip) {
  auto* e = new QLineEdit;
  e->setMaxLength(INT_MAX);  // a field holds any text, however long, as the designer tabs' do
  e->setObjectName(QLatin1String(name));
  e->setAccessibleName(accessible);
  e->setToolTip(tip);
  return e;
}

QString html(const QString& s) { return s.toHtmlEscaped(); }

QString levelText(coretab::Level level) {
  return level == coretab::Level::warning ? QCoreApplication::translate("CoreTabPage", "警告 (warning)")
                                          : QCoreApplication::translate("CoreTabPage", "注 (note)");
}

// A row as its tooltip and accessible description say it.
QString describe(const coretab::Row& r) {
  QStringList lines;
  lines << qs(r.formula);
  if (!r.source.empty()) lines << QCoreApplication::translate("CoreTabPage", "来源 (source): ") + qs(r.source);
  for (const coretab::RowWarning& w : r.warnings) lines << levelText(w.level) + QStringLiteral(": ") + qs(w.text);
  return lines.join(QLatin1Char('\n'));
}

// Translated where it is used: a text made at start-up would miss the
// catalogue, installed later.
QString suggestedText() { return QCoreApplication::translate("CoreTabPage", "建议 (suggested)"); }

// A wire combo's choice: the catalogue name shown or typed, empty for the
// suggestion (its first item, in the language it was made in: read while
// the language changes, the box still shows the one before).
QString wireText(const QComboBox* c) {
  const QString t = c->currentText().trimmed();
  return t.isEmpty() || t == suggestedText() || (c->count() > 0 && t == c->itemText(0)) ? QString() : t;
}

bool sameRow(const coretab::Row& a, const coretab::Row& b) {
  if (a.key != b.key || a.caption != b.caption || a.value != b.value || a.unit != b.unit || a.formula != b.formula ||
      a.source != b.source || a.warnings.size() != b.warnings.size())
    return false;
  for (std::size_t i = 0; i < a.warnings.size(); ++i)
    if (a.warnings[i].level != b.warnings[i].level || a.warnings[i].text != b.warnings[i].text) return false;
  return true;
}

// The windings in winding::kRoles order: their saved names and captions.
constexpr const char* kWireKeys[] = {"wirePrimary", "wireSecondary", "wireAuxiliary"};
constexpr const char* kParallelKeys[] = {"parallelPrimary", "parallelSecondary", "parallelAuxiliary"};
// Each winding's texts whole, so that a language whose words do not simply
// join (初级 + 线材) gets a phrase of its own: the row's caption, the box's
// accessible name and tooltip, the wires in parallel's name and problem.
struct RoleTexts {
  const char* caption;
  const char* wire;
  const char* wireTip;
  const char* parallel;
  const char* parallelName;
  const char* parallelProblem;
};
constexpr RoleTexts kRoleTexts[] = {
    {QT_TRANSLATE_NOOP("CoreTabPage", "初级线材"), QT_TRANSLATE_NOOP("CoreTabPage", "初级线材 (primary wire)"),
     QT_TRANSLATE_NOOP("CoreTabPage",
                       "初级绕组的线材；建议：按电流密度和集肤深度选 (suggested: from the current density and the skin "
                       "depth)"),
     QT_TRANSLATE_NOOP("CoreTabPage", "初级并绕根数 (primary wires in parallel)"),
     QT_TRANSLATE_NOOP("CoreTabPage", "初级并绕根数"),
     QT_TRANSLATE_NOOP("CoreTabPage", "初级并绕根数: 须为1到100的整数 (a whole number from 1 to 100)")},
    {QT_TRANSLATE_NOOP("CoreTabPage", "次级线材"), QT_TRANSLATE_NOOP("CoreTabPage", "次级线材 (secondary wire)"),
     QT_TRANSLATE_NOOP("CoreTabPage",
                       "次级绕组的线材；建议：按电流密度和集肤深度选 (suggested: from the current density and the skin "
                       "depth)"),
     QT_TRANSLATE_NOOP("CoreTabPage", "次级并绕根数 (secondary wires in parallel)"),
     QT_TRANSLATE_NOOP("CoreTabPage", "次级并绕根数"),
     QT_TRANSLATE_NOOP("CoreTabPage", "次级并绕根数: 须为1到100的整数 (a whole number from 1 to 100)")},
    {QT_TRANSLATE_NOOP("CoreTabPage", "反馈线材"), QT_TRANSLATE_NOOP("CoreTabPage", "反馈线材 (auxiliary wire)"),
     QT_TRANSLATE_NOOP("CoreTabPage",
                       "反馈绕组的线材；建议：按电流密度和集肤深度选 (suggested: from the current density and the skin "
                       "depth)"),
     QT_TRANSLATE_NOOP("CoreTabPage", "反馈并绕根数 (auxiliary wires in parallel)"),
     QT_TRANSLATE_NOOP("CoreTabPage", "反馈并绕根数"),
     QT_TRANSLATE_NOOP("CoreTabPage", "反馈并绕根数: 须为1到100的整数 (a whole number from 1 to 100)")},
};
QString roleText(const char* text) { return QCoreApplication::translate("CoreTabPage", text); }

// The plot and its note under the table: a smaller wish than the plot's
// own 640 × 480, so that the page fits the window's tab and the splitter
// shares the height between the rows and the plot.
class PlotHolder : public QWidget {
 public:
  using QWidget::QWidget;
  QSize sizeHint() const override { return {320, 300}; }
};

// The sweep's file of the report: 640 × 400 logical pixels, printed at 3/4.
constexpr QSize kPlotFigure(640, 400);

}  // namespace

CoreTabPage::CoreTabPage(const core::DecimalSeparator& separator, QWidget* parent)
    : QWidget(parent), separator_(separator) {
  setObjectName(QStringLiteral("coreTabPage"));
  setAccessibleName(QCoreApplication::translate("CoreTabPage", "磁芯与绕组 (Core and windings)"));
  const auto n = [&](const char* text) { return qs(core::formatNumber(std::atof(text), separator_.current())); };
  pending_ = {{"source", "ssr"},
              {"search", ""},
              {"aeMin", ""},
              {"aeMax", ""},
              {"shape", ""},
              {"material", "N87"},
              {"bobbin", QLatin1String(kDerived)},
              {"customAe", ""},
              {"customLe", ""},
              {"customVe", ""},
              {"customWindowWidth", ""},
              {"customWindowHeight", ""},
              {"customBox", ""},
              {"customColumn", ""},
              {"currentDensity", n("5")},
              {"tripleInsulated", "0"},
              {"margin", n("3")},
              {"bulkCapacitance", ""},
              {"lineFrequency", n("50")},
              {"ambient", n("40")},
              {"insulation", "B"},
              {"primaryTurns", ""},
              {"wirePrimary", ""},
              {"wireSecondary", ""},
              {"wireAuxiliary", ""},
              {"parallelPrimary", "1"},
              {"parallelSecondary", "1"},
              {"parallelAuxiliary", "1"},
              {"judgeDesigner", "0"}};
  initial_ = pending_;
}

CoreTabPage::~CoreTabPage() = default;

void CoreTabPage::restoreInitial() {
  design_.reset();
  restore(initial_);
}

void CoreTabPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ensureBuilt();
  checkChanged();
}

// Another language: the widgets are made again in it, over the same texts,
// the same design read and the same catalogue; the rows are computed again.
void CoreTabPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  setAccessibleName(QCoreApplication::translate("CoreTabPage", "磁芯与绕组 (Core and windings)"));
  if (!built_) return;
  pending_ = texts();
  const std::optional<coretab::DesignerDesign> design = design_;
  delete layout();
  for (QObject* o : children())
    if (o->isWidgetType() || qobject_cast<QButtonGroup*>(o) || qobject_cast<QTimer*>(o)) delete o;
  problems_.clear();
  shown_.clear();  // the new table shows no row yet
  build();
  design_ = design;
  checkChanged();
  recompute();
}

void CoreTabPage::ensureBuilt() {
  if (built_) return;
  built_ = true;
  build();
}

void CoreTabPage::build() {
  if (!catalogue_) {
    catalogue_ = std::make_unique<magnetics::LazyCatalogue>(magnetics::defaultCatalogueFolder());
    if (const magnetics::Catalogue* c = catalogue_->get()) model_ = std::make_unique<coretab::Model>(*c);
  }

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("coreInputsScroll"));
  scroll->setAccessibleName(QCoreApplication::translate("CoreTabPage", "磁芯与绕组的输入 (Core and windings inputs)"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedWidth(300);
  auto* left = new QWidget;
  left->setObjectName(QStringLiteral("coreInputs"));
  auto* col = new QVBoxLayout(left);
  col->setContentsMargins(0, 0, 4, 0);
  scroll->setWidget(left);
  outer->addWidget(scroll);

  // The source.
  auto* source = new QGroupBox(QCoreApplication::translate("CoreTabPage", "设计来源 (Design from)"));
  source->setObjectName(QStringLiteral("sourceGroup"));
  source->setAccessibleName(source->title());
  auto* sl = new QGridLayout(source);
  psr_ = new QRadioButton(QCoreApplication::translate("CoreTabPage", "PSR 验证"));
  psr_->setObjectName(QStringLiteral("sourcePsr"));
  psr_->setAccessibleName(QCoreApplication::translate("CoreTabPage", "从PSR验证读取 (Read from the PSR verification)"));
  ssr_ = new QRadioButton(QCoreApplication::translate("CoreTabPage", "SSR 验证"));
  ssr_->setObjectName(QStringLiteral("sourceSsr"));
  ssr_->setAccessibleName(QCoreApplication::translate("CoreTabPage", "从SSR验证读取 (Read from the SSR verification)"));
  auto* group = new QButtonGroup(this);
  group->addButton(psr_);
  group->addButton(ssr_);
  ssr_->setChecked(true);
  read_ = new QPushButton(QCoreApplication::translate("CoreTabPage", "读取设计 (Read design)"));
  read_->setObjectName(QStringLiteral("readDesign"));
  read_->setAccessibleName(read_->text());
  notice_ = new QLabel;
  notice_->setObjectName(QStringLiteral("sourceNotice"));
  notice_->setAccessibleName(QCoreApplication::translate("CoreTabPage", "设计来源的状态 (State of the design read)"));
  notice_->setWordWrap(true);
  sl->addWidget(psr_, 0, 0);
  sl->addWidget(ssr_, 0, 1);
  sl->addWidget(read_, 1, 0, 1, 2);
  sl->addWidget(notice_, 2, 0, 1, 2);
  col->addWidget(source);

  // The core.
  auto* coreBox = new QGroupBox(QCoreApplication::translate("CoreTabPage", "磁芯 (Core)"));
  coreBox->setObjectName(QStringLiteral("coreGroup"));
  coreBox->setAccessibleName(coreBox->title());
  auto* cf = new QFormLayout(coreBox);
  cf->setContentsMargins(6, 6, 6, 6);
  search_ =
      lineEdit("shapeSearch", QCoreApplication::translate("CoreTabPage", "磁芯搜索 (Core search)"),
               QCoreApplication::translate("CoreTabPage", "名称或别名，如 ETD29、EE25、E 25/13/7 (name or alias)"));
  search_->setPlaceholderText(QStringLiteral("ETD29, EE25 …"));
  search_->setClearButtonEnabled(true);
  // The clear button the toolkit adds: a button a screen reader names.
  if (auto* clear = search_->findChild<QToolButton*>())
    clear->setAccessibleName(QCoreApplication::translate("CoreTabPage", "清除搜索 (Clear the search)"));
  cf->addRow(QCoreApplication::translate("CoreTabPage", "搜索"), search_);
  auto* range = new QHBoxLayout;
  aeMin_ = lineEdit("aeMin", QCoreApplication::translate("CoreTabPage", "Ae 下限 mm² (Ae from)"),
                    QCoreApplication::translate("CoreTabPage", "Ae 下限，mm²，可空 (optional)"));
  aeMax_ = lineEdit("aeMax", QCoreApplication::translate("CoreTabPage", "Ae 上限 mm² (Ae to)"),
                    QCoreApplication::translate("CoreTabPage", "Ae 上限，mm²，可空 (optional)"));
  range->addWidget(aeMin_);
  auto* dash = new QLabel(QStringLiteral("–"));
  dash->setObjectName(QStringLiteral("aeRangeDash"));
  dash->setAccessibleName(QCoreApplication::translate("CoreTabPage", "至 (to)"));
  range->addWidget(dash);
  range->addWidget(aeMax_);
  auto* unit = new QLabel(QStringLiteral("mm²"));
  unit->setObjectName(QStringLiteral("aeRangeUnit"));
  unit->setAccessibleName(unit->text());
  range->addWidget(unit);
  cf->addRow(QCoreApplication::translate("CoreTabPage", "Ae 范围"), range);
  shapes_ = new QListWidget;
  shapes_->setObjectName(QStringLiteral("shapeList"));
  shapes_->setAccessibleName(QCoreApplication::translate("CoreTabPage", "磁芯形状 (Core shapes)"));
  shapes_->setUniformItemSizes(true);
  shapes_->setFixedHeight(112);
  cf->addRow(shapes_);
  material_ = new QComboBox;
  material_->setObjectName(QStringLiteral("material"));
  material_->setAccessibleName(QCoreApplication::translate("CoreTabPage", "材料 (Material)"));
  for (QComboBox* c : {material_}) {
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(8);
  }
  cf->addRow(QCoreApplication::translate("CoreTabPage", "材料"), material_);
  materialInfo_ = new QLabel;
  materialInfo_->setObjectName(QStringLiteral("materialInfo"));
  materialInfo_->setAccessibleName(QCoreApplication::translate("CoreTabPage", "材料特性 (Material figures)"));
  cf->addRow(materialInfo_);
  // The designer tab is judged by the material only when the user says so:
  // picking a material in the list ticks it, and the box takes it back.
  judge_ = new QCheckBox(QCoreApplication::translate("CoreTabPage", "设计页用此Bsat (use this Bsat)"));
  judge_->setObjectName(QStringLiteral("judgeDesigner"));
  judge_->setAccessibleName(QCoreApplication::translate(
      "CoreTabPage", "设计页的磁通警告用此材料的 Bsat (The designer tab's flux warnings use this material's Bsat)"));
  judge_->setToolTip(QCoreApplication::translate(
      "CoreTabPage",
      "勾选时，所读设计页的磁通密度警告用此材料 100 °C 的饱和磁通密度，不用标题的限值\n"
      "(When ticked, the flux warnings of the designer tab read from use this material's saturation at 100 °C "
      "in place of the captions' limits.)"));
  cf->addRow(judge_);
  bobbin_ = new QComboBox;
  bobbin_->setObjectName(QStringLiteral("bobbin"));
  bobbin_->setAccessibleName(QCoreApplication::translate("CoreTabPage", "骨架 (Bobbin)"));
  bobbin_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  bobbin_->setMinimumContentsLength(8);
  cf->addRow(QCoreApplication::translate("CoreTabPage", "骨架"), bobbin_);
  col->addWidget(coreBox);

  auto* customBox = new QGroupBox(QCoreApplication::translate("CoreTabPage", "自定义磁芯 (Custom core)"));
  customBox->setObjectName(QStringLiteral("customGroup"));
  customBox->setAccessibleName(customBox->title());
  auto* cu = new QFormLayout(customBox);
  cu->setContentsMargins(6, 6, 6, 6);
  customAe_ = lineEdit("customAe", QCoreApplication::translate("CoreTabPage", "自定义 Ae mm²"),
                       QCoreApplication::translate("CoreTabPage", "有效截面积 Ae，mm²"));
  customLe_ = lineEdit("customLe", QCoreApplication::translate("CoreTabPage", "自定义 le mm"),
                       QCoreApplication::translate("CoreTabPage", "有效磁路长度 le，mm"));
  customVe_ = lineEdit("customVe", QCoreApplication::translate("CoreTabPage", "自定义 Ve mm³"),
                       QCoreApplication::translate("CoreTabPage", "有效体积 Ve，mm³"));
  customWw_ = lineEdit("customWindowWidth", QCoreApplication::translate("CoreTabPage", "自定义窗口宽 mm"),
                       QCoreApplication::translate("CoreTabPage", "窗口宽（绕组厚度方向），mm"));
  customWh_ = lineEdit("customWindowHeight", QCoreApplication::translate("CoreTabPage", "自定义窗口高 mm"),
                       QCoreApplication::translate("CoreTabPage", "窗口高（绕线宽度方向），mm"));
  customBox_ =
      lineEdit("customBox", QCoreApplication::translate("CoreTabPage", "自定义外形 W×H×D mm"),
               QCoreApplication::translate(
                   "CoreTabPage", "绕好的磁芯外形 宽×高×深，mm，如 30x30x15 (outer size, for the temperature rise)"));
  cu->addRow(QStringLiteral("Ae mm²"), customAe_);
  cu->addRow(QStringLiteral("le mm"), customLe_);
  cu->addRow(QStringLiteral("Ve mm³"), customVe_);
  cu->addRow(QCoreApplication::translate("CoreTabPage", "窗口宽 mm"), customWw_);
  cu->addRow(QCoreApplication::translate("CoreTabPage", "窗口高 mm"), customWh_);
  customColumn_ =
      lineEdit("customColumn", QCoreApplication::translate("CoreTabPage", "自定义中柱直径 mm"),
               QCoreApplication::translate(
                   "CoreTabPage", "圆形中柱的直径，mm；骨架由窗口推出时用 (round centre column; empty: no bobbin)"));
  cu->addRow(QCoreApplication::translate("CoreTabPage", "中柱直径 mm"), customColumn_);
  cu->addRow(QCoreApplication::translate("CoreTabPage", "外形 W×H×D"), customBox_);
  col->addWidget(customBox);

  auto* inputs = new QGroupBox(QCoreApplication::translate("CoreTabPage", "绕组与条件 (Windings and conditions)"));
  inputs->setObjectName(QStringLiteral("inputsGroup"));
  inputs->setAccessibleName(inputs->title());
  auto* in = new QFormLayout(inputs);
  in->setContentsMargins(6, 6, 6, 6);
  density_ = lineEdit("currentDensity", QCoreApplication::translate("CoreTabPage", "电流密度 A/mm² (Current density)"),
                      QCoreApplication::translate("CoreTabPage", "导线的电流密度，A/mm²，一般 4–6"));
  triple_ = new QCheckBox(QCoreApplication::translate("CoreTabPage", "次级三层绝缘线 (triple-insulated)"));
  triple_->setObjectName(QStringLiteral("tripleInsulated"));
  triple_->setAccessibleName(triple_->text());
  margin_ = lineEdit("margin", QCoreApplication::translate("CoreTabPage", "挡墙胶带 mm (Margin tape)"),
                     QCoreApplication::translate("CoreTabPage", "每边挡墙宽度，mm；三层绝缘线时不用"));
  bulk_ = lineEdit("bulkCapacitance", QCoreApplication::translate("CoreTabPage", "母线电容 µF (Bulk capacitance)"),
                   QCoreApplication::translate("CoreTabPage", "母线电容，µF；空：不计算谷底电压"));
  bulk_->setPlaceholderText(QCoreApplication::translate("CoreTabPage", "无 (none)"));
  line_ = lineEdit("lineFrequency", QCoreApplication::translate("CoreTabPage", "电网频率 Hz (Line frequency)"),
                   QCoreApplication::translate("CoreTabPage", "电网频率，Hz"));
  ambient_ = lineEdit("ambient", QCoreApplication::translate("CoreTabPage", "环境温度 °C (Ambient)"),
                      QCoreApplication::translate("CoreTabPage", "环境温度，°C"));
  insulation_ = new QComboBox;
  insulation_->setObjectName(QStringLiteral("insulationClass"));
  insulation_->setAccessibleName(QCoreApplication::translate("CoreTabPage", "绝缘等级 (Insulation class)"));
  // Saved by the class's letter ("B"); shown with its limit, "B (130 °C)".
  for (losses::InsulationClass c : kClasses) {
    const QString name = QString::fromUtf8(losses::className(c));
    insulation_->addItem(name, name.section(QLatin1Char(' '), 0, 0));
  }
  in->addRow(QCoreApplication::translate("CoreTabPage", "电流密度 A/mm²"), density_);
  in->addRow(triple_);
  in->addRow(QCoreApplication::translate("CoreTabPage", "挡墙 mm"), margin_);
  in->addRow(QCoreApplication::translate("CoreTabPage", "母线电容 µF"), bulk_);
  in->addRow(QCoreApplication::translate("CoreTabPage", "电网频率 Hz"), line_);
  in->addRow(QCoreApplication::translate("CoreTabPage", "环境温度 °C"), ambient_);
  in->addRow(QCoreApplication::translate("CoreTabPage", "绝缘等级"), insulation_);
  col->addWidget(inputs);

  auto* wires = new QGroupBox(QCoreApplication::translate("CoreTabPage", "线材与匝数 (Wires and turns)"));
  wires->setObjectName(QStringLiteral("wiresGroup"));
  wires->setAccessibleName(wires->title());
  auto* wf = new QFormLayout(wires);
  wf->setContentsMargins(6, 6, 6, 6);
  turns_ =
      lineEdit("primaryTurns", QCoreApplication::translate("CoreTabPage", "本页初级匝数 (This tab's primary turns)"),
               QCoreApplication::translate(
                   "CoreTabPage",
                   "本页用的初级匝数；空：设计页的匝数。次级和反馈按匝比跟随，气隙按电感跟随 "
                   "(empty: the designer's turns; the others follow the ratio, the gap the inductance)"));
  turns_->setPlaceholderText(QCoreApplication::translate("CoreTabPage", "设计页的 (the designer's)"));
  wf->addRow(QCoreApplication::translate("CoreTabPage", "初级匝数 Np"), turns_);
  for (int i = 0; i < 3; ++i) {
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(kWireKeys[i]));
    combo->setAccessibleName(roleText(kRoleTexts[i].wire));
    combo->setToolTip(roleText(kRoleTexts[i].wireTip));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    // Thousands of wires: typed by name, part of it finds them in a list.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setObjectName(QLatin1String(kWireKeys[i]) + QStringLiteral("Text"));
    combo->lineEdit()->setMaxLength(INT_MAX);
    combo->lineEdit()->setAccessibleName(combo->accessibleName());
    auto* parallel =
        lineEdit(kParallelKeys[i], roleText(kRoleTexts[i].parallel),
                 QCoreApplication::translate("CoreTabPage",
                                             "并绕根数，1–100；选定线材时用 (wires side by side, for a chosen wire)"));
    parallel->setFixedWidth(36);
    auto* rowLayout = new QHBoxLayout;
    rowLayout->addWidget(combo, 1);
    auto* times = new QLabel(QStringLiteral("×"));
    times->setObjectName(QLatin1String(kParallelKeys[i]) + QStringLiteral("Times"));
    times->setAccessibleName(QCoreApplication::translate("CoreTabPage", "并绕 (in parallel)"));
    rowLayout->addWidget(times);
    rowLayout->addWidget(parallel);
    wf->addRow(roleText(kRoleTexts[i].caption), rowLayout);
    wires_[std::size_t(i)] = combo;
    parallels_[std::size_t(i)] = parallel;
  }
  col->addWidget(wires);
  col->addStretch(1);

  auto* right = new QVBoxLayout;
  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("coreStatus"));
  status_->setAccessibleName(QCoreApplication::translate("CoreTabPage", "计算状态 (State of the computation)"));
  status_->setWordWrap(true);
  table_ = new QTableWidget(0, 3);
  table_->setObjectName(QStringLiteral("coreRows"));
  table_->setAccessibleName(QCoreApplication::translate("CoreTabPage", "磁芯与绕组的结果 (Core and windings results)"));
  table_->setHorizontalHeaderLabels({QCoreApplication::translate("CoreTabPage", "项目 (Item)"),
                                     QCoreApplication::translate("CoreTabPage", "值 (Value)"),
                                     QCoreApplication::translate("CoreTabPage", "单位 (Unit)")});
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(20);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setWordWrap(false);
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  writeAe_ = new QPushButton(QCoreApplication::translate("CoreTabPage", "写入Ae (Write Ae)"));
  writeAe_->setObjectName(QStringLiteral("writeAe"));
  writeAe_->setAccessibleName(QCoreApplication::translate(
      "CoreTabPage", "把所选磁芯的Ae写入设计页 (Write the chosen core's Ae into the designer tab)"));
  writeAe_->setToolTip(writeAe_->accessibleName());
  exportMas_ = new QPushButton(QCoreApplication::translate("CoreTabPage", "导出MAS (Export MAS)"));
  exportMas_->setObjectName(QStringLiteral("exportMas"));
  exportMas_->setAccessibleName(
      QCoreApplication::translate("CoreTabPage", "把磁性元件导出为MAS文件 (Export the magnetic as a MAS document)"));
  exportMas_->setToolTip(exportMas_->accessibleName());
  plot_ = new Plot;
  plot_->setObjectName(QStringLiteral("lossPlot"));
  plot_->setMinimumHeight(150);
  plot_->setToolTip(QCoreApplication::translate(
      "CoreTabPage",
      "点击图取该匝数为本页初级匝数；Enter 取光标处 (click, or Enter at the cursor, to take "
      "those turns into this tab)"));
  plotNote_ = new QLabel;
  plotNote_->setObjectName(QStringLiteral("lossPlotNote"));
  plotNote_->setAccessibleName(
      QCoreApplication::translate("CoreTabPage", "损耗与匝数图的说明 (About the loss against turns plot)"));
  plotNote_->setWordWrap(true);
  auto* plotBox = new PlotHolder;
  plotBox->setObjectName(QStringLiteral("lossPlotBox"));
  auto* pl = new QVBoxLayout(plotBox);
  pl->setContentsMargins(0, 0, 0, 0);
  pl->addWidget(plot_, 1);
  pl->addWidget(plotNote_);
  auto* split = new QSplitter(Qt::Vertical);
  split->setObjectName(QStringLiteral("coreSplit"));
  split->setChildrenCollapsible(false);
  split->addWidget(table_);
  split->addWidget(plotBox);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(writeAe_);
  buttons->addWidget(exportMas_);
  right->addWidget(status_);
  right->addWidget(split, 1);
  right->addLayout(buttons);
  outer->addLayout(right, 1);
  sweepTimer_ = new QTimer(this);
  sweepTimer_->setSingleShot(true);
  sweepTimer_->setInterval(0);
  connect(sweepTimer_, &QTimer::timeout, this, &CoreTabPage::runSweep);

  // The lists from the catalogue.
  if (model_) {
    const magnetics::Catalogue& cat = model_->catalogue();
    for (const magnetics::Material& m : cat.materials()) material_->addItem(qs(m.name), qs(m.name));
    QStringList names;
    names.reserve(qsizetype(model_->choosableWires().size()));
    for (const std::string& w : model_->choosableWires()) names << qs(w);
    for (QComboBox* c : wires_) {
      c->addItem(suggestedText(), QString());
      c->addItems(names);
      c->completer()->setFilterMode(Qt::MatchContains);
      c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
      c->completer()->setCompletionMode(QCompleter::PopupCompletion);
    }
  }
  setTexts(pending_);

  const auto changed = [this] {
    if (restoring_) return;
    recompute();
    emit textsChanged();
  };
  connect(search_, &QLineEdit::textChanged, this, [this] {
    fillShapes();
    if (!restoring_) emit textsChanged();
  });
  for (QLineEdit* e : {aeMin_, aeMax_})
    connect(e, &QLineEdit::textChanged, this, [this] {
      fillShapes();
      if (!restoring_) emit textsChanged();
    });
  connect(shapes_, &QListWidget::currentItemChanged, this, [this, changed](QListWidgetItem* item) {
    if (!item || restoring_) return;
    shape_ = item->data(Qt::UserRole).toString();
    fillBobbins();
    changed();
  });
  connect(material_, &QComboBox::currentIndexChanged, this, [this, changed] {
    showMaterial();
    changed();
  });
  connect(material_, &QComboBox::activated, this, [this] { judge_->setChecked(true); });
  connect(judge_, &QCheckBox::toggled, this, [this, changed] {
    emit materialShown();
    changed();
  });
  for (QComboBox* c : {bobbin_, insulation_}) connect(c, &QComboBox::currentIndexChanged, this, changed);
  connect(bobbin_, &QComboBox::currentIndexChanged, this, &CoreTabPage::showWholeBobbin);
  for (QLineEdit* e : {customAe_, customLe_, customVe_, customWw_, customWh_, customBox_, customColumn_, density_,
                       margin_, bulk_, line_, ambient_})
    connect(e, &QLineEdit::textChanged, this, changed);
  connect(triple_, &QCheckBox::toggled, this, changed);
  // A wire counts when picked from the list or when its name has been
  // typed (Enter, or the focus leaving), not at each letter.
  for (std::size_t i = 0; i < wires_.size(); ++i) {
    QComboBox* c = wires_[i];
    connect(c, &QComboBox::currentIndexChanged, this, changed);
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, c, i, changed] {
      if (utf8(wireText(c)) != inputs_.wires[i].name.value_or(std::string())) changed();
    });
  }
  for (QLineEdit* e : parallels_) connect(e, &QLineEdit::textChanged, this, changed);
  connect(turns_, &QLineEdit::textChanged, this, changed);
  connect(plot_, &Plot::picked, this, &CoreTabPage::takeTurns);
  connect(exportMas_, &QPushButton::clicked, this, &CoreTabPage::exportMas);
  connect(group, &QButtonGroup::buttonToggled, this, [this, changed](QAbstractButton*, bool on) {
    if (!on) return;
    design_.reset();
    changed();
  });
  connect(read_, &QPushButton::clicked, this, &CoreTabPage::readDesign);
  connect(writeAe_, &QPushButton::clicked, this, &CoreTabPage::writeAe);
  // Each caption of a form row is named after its field.
  for (QFormLayout* form : {cf, cu, in, wf})
    for (int row = 0; row < form->rowCount(); ++row) {
      QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
      QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
      if (!label || !label->widget() || !field) continue;
      QWidget* named = field->widget()   ? field->widget()
                       : field->layout() ? field->layout()->itemAt(0)->widget()
                                         : nullptr;
      if (!named) continue;
      auto* l = qobject_cast<QLabel*>(label->widget());
      l->setObjectName(named->objectName() + QStringLiteral("Caption"));
      l->setAccessibleName(l->text());
      l->setBuddy(named);
    }
  recompute();
}

void CoreTabPage::setTexts(const QMap<QString, QString>& t) {
  restoring_ = true;
  (t.value("source") == "psr" ? psr_ : ssr_)->setChecked(true);
  search_->setText(t.value("search"));
  aeMin_->setText(t.value("aeMin"));
  aeMax_->setText(t.value("aeMax"));
  customAe_->setText(t.value("customAe"));
  customLe_->setText(t.value("customLe"));
  customVe_->setText(t.value("customVe"));
  customWw_->setText(t.value("customWindowWidth"));
  customWh_->setText(t.value("customWindowHeight"));
  customBox_->setText(t.value("customBox"));
  customColumn_->setText(t.value("customColumn"));
  density_->setText(t.value("currentDensity"));
  triple_->setChecked(t.value("tripleInsulated") == "1");
  judge_->setChecked(t.value("judgeDesigner") == "1");
  margin_->setText(t.value("margin"));
  bulk_->setText(t.value("bulkCapacitance"));
  line_->setText(t.value("lineFrequency"));
  ambient_->setText(t.value("ambient"));
  turns_->setText(t.value("primaryTurns"));
  for (int i = 0; i < 3; ++i) {
    QComboBox* c = wires_[std::size_t(i)];
    const QString name = t.value(QLatin1String(kWireKeys[i]));
    const int at = name.isEmpty() ? 0 : c->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    c->setCurrentIndex(std::max(at, 0));
    // A wire this catalogue lacks stays named, so that it is seen.
    if (at < 0) c->setEditText(name);
    parallels_[std::size_t(i)]->setText(t.value(QLatin1String(kParallelKeys[i])));
  }
  const int cls = insulation_->findData(t.value("insulation"));
  insulation_->setCurrentIndex(cls >= 0 ? cls : insulation_->findData(QStringLiteral("B")));
  int m = material_->findData(t.value("material"));
  if (m < 0 && !t.value("material").isEmpty()) {
    // A material this catalogue lacks stays named, so that it is seen.
    material_->addItem(t.value("material"), t.value("material"));
    m = material_->count() - 1;
  }
  material_->setCurrentIndex(m);
  shape_ = t.value("shape");
  fillShapes();
  fillBobbins();
  const int b = bobbin_->findData(t.value("bobbin"));
  if (b >= 0)
    bobbin_->setCurrentIndex(b);
  else if (!t.value("bobbin").isEmpty()) {
    bobbin_->addItem(t.value("bobbin"), t.value("bobbin"));
    bobbin_->setCurrentIndex(bobbin_->count() - 1);
  }
  showWholeBobbin();
  showMaterial();
  design_.reset();
  restoring_ = false;
}

QMap<QString, QString> CoreTabPage::texts() const {
  if (!built_) return pending_;
  return {{"source", psr_->isChecked() ? "psr" : "ssr"},
          {"search", search_->text()},
          {"aeMin", aeMin_->text()},
          {"aeMax", aeMax_->text()},
          {"shape", shape_},
          {"material", material_->currentData().toString()},
          {"bobbin", bobbin_->currentData().toString()},
          {"customAe", customAe_->text()},
          {"customLe", customLe_->text()},
          {"customVe", customVe_->text()},
          {"customWindowWidth", customWw_->text()},
          {"customWindowHeight", customWh_->text()},
          {"customBox", customBox_->text()},
          {"customColumn", customColumn_->text()},
          {"currentDensity", density_->text()},
          {"tripleInsulated", triple_->isChecked() ? "1" : "0"},
          {"margin", margin_->text()},
          {"bulkCapacitance", bulk_->text()},
          {"lineFrequency", line_->text()},
          {"ambient", ambient_->text()},
          {"insulation", insulation_->currentData().toString()},
          {"primaryTurns", turns_->text()},
          {"wirePrimary", wireText(wires_[0])},
          {"wireSecondary", wireText(wires_[1])},
          {"wireAuxiliary", wireText(wires_[2])},
          {"parallelPrimary", parallels_[0]->text()},
          {"parallelSecondary", parallels_[1]->text()},
          {"parallelAuxiliary", parallels_[2]->text()},
          {"judgeDesigner", judge_->isChecked() ? "1" : "0"}};
}

void CoreTabPage::restore(const QMap<QString, QString>& texts) {
  QMap<QString, QString> t = this->texts();
  for (auto it = texts.begin(); it != texts.end(); ++it) t[it.key()] = it.value();
  pending_ = t;
  if (!built_) {
    // A design whose designer tab is judged by its material needs the
    // material, so the page is built for it, on these texts.
    if (t.value("judgeDesigner") != "1") return;
    ensureBuilt();
  } else {
    setTexts(t);
    recompute();
  }
  emit textsChanged();
}

void CoreTabPage::fillShapes() {
  const QSignalBlocker block(shapes_);
  shapes_->clear();
  auto* custom = new QListWidgetItem(QCoreApplication::translate("CoreTabPage", "自定义 (custom)"), shapes_);
  custom->setData(Qt::UserRole, QLatin1String(kCustom));
  if (shape_ == QLatin1String(kCustom)) shapes_->setCurrentItem(custom);
  if (!model_) return;
  for (QLineEdit* e : {aeMin_, aeMax_}) {
    problems_.remove(e);
    setProblem(e, {});
  }
  const std::optional<double> lo = number(aeMin_, 1e-6, true, QCoreApplication::translate("CoreTabPage", "Ae 下限"));
  const std::optional<double> hi = number(aeMax_, 1e-6, true, QCoreApplication::translate("CoreTabPage", "Ae 上限"));
  if ((!lo && !aeMin_->text().trimmed().isEmpty()) || (!hi && !aeMax_->text().trimmed().isEmpty())) return;
  const magnetics::Catalogue& cat = model_->catalogue();
  const std::string query = utf8(search_->text());
  for (std::size_t i : cat.findShapes(query, lo, hi)) {
    const magnetics::Shape& s = cat.shapes()[i];
    QString text = qs(s.name);
    if (const auto& ae = cat.effectiveAreasM2()[i]) text += QStringLiteral("  (Ae %1 mm²)").arg(*ae * 1e6, 0, 'f', 1);
    auto* item = new QListWidgetItem(text, shapes_);
    item->setData(Qt::UserRole, qs(s.name));
    if (qs(s.name) == shape_) shapes_->setCurrentItem(item);
  }
}

void CoreTabPage::fillBobbins() {
  const QSignalBlocker block(bobbin_);
  const QString was = bobbin_->currentData().toString();
  bobbin_->clear();
  bobbin_->addItem(QCoreApplication::translate("CoreTabPage", "由窗口推出 (from the window)"), QLatin1String(kDerived));
  if (model_ && shape_ != QLatin1String(kCustom)) {
    const magnetics::Catalogue& cat = model_->catalogue();
    if (const magnetics::Shape* s = cat.shape(utf8(shape_)))
      for (const magnetics::Bobbin* b : cat.bobbinsFor(*s)) bobbin_->addItem(qs(b->name), qs(b->name));
  }
  // The same catalogue bobbin where the new shape has it, else the
  // catalogue's first for the shape, else the derived one.
  const int keep = bobbin_->findData(was);
  bobbin_->setCurrentIndex(keep > 0 ? keep : bobbin_->count() > 1 ? 1 : 0);
  showWholeBobbin();
}

void CoreTabPage::showWholeBobbin() {
  const QString tip = bobbin_->currentText();
  if (problems_.contains(bobbin_))
    bobbin_->setProperty("plainTip", tip);  // shown again once the problem goes
  else
    bobbin_->setToolTip(tip);
}

const magnetics::Material* CoreTabPage::chosenMaterial() const {
  return built_ && model_ ? model_->catalogue().material(utf8(material_->currentData().toString())) : nullptr;
}

bool CoreTabPage::judgesDesigner() const { return built_ && judge_->isChecked(); }

void CoreTabPage::showMaterial() {
  const magnetics::Material* m = chosenMaterial();
  emit materialShown();
  if (!m) {
    materialInfo_->setText(QStringLiteral("—"));
    return;
  }
  const auto mT = [](std::optional<double> b) {
    return b ? QStringLiteral("%1 mT").arg(*b * 1e3, 0, 'f', 0) : QStringLiteral("—");
  };
  const std::optional<double> mu = m->initialPermeabilityAt(25);
  materialInfo_->setText(QStringLiteral("Bsat 25 °C %1, 100 °C %2, µi %3")
                             .arg(mT(m->saturationAt(25)), mT(m->saturationAt(100)),
                                  mu ? QString::number(*mu, 'f', 0) : QStringLiteral("—")));
  material_->setToolTip(qs(m->manufacturer) + QLatin1Char(' ') + qs(m->name) + QStringLiteral(": ") +
                        materialInfo_->text());
}

PanelForm* CoreTabPage::designer() const {
  const std::string_view key = coretab::designerKey(chosenDesigner());
  for (PanelForm* f : window()->findChildren<PanelForm*>())
    if (f->model().key == key) return f;
  return nullptr;
}

coretab::Designer CoreTabPage::chosenDesigner() const {
  return psr_ && psr_->isChecked() ? coretab::Designer::psr : coretab::Designer::ssr;
}

void CoreTabPage::readDesign() {
  setProblem(read_, {});
  PanelForm* form = designer();
  if (!form) {
    design_.reset();
    setProblem(read_, QCoreApplication::translate("CoreTabPage", "设计页尚未建立 (the designer tab is not built yet)"));
    recompute();
    return;
  }
  coretab::ReadResult r = coretab::readDesign(chosenDesigner(), *form, separator_.current());
  design_ = r.design;
  if (!r.design) {
    QStringList msgs;
    for (const coretab::Problem& p : r.problems) msgs << qs(p.message);
    setProblem(read_,
               QCoreApplication::translate("CoreTabPage", "请先在设计页按验证的计算 (run the verification first):\n") +
                   msgs.join('\n'));
  }
  recompute();
}

void CoreTabPage::checkChanged() {
  if (!built_) return;
  PanelForm* form = designer();
  if (design_ && form && coretab::changedSince(*design_, *form)) {
    notice_->setText(QCoreApplication::translate(
        "CoreTabPage", "⚠ 设计页已改动，请重新读取 (the designer tab has changed since it was read)"));
  } else if (design_) {
    notice_->setText(QCoreApplication::translate("CoreTabPage", "已读取 (read): Np %1, Ns %2, Lp %3 mH")
                         .arg(design_->primaryTurns)
                         .arg(design_->secondaryTurns)
                         .arg(design_->inductanceH * 1e3));
  } else {
    notice_->setText(QCoreApplication::translate("CoreTabPage", "未读取设计 (no design read)"));
  }
}

void CoreTabPage::writeAe() {
  PanelForm* form = designer();
  if (!form || !result_.geometry) return;
  const double mm2 = result_.geometry->effective.areaM2 * 1e6;
  form->setText("Ae", core::formatNumber(mm2, separator_.current()));
  checkChanged();
}

std::optional<double> CoreTabPage::number(QLineEdit* e, double scale, bool optional, const QString& what) {
  const QString t = e->text().trimmed();
  if (t.isEmpty()) {
    if (!optional)
      setProblem(e, what + QCoreApplication::translate("CoreTabPage", ": 请填写数值 (a number is needed)"));
    return std::nullopt;
  }
  const core::Parsed p = core::parseNumber(utf8(e->text()), separator_.current());
  if (!p || !std::isfinite(p.value)) {
    setProblem(
        e, what + QCoreApplication::translate("CoreTabPage", ": 不是数值 (not a number): \"") + t + QLatin1Char('"'));
    return std::nullopt;
  }
  // A number in the field's unit may lie beyond every double in SI (1e308 A/mm²).
  if (!std::isfinite(p.value * scale)) {
    setProblem(e,
               what + QCoreApplication::translate("CoreTabPage", ": 数值太大 (too large): \"") + t + QLatin1Char('"'));
    return std::nullopt;
  }
  return p.value * scale;
}

void CoreTabPage::setProblem(QWidget* w, const QString& message) {
  if (!w) return;
  if (message.isEmpty()) {
    if (!problems_.contains(w)) return;
    problems_.remove(w);
    w->setStyleSheet({});
    w->setToolTip(w->property("plainTip").toString());
    w->setAccessibleDescription({});
    return;
  }
  if (!problems_.contains(w)) w->setProperty("plainTip", w->toolTip());
  problems_[w] = message;
  w->setStyleSheet(QStringLiteral("#%1 { border: 2px solid rgb(%2,%3,%4); }")
                       .arg(w->objectName())
                       .arg(kCauseFrame.red())
                       .arg(kCauseFrame.green())
                       .arg(kCauseFrame.blue()));
  w->setToolTip(message);
  w->setAccessibleDescription(message);
}

void CoreTabPage::clearProblems() {
  const auto keys = problems_.keys();
  for (QWidget* w : keys)
    if (w != read_ && w != aeMin_ && w != aeMax_) setProblem(w, {});
}

QString CoreTabPage::problemOn(const QString& objectName) const {
  for (auto it = problems_.begin(); it != problems_.end(); ++it)
    if (it.key()->objectName() == objectName) return it.value();
  return {};
}

QWidget* CoreTabPage::widgetFor(const std::string& f) const {
  if (f == "shape") return shapes_;
  if (f == "custom.Ae" || f == "custom.Amin") return customAe_;
  if (f == "custom.le") return customLe_;
  if (f == "custom.Ve") return customVe_;
  if (f == "custom.window width") return customWw_;
  if (f == "custom.window height") return customWh_;
  if (f == "custom.column" || f == "custom.column width" || f == "custom.column depth") return customColumn_;
  if (f.rfind("custom.", 0) == 0) return customBox_;
  if (f == "material") return material_;
  if (f == "bobbin") return bobbin_;
  if (f == "currentDensity") return density_;
  if (f == "margin") return margin_;
  if (f == "bulkCapacitance") return bulk_;
  if (f == "lineFrequency") return line_;
  if (f == "ambient" || f == "hotTemperature") return ambient_;
  for (int i = 0; i < 3; ++i)
    if (f == std::string("wire.") + winding::roleName(winding::kRoles[std::size_t(i)])) return wires_[std::size_t(i)];
  if (f.rfind("wire.", 0) == 0) return density_;
  if (f == "primaryTurns") return turns_;
  if (f == "tapeThickness" || f == "safetyTapeLayers") return margin_;
  return read_;  // a designer panel's field: the design read from it
}

void CoreTabPage::recompute() {
  sweepTimer_->stop();
  clearProblems();
  result_ = {};
  computeRows();
  writeAe_->setEnabled(result_.geometry.has_value());
  exportMas_->setEnabled(result_.geometry && result_.material && result_.design && result_.bobbin);
  fillTable();
  // The sweep and its plot once this keystroke is handled.
  if (result_.sweepPlan && !result_.problem)
    sweepTimer_->start();
  else
    showPlot();
}

void CoreTabPage::computeRows() {
  checkChanged();
  if (!model_) {
    const QString why = QCoreApplication::translate("CoreTabPage", "磁芯库无法读取 (the catalogue cannot be read): ") +
                        qs(catalogue_->error());
    setProblem(shapes_, why);
    status_->setText(why);
    return;
  }
  coretab::TabInputs in;
  bool ok = true;
  const auto need = [&](QLineEdit* e, double scale, const QString& what) {
    std::optional<double> v = number(e, scale, false, what);
    ok = ok && v.has_value();
    return v.value_or(0);
  };
  in.currentDensityAPerM2 = need(density_, 1e6, QCoreApplication::translate("CoreTabPage", "电流密度"));
  in.tripleInsulatedSecondary = triple_->isChecked();
  in.marginM = need(margin_, 1e-3, QCoreApplication::translate("CoreTabPage", "挡墙"));
  if (!bulk_->text().trimmed().isEmpty()) {
    in.bulkCapacitanceF = number(bulk_, 1e-6, true, QCoreApplication::translate("CoreTabPage", "母线电容"));
    ok = ok && in.bulkCapacitanceF.has_value();
  }
  in.lineFrequencyHz = need(line_, 1, QCoreApplication::translate("CoreTabPage", "电网频率"));
  in.ambientC = need(ambient_, 1, QCoreApplication::translate("CoreTabPage", "环境温度"));
  in.insulation = kClasses[std::max(0, insulation_->currentIndex())];
  in.material = utf8(material_->currentData().toString());
  const QString bobbin = bobbin_->currentData().toString();
  if (bobbin == QLatin1String(kDerived))
    in.deriveBobbin = true;
  else if (!bobbin.isEmpty())
    in.bobbin = utf8(bobbin);
  if (!turns_->text().trimmed().isEmpty()) {
    in.primaryTurns = number(turns_, 1, true, QCoreApplication::translate("CoreTabPage", "初级匝数"));
    ok = ok && in.primaryTurns.has_value();
  }
  for (int i = 0; i < 3; ++i) {
    coretab::WireSelection& w = in.wires[std::size_t(i)];
    const QString name = wireText(wires_[std::size_t(i)]);
    if (!name.isEmpty()) w.name = utf8(name);
    QLineEdit* e = parallels_[std::size_t(i)];
    const std::optional<double> n = number(e, 1, false, roleText(kRoleTexts[i].parallelName));
    if (!n) {
      ok = false;
    } else if (!(*n >= 1 && *n <= 100 && *n == std::floor(*n))) {
      ok = false;
      setProblem(e, roleText(kRoleTexts[i].parallelProblem));
    } else {
      w.parallel = int(*n);
    }
  }
  in.sweep = false;
  if (shape_ == QLatin1String(kCustom)) {
    coretab::CustomCoreInput c;
    c.core.areaM2 = need(customAe_, 1e-6, QStringLiteral("Ae"));
    c.core.lengthM = need(customLe_, 1e-3, QStringLiteral("le"));
    c.core.volumeM3 = need(customVe_, 1e-9, QStringLiteral("Ve"));
    c.core.windowWidthM = need(customWw_, 1e-3, QCoreApplication::translate("CoreTabPage", "窗口宽"));
    c.core.windowHeightM = need(customWh_, 1e-3, QCoreApplication::translate("CoreTabPage", "窗口高"));
    if (!customColumn_->text().trimmed().isEmpty()) {
      magnetics::Column column;
      column.widthM = need(customColumn_, 1e-3, QCoreApplication::translate("CoreTabPage", "中柱直径"));
      column.depthM = column.widthM;
      c.core.column = column;
    }
    const QStringList parts = customBox_->text().split(QRegularExpression(QStringLiteral("[x×X*]")));
    if (parts.size() == 3) {
      double* dims[] = {&c.box.widthM, &c.box.heightM, &c.box.depthM};
      for (int i = 0; i < 3; ++i) {
        const core::Parsed p = core::parseNumber(utf8(parts[i].trimmed()), separator_.current());
        if (!p) {
          ok = false;
          setProblem(customBox_, QCoreApplication::translate("CoreTabPage", "外形: 不是数值 (not a number): \"") +
                                     parts[i].trimmed() + '"');
        }
        *dims[i] = p.value * 1e-3;
      }
    } else if (!customBox_->text().trimmed().isEmpty()) {
      ok = false;
      setProblem(customBox_,
                 QCoreApplication::translate("CoreTabPage", "外形: 写成 宽x高x深，mm (write it as WxHxD in mm)"));
    }
    in.custom = c;
  } else {
    in.shape = utf8(shape_);
  }
  if (!ok) {
    status_->setText(
        QCoreApplication::translate("CoreTabPage", "输入有误，见红框处 (an input is wrong: see the red frame)"));
    return;
  }
  if (shape_.isEmpty()) {
    status_->setText(QCoreApplication::translate("CoreTabPage", "请选择磁芯 (choose a core)"));
    return;
  }
  if (!design_) {
    status_->setText(QCoreApplication::translate("CoreTabPage", "请读取设计 (read the design first)"));
    return;
  }
  inputs_ = in;
  result_ = model_->compute(*design_, in);
  if (result_.problem) {
    setProblem(widgetFor(result_.problem->field), qs(result_.problem->message));
    status_->setText(withShortWords(QStringLiteral("⛔ ") + qs(result_.problem->message)));
  } else {
    status_->setText(QStringLiteral("%1, %2").arg(qs(result_.shapeName), qs(in.material)));
  }
}

void CoreTabPage::runSweep() {
  coretab::Model::addSweep(result_);
  if (result_.problem) {
    setProblem(widgetFor(result_.problem->field), qs(result_.problem->message));
    status_->setText(withShortWords(QStringLiteral("⛔ ") + qs(result_.problem->message)));
  }
  fillTable();
  showPlot();
}

void CoreTabPage::flushSweep() {
  if (!sweepTimer_ || !sweepTimer_->isActive()) return;
  sweepTimer_->stop();
  runSweep();
}

// Only the rows that differ from those shown are written again: a keystroke
// in one input changes a few figures, and a row's tooltip is long.
void CoreTabPage::fillTable() {
  const std::vector<coretab::Row>& rows = result_.rows;
  if (table_->rowCount() != int(rows.size())) table_->setRowCount(int(rows.size()));
  if (shown_.size() > rows.size()) shown_.resize(rows.size());
  const QIcon warnIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  const QIcon noteIcon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
  for (int i = 0; i < int(rows.size()); ++i) {
    const coretab::Row& r = rows[std::size_t(i)];
    if (std::size_t(i) < shown_.size() && sameRow(shown_[std::size_t(i)], r)) continue;
    // The caption first: the column shows a long one cut short.
    const QString tip = qs(r.caption) + QLatin1Char('\n') + describe(r);
    bool warned = false, noted = false;
    for (const coretab::RowWarning& w : r.warnings) (w.level == coretab::Level::warning ? warned : noted) = true;
    const QString cells[] = {qs(r.caption), qs(r.value), qs(r.unit)};
    for (int c = 0; c < 3; ++c) {
      QTableWidgetItem* item = table_->item(i, c);
      if (!item) {
        item = new QTableWidgetItem;
        table_->setItem(i, c, item);
      }
      item->setText(cells[c]);
      item->setToolTip(tip);
      item->setData(Qt::AccessibleDescriptionRole, tip);
      item->setData(Qt::UserRole, qs(r.key));
      item->setBackground(warned ? QBrush(QColor(255, 226, 190)) : noted ? QBrush(QColor(220, 232, 255)) : QBrush());
    }
    table_->item(i, 0)->setIcon(warned ? warnIcon : noted ? noteIcon : QIcon());
    if (std::size_t(i) < shown_.size())
      shown_[std::size_t(i)] = r;
    else
      shown_.push_back(r);
  }
}

// The plot shows the turns around the least loss, where the total stays
// within kPlotLossSpan times the least: the ends of a sweep of 200 run to
// many times the loss (and the flux to many times Bsat), which would flatten
// the part the choice is made in. The note says what is left out.
constexpr double kPlotLossSpan = 4;

void CoreTabPage::showPlot() {
  PlotData data;
  if (!result_.sweep || result_.sweep->points.empty() || result_.sweep->lowestIndex < 0) {
    plot_->setPlotData(data);
    plotNote_->setText(
        result_.sweepPlan
            ? QString()
            : QCoreApplication::translate("CoreTabPage", "损耗与匝数图在损耗算出后显示 (the plot follows the losses)"));
    plot_->setAccessibleName(QCoreApplication::translate("CoreTabPage", "损耗与初级匝数 (Loss against primary turns)"));
    return;
  }
  const losses::SweepResult& sw = *result_.sweep;
  const std::vector<losses::SweepPoint>& pts = sw.points;
  const double least = pts[std::size_t(sw.lowestIndex)].totalW;
  const auto within = [&](std::size_t i) { return pts[i].ok && pts[i].totalW <= kPlotLossSpan * least; };
  std::size_t from = std::size_t(sw.lowestIndex), to = from;
  while (from > 0 && within(from - 1)) --from;
  while (to + 1 < pts.size() && within(to + 1)) ++to;
  const double bsatMT = result_.sweepPlan->saturationFluxT * 1e3;
  data.title = QCoreApplication::translate("CoreTabPage", "损耗与初级匝数 (loss against primary turns), %1 %2")
                   .arg(qs(result_.shapeName), result_.material ? qs(result_.material->name) : QString());
  data.xQuantity = QStringLiteral("primary turns");
  data.xUnit = QString();
  PlotSeries total{QStringLiteral("total loss"), {}, false};
  PlotSeries core{QStringLiteral("core loss"), {}, false};
  PlotSeries copper{QStringLiteral("copper loss"), {}, false};
  PlotSeries flux{QStringLiteral("B at the current limit"), {}, false};
  for (std::size_t i = from; i <= to; ++i) {
    const losses::SweepPoint& p = pts[i];
    flux.points.push_back({double(p.primaryTurns), p.limitFluxT * 1e3});
    total.points.push_back({double(p.primaryTurns), p.totalW});
    core.points.push_back({double(p.primaryTurns), p.coreW});
    copper.points.push_back({double(p.primaryTurns), p.copperW});
  }
  const double x0 = pts[from].primaryTurns, x1 = pts[to].primaryTurns;
  PlotSeries sat{
      QStringLiteral("Bsat at %1 °C").arg(result_.sweepPlan->hotC, 0, 'f', 0), {{x0, bsatMT}, {x1, bsatMT}}, false};
  data.lanes.push_back({QStringLiteral("loss"), QStringLiteral("W"), {total, core, copper}});
  data.lanes.push_back({QStringLiteral("flux density"), QStringLiteral("mT"), {flux, sat}});
  // Marks at one x share one label.
  const auto mark = [&](const QString& label, double x, bool onSeries) {
    if (x < x0 || x > x1) return;
    for (PlotMark& m : data.marks)
      if (m.x == x) {
        m.label += QStringLiteral(", ") + label;
        m.pointsOnSeries = m.pointsOnSeries || onSeries;
        return;
      }
    data.marks.push_back({label, x, onSeries});
  };
  QStringList note;
  mark(QStringLiteral("design"), result_.primaryTurns, true);
  const losses::SweepPoint& low = pts[std::size_t(sw.lowestIndex)];
  mark(QStringLiteral("least loss"), low.primaryTurns, false);
  note << QCoreApplication::translate("CoreTabPage", "最低损耗 (least loss) Np = %1: %2 W%3")
              .arg(low.primaryTurns)
              .arg(plotNumber(low.totalW))
              .arg(low.saturates ? QCoreApplication::translate("CoreTabPage", "，但饱和 (but it saturates)")
                   : !low.gapPossible
                       ? QCoreApplication::translate("CoreTabPage", "，但需负气隙 (but it needs a negative gap)")
                       : QString());
  if (sw.lowestAllowedIndex >= 0 && sw.lowestAllowedIndex != sw.lowestIndex) {
    const losses::SweepPoint& p = pts[std::size_t(sw.lowestAllowedIndex)];
    mark(QStringLiteral("least allowed"), p.primaryTurns, false);
    note << QCoreApplication::translate("CoreTabPage", "不饱和时最低 (least without saturating) Np = %1: %2 W")
                .arg(p.primaryTurns)
                .arg(plotNumber(p.totalW));
  }
  if (result_.minimumTurnsForSaturation && *result_.minimumTurnsForSaturation > pts.front().primaryTurns) {
    mark(QStringLiteral("saturation"), *result_.minimumTurnsForSaturation, false);
    note << QCoreApplication::translate("CoreTabPage",
                                        "少于 %1 匝在限流点饱和 (fewer turns saturate at the current limit)")
                .arg(*result_.minimumTurnsForSaturation);
  }
  if (from > 0 || to + 1 < pts.size())
    note << QCoreApplication::translate(
                "CoreTabPage",
                "图示 Np %1–%2，损耗在最低的 %3 倍内；扫描 %4–%5 (shown where the loss is within %3 × the "
                "least; swept %4–%5)")
                .arg(x0)
                .arg(x1)
                .arg(kPlotLossSpan)
                .arg(pts.front().primaryTurns)
                .arg(pts.back().primaryTurns);
  note << QCoreApplication::translate("CoreTabPage",
                                      "点击图取该匝数为本页初级匝数 (click to take those turns into this tab)");
  plot_->setPlotData(data);
  plot_->setAccessibleName(data.title);
  // The least loss and where saturation begins on the page; all of it in
  // the tooltip.
  plotNote_->setText(QStringList(note.mid(0, 2)).join(QCoreApplication::translate("CoreTabPage", "；")));
  plotNote_->setToolTip(note.join(QLatin1Char('\n')));
  plotNote_->setAccessibleDescription(plotNote_->toolTip());
}

void CoreTabPage::takeTurns(double x) {
  if (!result_.sweep || result_.sweep->points.empty()) return;
  const int first = result_.sweep->points.front().primaryTurns, last = result_.sweep->points.back().primaryTurns;
  const int n = std::clamp(int(std::lround(x)), first, last);
  turns_->setText(QString::number(n));
}

void CoreTabPage::exportMas() {
  setProblem(exportMas_, {});
  QFileDialog dialog(this, QCoreApplication::translate("CoreTabPage", "导出MAS (Export MAS)"), QDir::homePath(),
                     QStringLiteral("MAS (*.json)"));
  dialog.setObjectName(QStringLiteral("masExportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("json"));
  dialog.selectFile(
      QString(qs(result_.shapeName)).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_")) +
      QStringLiteral(".json"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString why = exportMasTo(dialog.selectedFiles().front());
  if (!why.isEmpty()) {
    setProblem(exportMas_, why);
    status_->setText(withShortWords(QStringLiteral("⛔ ") + why));
  } else {
    status_->setText(QCoreApplication::translate("CoreTabPage", "已导出 (exported): ") +
                     QDir::toNativeSeparators(dialog.selectedFiles().front()));
  }
}

QString CoreTabPage::exportMasTo(const QString& path) {
  if (!design_) return QCoreApplication::translate("CoreTabPage", "请先读取设计 (read the design first)");
  const coretab::MasDocument doc = coretab::writeMas(*design_, inputs_, result_);
  if (!doc.json)
    return doc.problem ? qs(doc.problem->message)
                       : QCoreApplication::translate("CoreTabPage", "没有可导出的 (nothing to export)");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(doc.json->data(), qint64(doc.json->size())) != qint64(doc.json->size()) || !file.commit())
    return QCoreApplication::translate("CoreTabPage", "无法写入 (cannot write) %1: %2")
        .arg(QDir::toNativeSeparators(path), file.errorString());
  return {};
}

QString CoreTabPage::reportSection(const QString& title) {
  ensureBuilt();
  flushSweep();
  QString out = QStringLiteral("<h2>%1</h2>\n").arg(html(title));
  if (!result_.problem && result_.rows.empty()) return out + QStringLiteral("<p>%1</p>\n").arg(html(status_->text()));
  if (result_.problem) out += QStringLiteral("<p><b>%1</b></p>\n").arg(html(qs(result_.problem->message)));
  out += tableHtml();
  // The sweep as a vector figure (its SVG), as the waveforms tab gives its plots.
  if (result_.sweep && !plot_->plotData().lanes.isEmpty()) {
    out += QStringLiteral("<p><img src=\"data:image/svg+xml;base64,%1\" width=\"%2\" height=\"%3\"/></p>\n")
               .arg(QString::fromLatin1(plot_->toSvg(kPlotFigure).toBase64()))
               .arg(kPlotFigure.width() * 3 / 4)
               .arg(kPlotFigure.height() * 3 / 4);
    out += QStringLiteral("<p>%1</p>\n").arg(html(plotNote_->text()));
  }
  out += QStringLiteral("<p>%1</p>\n").arg(html(qs(magnetics::kCatalogueCredit)));
  return out;
}

namespace {

// The columns of the copied table.
QStringList tableHeads() {
  return {QCoreApplication::translate("CoreTabPage", "项目"), QCoreApplication::translate("CoreTabPage", "值"),
          QCoreApplication::translate("CoreTabPage", "单位"), QCoreApplication::translate("CoreTabPage", "公式"),
          QCoreApplication::translate("CoreTabPage", "来源"), QCoreApplication::translate("CoreTabPage", "警告")};
}

}  // namespace

QString CoreTabPage::tableText() {
  ensureBuilt();
  flushSweep();
  QStringList lines{tableHeads().join(QLatin1Char('\t'))};
  for (const coretab::Row& r : result_.rows) {
    QStringList ws;
    for (const coretab::RowWarning& w : r.warnings) ws << levelText(w.level) + QStringLiteral(": ") + qs(w.text);
    QStringList cells{qs(r.caption), qs(r.value),  qs(r.unit),
                      qs(r.formula), qs(r.source), ws.join(QStringLiteral("; "))};
    for (QString& c : cells)
      c.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString CoreTabPage::tableHtml() {
  ensureBuilt();
  flushSweep();
  QString out = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<thead><tr>");
  for (const QString& head : tableHeads()) out += QStringLiteral("<th>") + html(head) + QStringLiteral("</th>");
  out += QStringLiteral("</tr></thead>\n");
  for (const coretab::Row& r : result_.rows) {
    QStringList ws;
    for (const coretab::RowWarning& w : r.warnings) ws << html(levelText(w.level) + QStringLiteral(": ") + qs(w.text));
    out += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>\n")
               .arg(html(qs(r.caption)), html(qs(r.value)), html(qs(r.unit)), html(qs(r.formula)), html(qs(r.source)),
                    ws.join(QStringLiteral("<br>")));
  }
  return out + QStringLiteral("</table>\n");
}

void CoreTabContent::onChange(QObject* context, const std::function<void()>& changed) {
  QObject::connect(page_, &CoreTabPage::textsChanged, context, changed);
}

void CoreTabContent::copyTable() const {
  auto* data = new QMimeData;
  data->setText(page_->tableText());
  data->setHtml(page_->tableHtml());
  QApplication::clipboard()->setMimeData(data);
}

}  // namespace ui
