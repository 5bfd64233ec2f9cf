#include "psr/tformpsr.h"

#include <QPushButton>

#include "psr/psrmodel.h"

TformPSR::TformPSR(const core::DecimalSeparator& separator, QWidget* parent)
    : ui::PanelForm(psr::model(), separator, parent) {
  connect(button("zero"), &QPushButton::clicked, this, &TformPSR::zeroClick);
  connect(button("count"), &QPushButton::clicked, this, &TformPSR::countClick);
  connect(button("count3"), &QPushButton::clicked, this, &TformPSR::count3Click);
}

void TformPSR::zeroClick() { runReset(); }
void TformPSR::countClick() { runCommandOf("count"); }
void TformPSR::count3Click() { runCommandOf("count3"); }
