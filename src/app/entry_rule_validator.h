// Puts one of the core's entry rules on a line edit. However the user changes the text (a typed
// key, Ctrl+V or Shift+Insert, the context menu, a drop, undo), the edit asks its validator
// before it keeps the change, so the rule judges every change whole: a refused change leaves the
// text as it was, and a note by the entry says what it takes. No key is filtered on its way to
// the edit, so Tab, Shift+Tab, Ctrl+A/C/V/X/Z, Home, End, the arrows, Delete and Backspace all
// work, and typed text replaces a selection as in any edit. Texts the window sets from the
// presentation model are taken as they are: the model, not the user, put them there.
#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>
#include <functional>
#include <string_view>

#include "model/entry_rule.h"

class QLabel;
class QLineEdit;

namespace vixa::app {

class EntryRuleValidator : public QValidator {
 public:
  using Judge = std::function<EntryVerdict(std::string_view before, std::string_view after)>;
  using Refusal = std::function<QString(EntryVerdict)>;

  // Puts the rule on `edit`; the validator belongs to the edit.
  static EntryRuleValidator* Install(QLineEdit* edit, Judge judge, Refusal refusal);

  State validate(QString& input, int& pos) const override;

 private:
  EntryRuleValidator(QLineEdit* edit, Judge judge, Refusal refusal);

  QLineEdit* edit_;
  Judge judge_;
  Refusal refusal_;
  mutable QString last_;  // the text the edit last kept
};

// Object name of the note an entry shows when it refused a change (one per window).
inline constexpr char kEntryNoteName[] = "EntryRefusalNote";
// How long the note stays, unless the entry takes a change first.
inline constexpr int kEntryNoteMs = 4000;

// Shows `text` in the window's note just under `entry` (above it when there is no room below).
void ShowEntryNote(QWidget* entry, const QString& text);
// Hides the note of `entry`'s window if it is showing.
void HideEntryNote(QWidget* entry);

}  // namespace vixa::app
