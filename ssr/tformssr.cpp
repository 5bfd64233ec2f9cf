#include "ssr/tformssr.h"

#include <QPushButton>

#include "ssr/ssrmodel.h"

TformSSR::TformSSR(const core::DecimalSeparator& separator, QWidget* parent)
    : ui::PanelForm(ssr::model(), separator, parent) {
  connect(button("zero"), &QPushButton::clicked, this, &TformSSR::zeroClick);
  connect(button("count1"), &QPushButton::clicked, this, &TformSSR::count1Click);
  connect(button("count3"), &QPushButton::clicked, this, &TformSSR::count3Click);
}

void TformSSR::zeroClick() { runReset(); }
void TformSSR::count1Click() { runCommandOf("count1"); }
void TformSSR::count3Click() { runCommandOf("count3"); }
