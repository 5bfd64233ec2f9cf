// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tabpages.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QWidget>
#include <array>
#include <string>

#include "app/coretabpage.h"
#include "app/panels.h"
#include "core/error.h"
#include "document/panelcontent.h"
#include "psr/psrchecks.h"
#include "ssr/ssrchecks.h"
#include "ui/looks.h"
#include "ui/panelform.h"
#include "ui/waveformpage.h"

namespace ui {

namespace {

TabPage panelPage(PanelForm* form) { return {form, std::make_unique<PanelContent>(form)}; }

// The waveforms page's texts, report and rows; the page builds its widgets
// when first shown, the report and the rows build them when asked.
class WaveformContent final : public TabContent {
 public:
  explicit WaveformContent(WaveformPage* page) : page_(page) {}
  QMap<QString, QString> texts() const override { return page_->texts(); }
  void restore(const QMap<QString, QString>& texts) override { page_->restore(texts); }
  void restoreInitial() override { page_->restore(page_->defaultTexts()); }
  bool holdsTyping() const override { return page_->holdsTyping(); }
  void onChange(QObject* context, const std::function<void()>& changed) override {
    QObject::connect(page_, &WaveformPage::textsChanged, context, changed);
  }
  QString reportSection(const QString& title) const override {
    page_->build();
    return page_->reportSection(title);
  }
  QString tableText() const override {
    page_->build();
    return page_->tableText();
  }
  QString tableHtml() const override {
    page_->build();
    return page_->tableHtml();
  }
  void copyTable() const override {
    auto* mime = new QMimeData;
    mime->setText(tableText());
    mime->setHtml(tableHtml());
    QApplication::clipboard()->setMimeData(mime);
  }

 private:
  WaveformPage* page_;
};

// The designer panels of the window the page stands in, by their keys.
TabPage waveformPage(const core::DecimalSeparator& separator) {
  auto* page = new WaveformPage(nullptr, [&separator] { return separator.current(); });
  page->setStoreOf([page](coretab::Designer d) -> const core::FieldStore* {
    for (PanelForm* form : page->window()->findChildren<PanelForm*>())
      if (form->model().key == coretab::designerKey(d)) return form;
    return nullptr;
  });
  return {page, std::make_unique<WaveformContent>(page)};
}

// The pages that are not the plain panel builder's, by the tab's key. The
// seed's panels keep a class of their own, as the window has always named
// them.
struct OwnPage {
  std::string_view key;
  TabPage (*make)(const core::DecimalSeparator& separator);
};
const std::array kOwnPages{
    OwnPage{"psr", [](const core::DecimalSeparator& s) { return panelPage(new TformPSR(s)); }},
    OwnPage{"ssr", [](const core::DecimalSeparator& s) { return panelPage(new TformSSR(s)); }},
    OwnPage{"aux", [](const core::DecimalSeparator& s) { return panelPage(new TformOTHER(s)); }},
    OwnPage{"wave", waveformPage},
    OwnPage{"core",
            [](const core::DecimalSeparator& s) {
              auto* page = new CoreTabPage(s);
              return TabPage{page, std::make_unique<CoreTabContent>(page)};
            }},
};

const OwnPage* ownPage(const tabs::Tab& tab) {
  for (const OwnPage& p : kOwnPages)
    if (p.key == tab.key) return &p;
  return nullptr;
}

}  // namespace

QString headerTexts() {
  QString texts;
  for (const core::PanelModel* model : tabs::models())
    for (const core::Label& l : model->labels)
      if (l.style == core::LabelStyle::Header) texts += QString::fromUtf8(l.text.data(), qsizetype(l.text.size()));
  return texts;
}

void prepareHeaderFont() { ui::prepareHeaderFont(headerTexts()); }

bool hasPage(const tabs::Tab& tab) { return ownPage(tab) || (tab.panel && tab.panelChecks); }

TabPage makePage(const tabs::Tab& tab, const core::DecimalSeparator& separator) {
  if (const OwnPage* p = ownPage(tab)) return p->make(separator);
  if (!tab.panel || !tab.panelChecks)
    throw core::ProgrammingError("the tab \"" + std::string(tab.key) + "\" has no page to show");
  return panelPage(new PanelForm(*tab.model(), *tab.checks(), separator));
}

std::optional<core::Checks> checksWithSaturation(std::string_view key, double saturationHotGs,
                                                 std::string_view material) {
  if (key == "psr") return psr::checksFor(saturationHotGs, material);
  if (key == "ssr") return ssr::checksFor(saturationHotGs, material);
  return std::nullopt;
}

}  // namespace ui
