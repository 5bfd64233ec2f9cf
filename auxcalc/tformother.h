// The auxiliary panel on screen: its table handed to the panel builder, its
// seven click handlers, and the click into Rup that recomputes Vout.
#pragma once

#include "app/panelform.h"

class TformOTHER : public ui::PanelForm {
  Q_OBJECT

 public:
  explicit TformOTHER(const core::DecimalSeparator& separator, QWidget* parent = nullptr);

 public slots:
  void count5Click();   // high-frequency wire
  void count6Click();   // low-frequency wire
  void count7Click();   // strand conversion
  void count8Click();   // two resistors in parallel
  void count9Click();   // three resistors in parallel
  void count10Click();  // four resistors in parallel
  void count11Click();  // divider output voltage

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
