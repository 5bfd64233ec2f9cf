// SPDX-License-Identifier: GPL-3.0-or-later
// The window's language: Chinese at start, English from the file menu's
// 语言 entry at once over every open tab (texts, marks and findings kept),
// and back to exactly the Chinese window; the pick remembered, the design
// file the same bytes in both, the report in the window's language, and
// every caption inside its room in both.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <regex>

#include "app/coretabpage.h"
#include "app/filemenu.h"
#include "app/language.h"
#include "core/translate.h"
#include "document/tabcontent.h"
#include "tabs/registry.h"
#include "ui/panelform.h"
#include "ui/plot.h"
#include "uitest.h"

namespace {

bool hasIdeograph(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
  return false;
}

// What a window shows of every field and label, for a comparison before and
// after: texts, marks, findings, tooltips, captions and every geometry.
struct Look {
  QStringList texts, stored, marks, notes, labels, tips;
  QList<QRect> geometry;
  friend bool operator==(const Look&, const Look&) = default;
};

Look lookOf(TformMain& w) {
  Look look;
  for (ui::PanelForm* form : w.panels()) {
    for (const core::Field& f : form->model().fields) {
      look.texts << form->edit(f.name)->text();
      look.stored << QString::fromStdString(form->text(f.name));
      look.marks << QStringLiteral("%1%2%3%4")
                        .arg(form->isMarkedStale(f.name))
                        .arg(form->isMarkedCause(f.name))
                        .arg(form->warningsOf(f.name).size())
                        .arg(form->checkNotesOf(f.name).size());
      look.notes << form->notes(f.name);
    }
    for (QWidget* c : form->findChildren<QWidget*>()) look.geometry << c->geometry();
    for (QLabel* l : form->findChildren<QLabel*>()) {
      look.labels << l->text();
      look.tips << l->toolTip();
    }
  }
  look.geometry << w.geometry();
  return look;
}

// A label's room as a reader sees it: its own width, up to the first edit
// or button that stands right of its start on its row.
int roomOf(const QLabel* l) {
  const QRect r = l->geometry();
  int room = r.width();
  for (QWidget* w : l->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QPushButton*>(w)) continue;
    const QRect g = w->geometry();
    if (g.left() > r.left() && g.top() < r.bottom() && g.bottom() > r.top()) room = std::min(room, g.left() - r.left());
  }
  return room;
}

// What a page of its own shows that does not fit: a label, a button or a
// box's text wider than its room, each as "name: text".
QStringList unfitOn(const QWidget* page) {
  QStringList out;
  const auto name = [](const QWidget* w, const QString& text) {
    return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()) +
           QStringLiteral(": ") + text;
  };
  for (const QWidget* w : page->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(page)) continue;
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
      if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text())) continue;
      const int need = QFontMetrics(l->font()).horizontalAdvance(l->text());
      if (need > l->contentsRect().width()) out << name(l, l->text());
    } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
      if (!qobject_cast<const QPushButton*>(b) && !qobject_cast<const QCheckBox*>(b) &&
          !qobject_cast<const QRadioButton*>(b))
        continue;
      if (b->sizeHint().width() > b->width()) out << name(b, b->text());
    } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
      QStyleOptionComboBox option;
      option.initFrom(c);
      option.editable = c->isEditable();
      const int room =
          c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c).width();
      // A box the user types into shows what is typed or picked; one that
      // only picks shows each of its items in turn: whole, or, for a name
      // wider than any box (a catalogue's bobbin), whole in its tooltip.
      const auto fits = [&](const QString& text) { return QFontMetrics(c->font()).horizontalAdvance(text) <= room; };
      if (!fits(c->currentText()) && (c->isEditable() || !c->toolTip().contains(c->currentText())))
        out << name(c, c->currentText());
      if (!c->isEditable())
        for (int i = 0; i < c->count(); ++i)
          if (!fits(c->itemText(i))) {
            auto* box = const_cast<QComboBox*>(c);
            const int was = box->currentIndex();
            box->setCurrentIndex(i);
            if (!c->toolTip().contains(c->itemText(i))) out << name(c, c->itemText(i));
            box->setCurrentIndex(was);
          }
    }
  }
  return out;
}

