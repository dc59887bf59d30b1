// TabSheet18. Help: the caption Label35 over the numbered notes of the read-only Memo1, and the
// maker's contact line Label69 (shown with the maker's branding only).
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/pages/pages.h"
#include "model/controls/help_about_controls.h"

namespace vixa::app {

void BuildHelpPage(PageContext& ctx) {
  auto* contact = new QLabel(ctx.page);
  contact->setObjectName(QString::fromLatin1(ctl::Label69));
  contact->setWordWrap(true);
  ctx.layout->addWidget(contact);
  ctx.binder.Bind(ctl::Label69, contact);

  auto* caption = new QLabel(ctx.page);
  caption->setObjectName(QString::fromLatin1(ctl::Label35));
  QFont font = caption->font();
  font.setBold(true);
  caption->setFont(font);
  ctx.layout->addWidget(caption);
  ctx.binder.Bind(ctl::Label35, caption);

  auto* memo = new QPlainTextEdit(ctx.page);
  memo->setObjectName(QString::fromLatin1(ctl::Memo1));
  memo->setReadOnly(true);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  ctx.layout->addWidget(memo, 1);
  ctx.binder.Bind(ctl::Memo1, memo);
}

}  // namespace vixa::app
