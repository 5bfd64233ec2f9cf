// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tformmain.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/application.h"
#include "app/coretabpage.h"
#include "app/filemenu.h"
#include "app/tabpages.h"
#include "document/designfile.h"
#include "document/panelcontent.h"
#include "magnetics/catalogue.h"
#include "tabs/registry.h"
#include "ui/accessiblerole.h"
#include "ui/buttonkeys.h"
#include "ui/looks.h"
#include "ui/panelform.h"

namespace {

constexpr int kClientWidth = 772;
constexpr int kClientHeight = 749;
constexpr int kMaxTotalHeight = 900;  // frame and title bar included
// How often a window put elsewhere than asked is put again after one fit.
constexpr int kMaxReplacements = 3;
// How often, and how long after it is first shown, the window looks at the
// window manager's frame again.
constexpr int kFrameWatchMs = 100;
constexpr int kFrameWatchForMs = 3000;

// What a page without a layout of its own shows: its children, a label
// only as far as its text reaches (a header's room is wider than its text).
QSize extentOf(const QWidget* page) {
  QRect spans;
  for (const QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow() || w->isHidden()) continue;
    QRect r = w->geometry();
    if (qobject_cast<const QLabel*>(w)) r.setWidth(std::min(r.width(), w->sizeHint().width()));
    spans |= r;
  }
  return {std::max(0, spans.right() + 1), std::max(0, spans.bottom() + 1)};
}

// A page fills its tab and keeps its controls where its table puts them.
// Where the tab is smaller than what the page shows (a small screen, a
// large scaling), the page scrolls inside the tab; where it fits, no
// scroll bar shows.
void dock(QWidget* page, QWidget* sheet) {
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* view = new QScrollArea(sheet);
  view->setObjectName(sheet->objectName() + QStringLiteral("View"));
  view->setFrameShape(QFrame::NoFrame);
  view->setFocusPolicy(Qt::NoFocus);  // Tab goes from control to control, and scrolls to each
  view->setWidgetResizable(true);
  ui::setButtonFaceBackground(view->viewport());
  if (!page->layout()) page->setMinimumSize(extentOf(page));
  view->setGeometry(sheet->rect());  // laid out for its room from the start
  view->setWidget(page);
  layout->addWidget(view);
  view->show();  // at once, also into a tab shown already
}

// The corner's file button, drawn as a button that opens a menu (with its
// arrow); the window shows the menu, which it builds at the first use.
class MenuButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void initStyleOption(QStyleOptionToolButton* option) const override {
    QToolButton::initStyleOption(option);
    option->features |= QStyleOptionToolButton::HasMenu;
  }
};

}  // namespace

TformMain::TformMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  // A window to an accessibility client, with its title as its name.
  ui::announceInRole<TformMain, QAccessible::Window>();
  // The separator is read before any panel exists.
  readRegionalSeparator();
  ui::prepareHeaderFont();
  setObjectName(QStringLiteral("formMain"));
  setWindowTitle(caption());
  setFont(ui::windowFont());
  ui::setButtonFaceBackground(this);
  resize(kClientWidth, kClientHeight);
  setMaximumHeight(kMaxTotalHeight);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setDocumentMode(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PageControl1);
  for (const tabs::Tab& tab : tabs::all()) {
    Page& page = pages_.emplace_back();
    page.sheet = new QWidget;
    page.sheet->setObjectName(QStringLiteral("TabSheet%1").arg(pages_.size()));
    PageControl1->addTab(page.sheet, ui::translatedText("tabs", tab.caption));
  }
  PageControl1->setCurrentIndex(0);

  // The file menu's button sits in the free right end of the tab bar; the
  // tab bar keeps its height and the tabs their places. The menu itself is
  // built at the first click.
  // Alt+F (the underlined F) and F10 open it from the keyboard, and so
  // do Space and Enter once it has the focus.
  fileButton_ = new MenuButton;
  fileButton_->setObjectName(QStringLiteral("fileMenuButton"));
  retranslateButton();
  fileButton_->setFocusPolicy(Qt::TabFocus);
  ui::pressOnEnter(fileButton_);
  connect(fileButton_, &QToolButton::clicked, this, &TformMain::showFileMenu);
  PageControl1->setCornerWidget(fileButton_, Qt::TopRightCorner);
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  f10->setObjectName(QStringLiteral("fileMenuKey"));
  connect(f10, &QShortcut::activated, this, &TformMain::showFileMenu);
}

TformMain::~TformMain() = default;

QString TformMain::caption() { return design::shownTitle(); }

void TformMain::retranslateButton() {
  fileButton_->setText(tr("文件(&F)"));
  fileButton_->setToolTip(tr("打开、保存、导出PDF、打印 (Open, save, export PDF, print)  Alt+F, F10"));
  fileButton_->setAccessibleName(tr("文件菜单 (File menu)"));
}

