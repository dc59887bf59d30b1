// TabSheet1. Home page: running state, power-flow diagram and overall data.
//
// The nine summary labels stand beside the bypass, mains, output and battery sections, each
// section named as its page is in the navigation tree.
#include "model/controls/home_controls.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <array>
#include <memory>

#include "app/binder.h"
#include "app/flow_view.h"
#include "app/pages/pages.h"
#include "app/qt_convert.h"
#include "display/measure_pages.h"
#include "model/controls/main_form_controls.h"

namespace vixa::app {

void BuildHomePage(PageContext& ctx) {
  // The power-flow diagram above the summary labels.
  ctx.layout->addWidget(new FlowView(ctx.form, ctx.page), 0, Qt::AlignLeft);
  auto* box = new QGroupBox(ctx.page);
  box->setObjectName(QStringLiteral("GroupBoxHomeData"));
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(12);
  struct Section {
    int page;  // navigation node whose name the section shows
    std::array<const char*, 3> labels;
  };
  const Section sections[] = {{1, {ctl::LabelByA, ctl::LabelByB, ctl::LabelByC}},
                              {2, {ctl::LabelMainA, ctl::LabelMainB, ctl::LabelMainC}},
                              {3, {ctl::LabelOutA, ctl::LabelOutB, ctl::LabelOutC}},
                              {4, {kLabelBattP, kLabelBattN, nullptr}}};
  auto names = std::make_shared<std::array<QLabel*, 4>>();
  int row = 0;
  for (const Section& s : sections) {
    auto* name = new QLabel(box);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    (*names)[static_cast<std::size_t>(row)] = name;
    grid->addWidget(name, row, 0);
    int col = 1;
    for (const char* labelName : s.labels) {
      if (labelName == nullptr) continue;
      auto* label = new QLabel(box);
      label->setObjectName(QString::fromLatin1(labelName));
      label->setMinimumWidth(110);
      ctx.binder.Bind(labelName, label);
      grid->addWidget(label, row, col++);
    }
    ++row;
  }
  grid->setColumnStretch(4, 1);
  // The section names follow the navigation tree's texts (and so the language).
  ctx.binder.BindCustom(ctl::TreeView1, [names](const Control& tree) {
    for (std::size_t k = 0; k < names->size(); ++k) {
      const std::size_t page = k + 1;
      const QString text = page < tree.items.size() ? ToQ(tree.items[page]).trimmed() : QString();
      if ((*names)[k]->text() != text) (*names)[k]->setText(text);
    }
  });
  ctx.layout->addWidget(box);
  ctx.layout->addStretch(1);
}

}  // namespace vixa::app
