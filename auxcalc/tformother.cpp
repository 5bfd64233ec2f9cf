#include "auxcalc/tformother.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "auxcalc/auxmodel.h"

TformOTHER::TformOTHER(const core::DecimalSeparator& separator, QWidget* parent)
    : ui::PanelForm(auxcalc::model(), separator, parent) {
  connect(button("count5"), &QPushButton::clicked, this, &TformOTHER::count5Click);
  connect(button("count6"), &QPushButton::clicked, this, &TformOTHER::count6Click);
  connect(button("count7"), &QPushButton::clicked, this, &TformOTHER::count7Click);
  connect(button("count8"), &QPushButton::clicked, this, &TformOTHER::count8Click);
  connect(button("count9"), &QPushButton::clicked, this, &TformOTHER::count9Click);
  connect(button("count10"), &QPushButton::clicked, this, &TformOTHER::count10Click);
  connect(button("count11"), &QPushButton::clicked, this, &TformOTHER::count11Click);
  edit("Rup")->installEventFilter(this);
}

void TformOTHER::count5Click() { runCommandOf("count5"); }
void TformOTHER::count6Click() { runCommandOf("count6"); }
void TformOTHER::count7Click() { runCommandOf("count7"); }
void TformOTHER::count8Click() { runCommandOf("count8"); }
void TformOTHER::count9Click() { runCommandOf("count9"); }
void TformOTHER::count10Click() { runCommandOf("count10"); }
void TformOTHER::count11Click() { runCommandOf("count11"); }

bool TformOTHER::eventFilter(QObject* watched, QEvent* event) {
  // A click into Rup recomputes Vout from the current texts.
  if (watched == edit("Rup") && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    count11Click();
  return ui::PanelForm::eventFilter(watched, event);
}