// The texts of a page of its own that hold Chinese: captions, buttons,
// boxes' items, group titles, tables' headers and cells, plots' texts.
QStringList chineseOn(const QWidget* page) {
  QStringList texts;
  for (const QWidget* w : page->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(page)) continue;
    if (const auto* l = qobject_cast<const QLabel*>(w)) texts << l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) texts << b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) texts << g->title();
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) texts << e->placeholderText();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
    if (const auto* t = qobject_cast<const QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
    if (const auto* t = qobject_cast<const QTableWidget*>(w)) {
      for (int c = 0; c < t->columnCount(); ++c)
        if (t->horizontalHeaderItem(c)) texts << t->horizontalHeaderItem(c)->text();
      for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
          if (t->item(r, c)) texts << t->item(r, c)->text();
    }
    if (const auto* p = qobject_cast<const ui::Plot*>(w)) {
      const ui::PlotData& d = p->plotData();
      texts << d.title << d.xQuantity;
      for (const ui::PlotLane& lane : d.lanes) {
        texts << lane.quantity;
        for (const ui::PlotSeries& s : lane.series) texts << s.name;
      }
      for (const ui::PlotMark& m : d.marks) texts << m.label;
    }
  }
  QStringList out;
  for (const QString& t : texts)
    if (hasIdeograph(t)) out << t;
  return out;
}

}  // namespace

class LanguageWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TformMain> window;
  std::unique_ptr<uitest::ModalGuard> guard;
  QTemporaryDir dir;

  QTabWidget* tabs() { return window->findChild<QTabWidget*>(QStringLiteral("PageControl1")); }
  ui::PanelForm* panel(const char* name) { return window->findChild<ui::PanelForm*>(QString::fromLatin1(name)); }
  void pick(const char* action) {
    window->fileMenu()->menu();  // the 语言 entry stands in it
    QAction* a = window->findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY(a);
    a->trigger();
  }
  QByteArray saved(const QString& name) {
    const QString path = dir.filePath(name);
    if (!window->fileMenu()->saveTo(path)) return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Marks, notes and warnings on the PSR panel, and the SSR panel's prompts.
  void work() {
    ui::PanelForm* psr = panel("formPSR");
    psr->edit("Vocc")->setText(QStringLiteral("0"));
    psr->edit("zRs")->setText(QStringLiteral("1,2"));
    psr->edit("f")->setText(QStringLiteral("60"));
    psr->edit("ACVmin")->setText(QStringLiteral("70"));
    QTest::mouseClick(psr->button("count"), Qt::LeftButton);
    QTest::mouseClick(psr->button("count3"), Qt::LeftButton);
    QVERIFY(psr->isMarkedStale("Rup"));
    QVERIFY(psr->isMarkedCause("Rocc"));
    QVERIFY(psr->isMarkedCause("zRocc"));
    QVERIFY(!psr->warningsOf("Vmosds").isEmpty() || !psr->checkNotesOf("f").isEmpty());
    ui::PanelForm* ssr = panel("formSSR");
    tabs()->setCurrentIndex(1);
    QTest::mouseClick(ssr->button("zero"), Qt::LeftButton);
    QCOMPARE(ssr->text("Vo"), std::string("填写输出电压"));
  }

 private slots:
  void init() {
    QLocale::setDefault(QLocale::c());
    QSettings().clear();
    guard = std::make_unique<uitest::ModalGuard>();
    window = std::make_unique<TformMain>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY(window->panelsBuilt());
  }

  void cleanup() {
    ui::setLanguage(ui::Language::Chinese);
    window.reset();
    QCOMPARE(guard->unexpected, 0);
    guard.reset();
  }

  // A new user meets the Chinese window, whatever the locale, with no
  // catalogue loaded and no setting written.
  void chineseAtStart() {
    QCOMPARE(ui::currentLanguage(), ui::Language::Chinese);
    QVERIFY(!core::translating());
    QCOMPARE(tabs()->tabText(0), QStringLiteral("原边反馈PSR"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Korvane变压器设计 V1.4"));
    QVERIFY(!QSettings().contains(QStringLiteral("language")));
  }

  // English from the menu re-labels every tab at once; each field keeps its
  // text, its marks and its findings, which speak English; back in Chinese
  // the window is what it was, to the last tooltip and pixel.
  void switchesLiveKeepingEverything() {
    for (int i = tabs()->count() - 1; i >= 0; --i) tabs()->setCurrentIndex(i);  // every page built and shown
    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("readDesign")));
    work();
    const Look chinese = lookOf(*window);
    pick("languageEn");
    QCOMPARE(ui::currentLanguage(), ui::Language::English);
    QCOMPARE(tabs()->tabText(0), QStringLiteral("Primary-side PSR"));
    QCOMPARE(tabs()->tabText(4), QStringLiteral("Waveforms"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Korvane Transformer Design V1.4"));
    ui::PanelForm* psr = panel("formPSR");
    QCOMPARE(psr->findChild<QLabel*>(QStringLiteral("caption_Vor"))->text(),
             QStringLiteral("Reflected voltage: (Vor:60V~100V)"));
    QCOMPARE(psr->button("count")->text(), QStringLiteral("Calc"));
    const Look english = lookOf(*window);
    QCOMPARE(english.stored, chinese.stored);
    QCOMPARE(english.marks, chinese.marks);
    QCOMPARE(english.geometry, chinese.geometry);
    for (int i = 0; i < english.notes.size(); ++i)
      QVERIFY2(!hasIdeograph(english.notes[i]), qPrintable(english.notes[i]));
    QVERIFY(psr->notes("Rup").startsWith(QStringLiteral("Not updated: the calculation stopped earlier")));
    // A prompt the reset wrote shows in English; the field store keeps it.
    ui::PanelForm* ssr = panel("formSSR");
    QCOMPARE(ssr->edit("Vo")->text(), QStringLiteral("Enter the output voltage"));
    QCOMPARE(ssr->text("Vo"), std::string("填写输出电压"));
    // The pages of their own, built before the switch, speak English too.
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("readDesign"))->text(), QStringLiteral("Read design"));
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("read"))->text(), QStringLiteral("Read"));
    pick("languageZh");
    QCOMPARE(lookOf(*window), chinese);
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("readDesign"))->text(),
             QStringLiteral("读取设计 (Read design)"));
  }

  // The core and waveforms tabs keep their texts over a switch.
  void pagesOfTheirOwnKeepTheirTexts() {
    for (int i = tabs()->count() - 1; i >= 0; --i) tabs()->setCurrentIndex(i);  // every page built and shown
    const std::vector<ui::TabContent*> before = window->tabContents();
    std::vector<QMap<QString, QString>> texts;
    for (ui::TabContent* c : before) texts.push_back(c->texts());
    pick("languageEn");
    const std::vector<ui::TabContent*> after = window->tabContents();
    for (std::size_t i = 0; i < after.size(); ++i) QCOMPARE(after[i]->texts(), texts[i]);
  }

  // The menu's pick is the one setting, written when the user picks.
  void thePickIsRemembered() {
    pick("languageEn");
    QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    QCOMPARE(ui::rememberedLanguage(), std::optional(ui::Language::English));
    pick("languageZh");
    QCOMPARE(ui::rememberedLanguage(), std::optional(ui::Language::Chinese));
    QVERIFY(window->findChild<QAction*>(QStringLiteral("languageZh"))->isChecked());
  }

  // The same design is the same file in either language, and a file saved
  // in one opens in the other with the other's prompts.
  void theDesignFileIsTheSameInBothLanguages() {
    work();
    const QByteArray chinese = saved(QStringLiteral("zh.korvane"));
    QVERIFY(!chinese.isEmpty());
    pick("languageEn");
    const QByteArray english = saved(QStringLiteral("en.korvane"));
    QCOMPARE(english, chinese);
    panel("formSSR")->restoreInitialTexts();
    QVERIFY(window->openDesign(dir.filePath(QStringLiteral("zh.korvane"))));
    QCOMPARE(panel("formSSR")->edit("Vo")->text(), QStringLiteral("Enter the output voltage"));
    QCOMPARE(saved(QStringLiteral("again.korvane")), chinese);
  }

  // The report speaks the window's language.
  void theReportFollowsTheWindow() {
    const QString chinese = window->fileMenu()->reportHtml(true);
    QVERIFY(chinese.contains(QStringLiteral("设计报告")) && chinese.contains(QStringLiteral("输入参数")));
    pick("languageEn");
    const QString english = window->fileMenu()->reportHtml(true);
    QVERIFY(english.contains(QStringLiteral("Design report")) && english.contains(QStringLiteral("<h3>Inputs</h3>")));
    QVERIFY(english.contains(QStringLiteral("Minimum input voltage")));
    QVERIFY(!english.contains(QStringLiteral("输入参数")) && !english.contains(QStringLiteral("最小输入电压")));
  }

  // The core and waveform tabs, each with a design read (the SSR defaults'
  // verification; an ETD29 of 3C95 in the core tab): every caption, button and box item inside its room, in
  // both languages; in English, no Chinese left.
  void pagesOfTheirOwnFitInBothLanguages() {
    ui::PanelForm* ssr = panel("formSSR");
    tabs()->setCurrentIndex(1);
    QTest::mouseClick(ssr->button("count3"), Qt::LeftButton);
    QWidget* core = nullptr;
    QWidget* wave = nullptr;
    for (int i = 0; i < tabs()->count(); ++i) {
      tabs()->setCurrentIndex(i);
      if (auto* page = tabs()->widget(i)->findChild<ui::CoreTabPage*>()) {
        core = page;
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("readDesign")), Qt::LeftButton);
        // An ETD29 of 3C95, for the loss rows, the plot and its note.
        page->findChild<QLineEdit*>(QStringLiteral("shapeSearch"))->setText(QStringLiteral("ETD29"));
        auto* list = page->findChild<QListWidget*>(QStringLiteral("shapeList"));
        for (int k = 0; k < list->count(); ++k)
          if (list->item(k)->data(Qt::UserRole).toString().startsWith(QStringLiteral("ETD 29")))
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(k)).center());
        auto* material = page->findChild<QComboBox*>(QStringLiteral("material"));
        material->setCurrentIndex(material->findData(QStringLiteral("3C95")));
        page->flushSweep();
        QVERIFY(page->result().sweep.has_value());
      }
      if (auto* w = tabs()->widget(i)->findChild<QWidget*>(QStringLiteral("waveformPage"))) {
        wave = w;
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("read")), Qt::LeftButton);
      }
    }
    QVERIFY(core && wave);
    for (const auto& [action, english] : {std::pair{"languageZh", false}, std::pair{"languageEn", true}}) {
      pick(action);
      for (QWidget* page : {core, wave}) {
        for (int i = 0; i < tabs()->count(); ++i)
          if (tabs()->widget(i)->isAncestorOf(page) || tabs()->widget(i) == page) tabs()->setCurrentIndex(i);
        QTest::qWait(10);
        const QStringList unfit = unfitOn(page);
        QVERIFY2(unfit.isEmpty(), qPrintable(QStringLiteral("%1: ").arg(action) + unfit.join(QStringLiteral("; "))));
        // The waveforms' inputs take numbers of any length: each edit shows
        // eight digits whole, whatever the caption beside it.
        if (page == wave)
          for (const QLineEdit* e : page->findChildren<QLineEdit*>()) {
            const int eightDigits = e->fontMetrics().horizontalAdvance(QStringLiteral("00000000"));
            QVERIFY2(e->width() >= eightDigits, qPrintable(QStringLiteral("%1: %2: %3 px for eight digits of %4")
                                                               .arg(action, e->objectName())
                                                               .arg(e->width())
                                                               .arg(eightDigits)));
          }
        // In Chinese, the titles the pages write (a plot's, the waveforms'
        // notice) speak it, as every caption beside them does.
        if (!english) {
          for (const ui::Plot* p : page->findChildren<ui::Plot*>())
            if (!p->plotData().lanes.isEmpty())
              QVERIFY2(hasIdeograph(p->plotData().title), qPrintable(p->objectName() + ": " + p->plotData().title));
          if (const auto* notice = page->findChild<QLabel*>(QStringLiteral("notice")); notice && page == wave)
            QVERIFY2(hasIdeograph(notice->text().section(QLatin1Char(':'), 0, 0)), qPrintable(notice->text()));
        }
        if (english) {
          // Sentences joined read as sentences: no capital after a semicolon.
          for (const QLabel* l : page->findChildren<QLabel*>())
            QVERIFY2(!QRegularExpression(QStringLiteral("; [A-Z]")).match(l->text()).hasMatch(),
                     qPrintable(l->objectName() + QStringLiteral(": ") + l->text()));
          const QStringList chinese = chineseOn(page);
          QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QStringLiteral("; "))));
        }
      }
    }
    // In a window of 640 × 480 the waveforms' page still fits its width,
    // in both languages: it scrolls down, never sideways.
    window->resize(640, 480);
    for (const char* action : {"languageEn", "languageZh"}) {
      pick(action);
      for (int i = 0; i < tabs()->count(); ++i)
        if (tabs()->widget(i)->isAncestorOf(wave)) tabs()->setCurrentIndex(i);
      auto* scroll = tabs()->currentWidget()->findChild<QScrollArea*>(QStringLiteral("waveformScroll"));
      QVERIFY(scroll);
      QTRY_COMPARE(scroll->width() <= 640, true);
      QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    }
  }

  // Every label of every panel shows a text that fits its room: in Chinese
  // the table's own text, whole; in English the translation, whole where it
  // fits, else shortened with "…" and whole in its tooltip.
  void everyCaptionFitsInBothLanguages() {
    for (const auto& [action, english] : {std::pair{"languageZh", false}, std::pair{"languageEn", true}}) {
      pick(action);
      for (ui::PanelForm* form : window->panels()) {
        std::vector<std::pair<QLabel*, std::string_view>> labels;
        for (const core::Field& f : form->model().fields) {
          labels.emplace_back(form->findChild<QLabel*>(QStringLiteral("caption_") + ui::fieldText(f.name)), f.caption);
          if (auto* unit = form->findChild<QLabel*>(QStringLiteral("unit_") + ui::fieldText(f.name)))
            labels.emplace_back(unit, f.unit);
        }
        for (QLabel* l : form->findChildren<QLabel*>())
          for (const core::Label& ml : form->model().labels)
            if (l->text() == ui::translatedText(form->model().key, ml.text) ||
                l->toolTip() == ui::translatedText(form->model().key, ml.text))
              labels.emplace_back(l, ml.text);
        for (const auto& [label, source] : labels) {
          QVERIFY(label);
          const QString whole = english ? ui::translatedText(form->model().key, source) : ui::fieldText(source);
          const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
          const QString what = QStringLiteral("%1 %2: \"%3\" is %4 px in %5")
                                   .arg(form->objectName(), label->objectName(), label->text())
                                   .arg(width)
                                   .arg(roomOf(label));
          QVERIFY2(width <= roomOf(label), qPrintable(what));
          if (!english) {
            QCOMPARE(label->text(), whole);
            QVERIFY(label->toolTip().isEmpty());
          } else if (label->text() != whole) {
            QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(what));
            QCOMPARE(label->toolTip(), whole);
          }
          if (english) QVERIFY2(!hasIdeograph(label->text()), qPrintable(what));
        }
      }
    }
  }
};

// The language picked here is written to a settings folder of this test's
// own, never seen by another test that starts meanwhile.
int main(int argc, char** argv) {
  uitest::useDesktopScreen();
  const QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  ui::Application app(argc, argv);
  LanguageWindowTest tc;
  return QTest::qExec(&tc, argc, argv);
}
#include "language_window_test.moc"
