// The SSR panel on screen: its table handed to the panel builder, and its
// three click handlers.
#pragma once

#include "app/panelform.h"

class TformSSR : public ui::PanelForm {
  Q_OBJECT

 public:
  explicit TformSSR(const core::DecimalSeparator& separator, QWidget* parent = nullptr);

 public slots:
  void zeroClick();    // reset
  void count1Click();  // design
  void count3Click();  // verification
};
