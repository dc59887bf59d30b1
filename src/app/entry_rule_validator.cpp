/*
 * Attaches a judge function to a QLineEdit as its QValidator, so each proposed text is judged
 * against the last kept text and either kept or refused. last_ is updated both by accepted
 * validations and by the edit's textChanged signal. Judging is skipped when the text is unchanged
 * or the edit's signals are blocked. A refusal shows one shared note label near the entry; it is
 * built on first use and hidden by its single-shot timer or by the next accepted change.
 */
#include "app/entry_rule_validator.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <string>

#include "app/qt_convert.h"

namespace vixa::app {

namespace {

// Searches only the window's direct children, which is where ShowEntryNote creates the note, so
// one note serves every entry in that window.
QLabel* FindNote(QWidget* entry) {
  return entry->window()->findChild<QLabel*>(QString::fromLatin1(kEntryNoteName),
                                             Qt::FindDirectChildrenOnly);
}

}  // namespace

EntryRuleValidator::EntryRuleValidator(QLineEdit* edit, Judge judge, Refusal refusal)
    : QValidator(edit),
      edit_(edit),
      judge_(std::move(judge)),
      refusal_(std::move(refusal)),
      last_(edit->text()) {
  // Texts set while the edit's signals run (by other code than the window's model) are followed
  // too, so that the next change is judged against what the edit really holds.
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
}

EntryRuleValidator* EntryRuleValidator::Install(QLineEdit* edit, Judge judge, Refusal refusal) {
  auto* validator = new EntryRuleValidator(edit, std::move(judge), std::move(refusal));
  edit->setValidator(validator);
  return validator;
}

QValidator::State EntryRuleValidator::validate(QString& input, int&) const {
  if (input == last_) return Acceptable;
  // The window paints the model's text with the edit's signals blocked.
  if (edit_->signalsBlocked()) {
    last_ = input;
    return Acceptable;
  }
  // The judge sees the kept text and the proposed one. Any verdict other than Taken returns
  // Invalid, the edit drops the change, and last_ keeps the text from before it.
  const EntryVerdict verdict = judge_(ToEntryChars(last_), ToEntryChars(input));
  if (verdict != EntryVerdict::Taken) {
    ShowEntryNote(edit_, refusal_(verdict));
    return Invalid;
  }
  last_ = input;
  HideEntryNote(edit_);
  return Acceptable;
}

void ShowEntryNote(QWidget* entry, const QString& text) {
  QWidget* window = entry->window();
  QLabel* note = FindNote(entry);
  if (note == nullptr) {
    note = new QLabel(window);
    note->setObjectName(QString::fromLatin1(kEntryNoteName));
    note->setForegroundRole(QPalette::ToolTipText);
    note->setBackgroundRole(QPalette::ToolTipBase);
    note->setAutoFillBackground(true);
    note->setFrameShape(QFrame::Box);
    note->setMargin(3);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* timer = new QTimer(note);
    timer->setObjectName(QStringLiteral("EntryRefusalNoteTimer"));
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, note, &QWidget::hide);
  }
  note->setText(text);
  note->adjustSize();
  const QPoint below = entry->mapTo(window, QPoint(0, entry->height()));
  const QPoint above = entry->mapTo(window, QPoint(0, -note->height()));
  // Example: an entry whose bottom maps to y 580 in a window 600 high, with a note 24 high, has no
  // room below (580 + 24 = 604 > 600). The note goes above instead, clamped to y 0; x is clamped
  // so the note stays inside the window's width.
  const bool room = below.y() + note->height() <= window->height();
  const int x = std::max(0, std::min(below.x(), window->width() - note->width()));
  note->move(x, room ? below.y() : std::max(0, above.y()));
  note->show();
  note->raise();
  note->findChild<QTimer*>()->start(kEntryNoteMs);
}

void HideEntryNote(QWidget* entry) {
  if (QLabel* note = FindNote(entry); note != nullptr && note->isVisible()) note->hide();
}

}  // namespace vixa::app
