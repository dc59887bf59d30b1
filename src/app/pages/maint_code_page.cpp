// TabSheet12. Maintenance codes: the trigger page TabSheet14 with GroupBoxSCode, 128 check boxes
// in eight rows of sixteen (row S0, S1, A0 .. A5 is a trigger register, bit 0 on the left). The
// boxes show the triggers the unit holds; they take no clicks here.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/pages/pages.h"
#include "app/pages/settings_widgets.h"
#include "model/controls/record_pages.h"
#include "settings/settings_map.h"

namespace vixa::app {

void BuildMaintCodePage(PageContext& ctx) {
  auto* tabs = new QTabWidget(ctx.page);
  tabs->setObjectName(QStringLiteral("PageControl2"));
  auto* tab = new QWidget(tabs);
  auto* column = new QVBoxLayout(tab);
  auto* group = new QGroupBox(tab);
  group->setObjectName(QString::fromLatin1(ctl::GroupBoxSCode));
  ctx.binder.Bind(ctl::GroupBoxSCode, group);
  auto* grid = new QGridLayout(group);
  grid->setHorizontalSpacing(6);
  constexpr int kRows = kSCodeBoxCount / 16;
  const char* const rowNames[kRows] = {"S0:", "S1:", "A0:", "A1:", "A2:", "A3:", "A4:", "A5:"};
  // Register and bit marks read the same in every language; named, they are no layout texts.
  auto* first = new QLabel(QStringLiteral("bit0"), group);
  first->setObjectName(QStringLiteral("SCodeBitFirst"));
  auto* last = new QLabel(QStringLiteral("bit15"), group);
  last->setObjectName(QStringLiteral("SCodeBitLast"));
  grid->addWidget(first, 0, 1, 1, 2);
  grid->addWidget(last, 0, 15, 1, 2, Qt::AlignRight);
  for (int r = 0; r < kRows; ++r) {
    auto* rowName = new QLabel(QString::fromLatin1(rowNames[r]), group);
    rowName->setObjectName(QStringLiteral("SCodeRow%1").arg(r));
    grid->addWidget(rowName, r + 1, 0);
    for (int bit = 0; bit < 16; ++bit) {
      const int tag = r * 16 + bit;
      auto* box = new QCheckBox(group);
      box->setObjectName(QString::fromLatin1(ctl::kSCodeBoxes[tag]));
      // Display only: the trigger write comes with its own page handlers.
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      box->setFocusPolicy(Qt::NoFocus);
      ctx.binder.Bind(ctl::kSCodeBoxes[tag], box);
      grid->addWidget(box, r + 1, bit + 1);
    }
  }
  grid->setColumnStretch(17, 1);
  column->addWidget(group);
  column->addStretch(1);
  AddModelTab(ctx.binder, tabs, tab, ctl::TabSheet14);
  ctx.layout->addWidget(tabs, 1);
}

}  // namespace vixa::app