// The panels re-label themselves (ui::PanelForm); the window its own texts,
// the file menu's and those of the pages that draw their own widgets.
void TformMain::retranslate() {
  setWindowTitle(caption());
  for (std::size_t i = 0; i < pages_.size(); ++i)
    PageControl1->setTabText(int(i), ui::translatedText("tabs", tabs::all()[i].caption));
  retranslateButton();
  if (fileMenu_) fileMenu_->retranslate();
}

void TformMain::readRegionalSeparator() {
  const QString symbol = QLocale().decimalPoint();
  const QByteArray utf8 = symbol.toUtf8();
  separator_.refresh(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void TformMain::centreOnScreen() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect area = s->availableGeometry();
  const QSize frame = frameGeometry().size().expandedTo(size());
  // A window's position is that of its frame.
  placed_ = QPoint(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
  seenPlaced_ = false;
  move(placed_);
}

// The window manager draws its frame only after the window is mapped, and
// may change it later (another theme); the screen's free area changes with
// the desktop's panels, another resolution or scaling, or another screen.
// The size limits, which count frame and title bar, follow every change,
// and so does the centring until the user moves the window.
//
// Under X a move is answered later, and not always as asked: a move made
// while the window manager is still framing the window (its frame margins
// just changed) can put the window's own top-left corner where the frame's
// was meant to go, the title bar above the screen (20 pixels at 150 and
// 200 %), while the toolkit believes it placed. So the resize and move of a
// fit, which report back here at once, are not judged; the first position
// the window system reports after a fit is its answer: where that is not
// where the window was put, it is put there again (a few times at most, for
// a window manager that insists). Only a move after the window was seen
// where it was put is the user's.
//
// While the window manager frames the window, the margins read can be
// nonsense (negative, from the window's place under the root window): they
// are passed over. The frame's arrival often moves nothing that a widget
// hears of, so for the first seconds after the window is shown the frame
// is looked at again every tenth of a second.
void TformMain::fitFrame() {
  QWindow* w = windowHandle();
  if (!w || !isVisible() || fitting_) return;
  const QMargins m = w->frameMargins();
  if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return;
  const QRect area = screen() ? screen()->availableGeometry() : QRect();
  if (frame_ && *frame_ == m && area_ == area) {
    // At a scaling such as 150 % a position comes back rounded by a pixel.
    if ((pos() - placed_).manhattanLength() <= 2) {
      seenPlaced_ = true;
    } else if (seenPlaced_) {
      movedByUser_ = true;
    } else if (!movedByUser_ && replacements_ < kMaxReplacements) {
      ++replacements_;
      fitting_ = true;
      centreOnScreen();
      fitting_ = false;
    }
    return;
  }
  frame_ = m;
  area_ = area;
  replacements_ = 0;
  fitting_ = true;
  fitToScreen(m, area);
  if (!movedByUser_) centreOnScreen();
  fitting_ = false;
}

// The window never outgrows the screen's free area, nor 900 pixels in
// height; the pages scroll where it is smaller than they are. Made shorter
// than it opens, it opens wider by a scroll bar where the screen has room,
// so that only the vertical one shows.
void TformMain::fitToScreen(const QMargins& frame, const QRect& area) {
  int height = kMaxTotalHeight;
  int width = QWIDGETSIZE_MAX;
  if (area.isValid()) {
    height = std::min(height, area.height());
    width = area.width() - frame.left() - frame.right();
  }
  height -= frame.top() + frame.bottom();
  // The frame's margins come rounded to whole pixels of the scaled
  // coordinates: at a scaling such as 150 % one more keeps the frame inside.
  if (const qreal dpr = devicePixelRatioF(); dpr != std::floor(dpr)) {
    height -= 1;
    width -= 1;
  }
  width = std::max(width, minimumWidth());
  height = std::max(height, minimumHeight());
  if (!widened_ && height < kClientHeight) {
    widened_ = true;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (this->width() == kClientWidth) resize(std::min(width, kClientWidth + bar), std::min(height, this->height()));
  }
  setMaximumSize(width, height);
}

void TformMain::watchScreen(QScreen* s) {
  disconnect(screenWatch_);
  if (s) screenWatch_ = connect(s, &QScreen::availableGeometryChanged, this, [this] { fitFrame(); });
}

bool TformMain::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowStateChange:
    case QEvent::ScreenChangeInternal:
      fitFrame();
      break;
    default:
      break;
  }
  return handled;
}

void TformMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (QWindow* w = windowHandle(); w && !watching_) {
    watching_ = true;
    watchScreen(w->screen());
    connect(w, &QWindow::screenChanged, this, &TformMain::watchScreen);
    auto* frameWatch = new QTimer(this);
    frameWatch->setInterval(kFrameWatchMs);
    connect(frameWatch, &QTimer::timeout, this, [this, frameWatch, ticks = 0]() mutable {
      fitFrame();
      if (++ticks * kFrameWatchMs >= kFrameWatchForMs) frameWatch->deleteLater();
    });
    frameWatch->start();
  }
  if (panelBuilds_ == 0) FormShow();
}

