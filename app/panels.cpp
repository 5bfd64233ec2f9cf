#include "app/panels.h"

#include "auxcalc/auxmodel.h"
#include "psr/psrmodel.h"
#include "ssr/ssrmodel.h"

TformPSR::TformPSR(const core::DecimalSeparator& separator, QWidget* parent)
    : ui::PanelForm(psr::model(), separator, parent) {}

TformSSR::TformSSR(const core::DecimalSeparator& separator, QWidget* parent)
    : ui::PanelForm(ssr::model(), separator, parent) {}

TformOTHER::TformOTHER(const core::DecimalSeparator& separator, QWidget* parent)
    : ui::PanelForm(auxcalc::model(), separator, parent) {
  runCommandOnClick("Rup", "count11");
}
