// TabSheet19. About: the title Label11 and the version Label12 of the branding variant. With the
// maker's branding the information block (the picture ImageCoInf, Label69, Label71, Label49)
// stands on the left and the two labels beside it; otherwise the block is hidden and the labels
// stand in the middle of the page.
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/pages/pages.h"
#include "model/controls/help_about_controls.h"

namespace vixa::app {

namespace {

// The maker's information picture: a plain emblem drawn in code.
QPixmap CompanyPicture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(20, 95, 170), size / 16.0));
  p.setBrush(QColor(225, 236, 248));
  p.drawEllipse(QRectF(size * 0.08, size * 0.08, size * 0.84, size * 0.84));
  QFont font = p.font();
  font.setPixelSize(size / 3);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(20, 95, 170));
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("C"));
  return pixmap;
}

QLabel* AddLabel(QWidget* parent, QBoxLayout* layout, const char* name, Binder& binder,
                 double fontScale = 1.0, bool bold = false) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * fontScale);
  font.setBold(bold);
  label->setFont(font);
  layout->addWidget(label);
  binder.Bind(name, label);
  return label;
}

}  // namespace

void BuildAboutPage(PageContext& ctx) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);

  auto* block = new QVBoxLayout;
  auto* picture = new QLabel(ctx.page);
  picture->setObjectName(QString::fromLatin1(ctl::ImageCoInf));
  picture->setPixmap(CompanyPicture(96));
  block->addWidget(picture, 0, Qt::AlignHCenter);
  ctx.binder.BindPicture(ctl::ImageCoInf, picture);
  AddLabel(ctx.page, block, ctl::Label69, ctx.binder);
  AddLabel(ctx.page, block, ctl::Label71, ctx.binder, 1.0, true);
  AddLabel(ctx.page, block, ctl::Label49, ctx.binder);
  block->addStretch(1);
  row->addLayout(block);
  row->addSpacing(48);

  auto* titles = new QVBoxLayout;
  titles->addStretch(1);
  AddLabel(ctx.page, titles, ctl::Label11, ctx.binder, 1.8, true);
  AddLabel(ctx.page, titles, ctl::Label12, ctx.binder, 1.2);
  titles->addStretch(2);
  row->addLayout(titles);
  row->addStretch(1);

  ctx.layout->addLayout(row, 1);
}

}  // namespace vixa::app
