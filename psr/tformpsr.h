// The PSR panel on screen: its table handed to the panel builder, and its
// three click handlers.
#pragma once

#include "app/panelform.h"

class TformPSR : public ui::PanelForm {
  Q_OBJECT

 public:
  explicit TformPSR(const core::DecimalSeparator& separator, QWidget* parent = nullptr);

 public slots:
  void zeroClick();    // reset
  void countClick();   // design
  void count3Click();  // verification
};