void TformMain::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // The icon is decoded and handed to the window system once the window
  // stands on the screen, not on the way there.
  if (!painted_) {
    painted_ = true;
    QTimer::singleShot(0, this, [this] {
      buildHiddenPanels();
      ui::setApplicationIcon();
      fileMenu();  // its shortcuts
    });
  }
}

void TformMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) readRegionalSeparator();
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// Builds the pages, once: create each, place it into its tab, make it fill
// the tab, show it. Only the first tab is seen at first, so its page is
// built before the window is mapped, and the others, in tab order, right
// after the first paint, or as soon as one of their tabs is chosen if that
// comes first: no tab is ever seen unbuilt.
void TformMain::FormShow() {
  if (panelBuilds_ > 0) return;
  ++panelBuilds_;
  buildPage(0);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (index > 0) buildHiddenPanels();
  });
}

void TformMain::buildPage(std::size_t tab) {
  Page& page = pages_.at(tab);
  if (page.widget) return;
  ui::TabPage made = ui::makePage(tabs::all().at(tab), separator_);
  page.widget = made.widget;
  page.content = std::move(made.content);
  // A hidden tab's sheet takes the size of the one shown, so that its page
  // is laid out for the room it will have.
  if (QWidget* shown = PageControl1->currentWidget(); shown && shown != page.sheet) page.sheet->resize(shown->size());
  dock(page.widget, page.sheet);
  // Enter and Return press a focused button, as Space does.
  for (QPushButton* b : page.widget->findChildren<QPushButton*>()) ui::pressOnEnter(b);
  for (QToolButton* b : page.widget->findChildren<QToolButton*>()) ui::pressOnEnter(b);
  page.widget->show();
  if (auto* core = qobject_cast<ui::CoreTabPage*>(page.widget)) {
    connect(core, &ui::CoreTabPage::materialShown, this, &TformMain::applyMaterialLimits);
    connect(core, &ui::CoreTabPage::textsChanged, this, &TformMain::applyMaterialLimits);  // the source chosen
  }
  applyMaterialLimits();
}

void TformMain::applyMaterialLimits() {
  const ui::CoreTabPage* core = nullptr;
  for (const Page& page : pages_)
    if (auto* c = qobject_cast<const ui::CoreTabPage*>(page.widget)) core = c;
  const magnetics::Material* material = core && core->judgesDesigner() ? core->chosenMaterial() : nullptr;
  // 0 where the material gives no saturation when hot.
  const double hotGs = material ? material->saturationAt(ui::kDesignerHotC).value_or(0) * 1e4 : 0;
  const std::string source = core ? core->texts().value(QStringLiteral("source")).toStdString() : std::string();
  for (const Page& page : pages_) {
    auto* form = qobject_cast<ui::PanelForm*>(page.widget);
    if (!form) continue;
    const std::string key(form->model().key);
    std::optional<std::pair<double, std::string>> limit;
    if (hotGs > 0 && key == source)
      limit.emplace(hotGs,
                    material->manufacturer.empty() ? material->name : material->manufacturer + " " + material->name);
    const auto was = materialLimits_.find(key);
    if (limit ? (was != materialLimits_.end() && was->second == *limit) : was == materialLimits_.end()) continue;
    std::optional<core::Checks> checks =
        limit ? ui::checksWithSaturation(key, limit->first, limit->second) : std::nullopt;
    if (limit && !checks) continue;  // a panel without flux limits
    form->judgeBy(std::move(checks));
    if (limit)
      materialLimits_[key] = *limit;
    else
      materialLimits_.erase(key);
  }
}

void TformMain::buildHiddenPanels() {
  if (panelBuilds_ == 0) return;
  for (std::size_t i = 1; i < pages_.size(); ++i) buildPage(i);
}

bool TformMain::panelsBuilt() const {
  for (const Page& page : pages_)
    if (!page.widget) return false;
  return true;
}

std::vector<ui::TabContent*> TformMain::tabContents() {
  FormShow();
  buildHiddenPanels();
  std::vector<ui::TabContent*> contents;
  for (const Page& page : pages_) contents.push_back(page.content.get());
  return contents;
}

std::vector<ui::PanelForm*> TformMain::panels() {
  std::vector<ui::PanelForm*> forms;
  for (ui::TabContent* c : tabContents())
    if (auto* panel = dynamic_cast<ui::PanelContent*>(c)) forms.push_back(panel->form());
  return forms;
}

int TformMain::currentTab() const { return PageControl1->currentIndex(); }

QString TformMain::tabCaption(int tab) const { return PageControl1->tabText(tab); }

ui::FileMenu* TformMain::fileMenu() {
  if (!fileMenu_) fileMenu_ = new ui::FileMenu(this, this);
  return fileMenu_;
}

bool TformMain::openDesign(const QString& path) { return fileMenu()->openFile(path); }

void TformMain::showFileMenu() {
  fileMenu()->menu()->popup(fileButton_->mapToGlobal(QPoint(0, fileButton_->height())));
}

// A design opened or saved, and changed since, is not lost without asking;
// a design never saved closes at once.
void TformMain::closeEvent(QCloseEvent* event) {
  if (fileMenu_ && !fileMenu_->maySave()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}
