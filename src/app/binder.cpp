/*
 * Keeps the widgets of a window in step with the named controls of a UiModel, in both directions.
 * Bind and its variants record one or more Binding entries per name and queue the name in
 * pending_. Sync merges that queue with the names the model reports changed since the last synced
 * revision, and repaints each through Paint with the widget's signals blocked, so painting never
 * re-enters the user-event lambdas. Those lambdas, wired by ConnectUserEvents, write the user's
 * edit into the control, run the OnChange or OnClick handler and then Settle. Settle syncs, emits
 * settled() and drains the model's queued messages into message boxes or a sink.
 */
#include "app/binder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStyle>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

#include "app/qt_convert.h"

namespace vixa::app {

namespace {

// Order counts: the same items in another order are different, and the caller then refills the
// widget.
bool SameItems(const QStringList& shown, const QStringList& wanted) { return shown == wanted; }

QStringList ComboItems(const QComboBox& combo) {
  QStringList out;
  out.reserve(combo.count());
  for (int i = 0; i < combo.count(); ++i) out.push_back(combo.itemText(i));
  return out;
}

// Each Paint helper compares before it sets, so an unchanged value causes no setter call and no
// repaint of the widget.
void PaintEnabledVisible(QWidget& w, const Control& c) {
  // WA_ForceDisabled is the widget's own switch; WA_Disabled and isEnabled() also reflect its
  // parents (a page an access panel covers is disabled as a whole), and a control the model
  // disabled must stay disabled when its page is enabled again.
  if (w.testAttribute(Qt::WA_ForceDisabled) == c.enabled) w.setEnabled(c.enabled);
  // isHidden is the widget's own flag, unlike isVisible which also depends on its parents;
  // equality with c.visible means the flag disagrees with the model (hidden while the model says
  // visible, or the reverse).
  if (w.isHidden() == c.visible) w.setVisible(c.visible);
}

void PaintHint(QWidget& w, const Control& c) {
  const QString hint = ToQ(c.hint);
  if (w.toolTip() != hint) w.setToolTip(hint);
}

void PaintText(QLabel& label, const QString& text) {
  if (label.text() != text) label.setText(text);
}

// The items are refilled only when the list differs, so an unchanged list keeps the combo's
// current state.
void PaintCombo(QComboBox& combo, const Control& c) {
  const QStringList items = ToQList(c.items);
  if (!SameItems(ComboItems(combo), items)) {
    combo.clear();
    combo.addItems(items);
  }
  // An itemIndex outside 0..count-1 becomes -1, no selection: itemIndex 5 with 3 items shows
  // nothing chosen.
  const int index = c.itemIndex >= 0 && c.itemIndex < combo.count() ? c.itemIndex : -1;
  if (combo.currentIndex() != index) combo.setCurrentIndex(index);
  // The index is set first and the edit text after it, so an editable combo shows caption even
  // where setCurrentIndex put the item's text in the edit field.
  if (combo.isEditable()) {
    const QString text = ToQ(c.caption);
    if (combo.currentText() != text) combo.setEditText(text);
  }
}

// Cells are created on first use, then only their text and background are touched; rows and
// columns beyond the model's counts are dropped by the resize.
void PaintGrid(QTableWidget& grid, const Control& c) {
  if (grid.columnCount() != c.colCount) grid.setColumnCount(c.colCount);
  if (grid.rowCount() != c.rowCount) grid.setRowCount(c.rowCount);
  for (int row = 0; row < c.rowCount; ++row) {
    for (int col = 0; col < c.colCount; ++col) {
      QTableWidgetItem* item = grid.item(row, col);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        // Cells are read-only: nothing is wired to write grid edits back, so the user must not be
        // able to make any.
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid.setItem(row, col, item);
      }
      const QString text = ToQ(c.Cell(col, row));
      if (item->text() != text) item->setText(text);
      const QColor color = CellQColor(c.CellColorAt(col, row));
      // A cell with no valid color gets a default QBrush, which clears a background painted by an
      // earlier sync.
      const QBrush brush = color.isValid() ? QBrush(color) : QBrush();
      if (item->background() != brush) item->setBackground(brush);
    }
  }
  const int charWidth = QFontMetrics(grid.font()).horizontalAdvance(QLatin1Char('0'));
  // Only the first min(colWidths size, colCount) columns get a width from the model; a width of
  // zero or less leaves that column as it is.
  const int widths = std::min(static_cast<int>(c.colWidths.size()), c.colCount);
  for (int col = 0; col < widths; ++col) {
    const int chars = c.colWidths[static_cast<std::size_t>(col)];
    if (chars <= 0) continue;
    // Widths are in characters of the digit '0': 10 characters with a 7-pixel digit give 10 * 7 +
    // 8 = 78 pixels.
    const int pixels = chars * charWidth + 8;
    if (grid.columnWidth(col) != pixels) grid.setColumnWidth(col, pixels);
  }
}

// The nodes are rebuilt only when their count changes; with the same count they are renamed in
// place, so the node objects and the current item survive.
void PaintTree(QTreeWidget& tree, const Control& c) {
  const QStringList items = ToQList(c.items);
  if (tree.topLevelItemCount() != items.size()) {
    tree.clear();
    for (const QString& text : items) tree.addTopLevelItem(new QTreeWidgetItem({text}));
  } else {
    for (int i = 0; i < items.size(); ++i) {
      QTreeWidgetItem* node = tree.topLevelItem(i);
      if (node->text(0) != items[i]) node->setText(0, items[i]);
    }
  }
  // An out-of-range itemIndex gives a null current item, which clears the tree's selection.
  QTreeWidgetItem* current = c.itemIndex >= 0 && c.itemIndex < tree.topLevelItemCount()
                                 ? tree.topLevelItem(c.itemIndex)
                                 : nullptr;
  if (tree.currentItem() != current) tree.setCurrentItem(current);
}

void PaintList(QListWidget& list, const Control& c) {
  const QStringList items = ToQList(c.items);
  QStringList shown;
  for (int i = 0; i < list.count(); ++i) shown.push_back(list.item(i)->text());
  if (!SameItems(shown, items)) {
    list.clear();
    list.addItems(items);
  }
  const int row = c.itemIndex >= 0 && c.itemIndex < list.count() ? c.itemIndex : -1;
  if (list.currentRow() != row) list.setCurrentRow(row);
}

}  // namespace

// The model is held by reference and must outlive the binder and every connection it makes.
Binder::Binder(UiModel& model, QObject* parent) : QObject(parent), model_(model) {}

Binder::~Binder() = default;

// The name is checked before any state changes; a name may carry several bindings, each painted at
// every sync of that name.
void Binder::Add(std::string_view name, Binding binding) {
  model_.Names().Require(name);
  auto it = bindings_.find(name);
  if (it == bindings_.end())
    it = bindings_.emplace(std::string(name), std::vector<Binding>{}).first;
  it->second.push_back(std::move(binding));
  // Queued so that the new widget is painted at the next sync even if the model has not changed
  // the control since.
  pending_.insert(std::string(name));
}

// A null widget is ignored. A widget that matches no class below stays Generic: only enabled,
// visible and the hint are painted on it, and nothing is written back.
void Binder::Bind(std::string_view name, QWidget* widget) {
  if (widget == nullptr) return;
  if (auto* bar = qobject_cast<QStatusBar*>(widget)) {
    BindStatusBar(name, bar);
    return;
  }
  Kind kind = Kind::Generic;
  if (qobject_cast<QLabel*>(widget)) {
    kind = Kind::Label;
  } else if (qobject_cast<QAbstractButton*>(widget)) {
    kind = Kind::Button;
  } else if (qobject_cast<QComboBox*>(widget)) {
    kind = Kind::Combo;
  } else if (qobject_cast<QLineEdit*>(widget)) {
    kind = Kind::LineEdit;
  } else if (qobject_cast<QPlainTextEdit*>(widget)) {
    kind = Kind::PlainText;
  } else if (qobject_cast<QSpinBox*>(widget)) {
    kind = Kind::SpinBox;
  } else if (qobject_cast<QGroupBox*>(widget)) {
    kind = Kind::GroupBox;
  } else if (auto* grid = qobject_cast<QTableWidget*>(widget)) {
    // The grids keep their title rows and columns among their cells.
    kind = Kind::Grid;
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
  } else if (qobject_cast<QProgressBar*>(widget)) {
    kind = Kind::Progress;
  } else if (qobject_cast<QTreeWidget*>(widget)) {
    kind = Kind::Tree;
  } else if (qobject_cast<QListWidget*>(widget)) {
    kind = Kind::List;
  } else if (qobject_cast<QStackedWidget*>(widget)) {
    kind = Kind::Pages;
  }
  Binding b;
  b.kind = kind;
  b.widget = widget;
  ConnectUserEvents(std::string(name), kind, widget);
  Add(name, std::move(b));
}

void Binder::BindPicture(std::string_view name, QLabel* picture) {
  if (picture == nullptr) return;
  Binding b;
  b.kind = Kind::Picture;
  b.widget = picture;
  Add(name, std::move(b));
}

// addPermanentWidget appends left to right, so the order 0, 2, 1 puts panel 2 between the others,
// and its stretch of 1 gives it the free width.
void Binder::BindStatusBar(std::string_view name, QStatusBar* bar) {
  if (bar == nullptr) return;
  Binding b;
  b.kind = Kind::StatusBar;
  b.widget = bar;
  // Panel 0 at the left, panel 2 taking the free width after it, panel 1 at the right edge.
  for (int i : {0, 2, 1}) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(QStringLiteral("%1Panel%2").arg(ToQ(name)).arg(i));
    panel->setContentsMargins(6, 0, 6, 0);
    bar->addPermanentWidget(panel, i == 2 ? 1 : 0);
    b.panels[i] = panel;
  }
  Add(name, std::move(b));
}

// Only the caption is painted: Paint returns before enabled, visible and the hint for this kind.
void Binder::BindWindowTitle(std::string_view name, QWidget* window) {
  if (window == nullptr) return;
  Binding b;
  b.kind = Kind::WindowTitle;
  b.widget = window;
  Add(name, std::move(b));
}

// Paint calls the applier and returns at once, so enabled, visible and the hint are left to the
// applier; the widget only serves Widget().
void Binder::BindCustom(std::string_view name, Applier apply, QWidget* widget) {
  Binding b;
  b.kind = Kind::Custom;
  b.widget = widget;
  b.custom = std::move(apply);
  Add(name, std::move(b));
}

// One handler per name: a second call replaces the first. OnChange below works the same way.
void Binder::OnClick(std::string_view name, Handler handler) {
  model_.Names().Require(name);
  clickHandlers_[std::string(name)] = std::move(handler);
}

void Binder::OnChange(std::string_view name, Handler handler) {
  model_.Names().Require(name);
  changeHandlers_[std::string(name)] = std::move(handler);
}

// Each lambda captures a copy of the name and the widget pointer. Labels, group boxes, grids,
// progress bars, pages, pictures and generic widgets get no connection and write nothing back.
void Binder::ConnectUserEvents(const std::string& name, Kind kind, QWidget* widget) {
  switch (kind) {
    case Kind::Button: {
      auto* button = static_cast<QAbstractButton*>(widget);
      connect(button, &QAbstractButton::clicked, this,
              [this, name, button] { UserClicked(name, button); });
      break;
    }
    case Kind::Combo: {
      auto* combo = static_cast<QComboBox*>(widget);
      connect(combo, &QComboBox::currentIndexChanged, this, [this, name, combo](int index) {
        Control& c = model_[name];
        c.itemIndex = index;
        // An editable combo's text is the chosen item; both are written at once so that the
        // sync in between never puts the old text back.
        if (combo->isEditable())
          c.caption = ToStd(index >= 0 ? combo->itemText(index) : combo->currentText());
        UserChanged(name);
      });
      // Runs on each keystroke and takes the combo's currentIndex as it stands at that moment,
      // alongside the typed text.
      connect(combo, &QComboBox::editTextChanged, this, [this, name, combo](const QString& text) {
        if (!combo->isEditable()) return;
        Control& c = model_[name];
        c.caption = ToStd(text);
        c.itemIndex = combo->currentIndex();
        UserChanged(name);
      });
      break;
    }
    case Kind::LineEdit: {
      auto* edit = static_cast<QLineEdit*>(widget);
      connect(edit, &QLineEdit::textChanged, this, [this, name](const QString& text) {
        model_[name].caption = ToStd(text);
        UserChanged(name);
      });
      break;
    }
    case Kind::PlainText: {
      // Typed or pasted text: the memo's lines become the control's items.
      auto* memo = static_cast<QPlainTextEdit*>(widget);
      connect(memo, &QPlainTextEdit::textChanged, this, [this, name, memo] {
        std::vector<std::string> lines;
        // Split keeps empty parts: "a\n" gives the items {"a", ""}, and Paint's join turns them
        // back into the same text, so the memo is not rewritten.
        for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
          lines.push_back(ToStd(line));
        model_[name].items = std::move(lines);
        UserChanged(name);
      });
      break;
    }
    case Kind::SpinBox: {
      auto* spin = static_cast<QSpinBox*>(widget);
      connect(spin, &QSpinBox::valueChanged, this, [this, name](int value) {
        model_[name].position = value;
        UserChanged(name);
      });
      break;
    }
    case Kind::Tree: {
      auto* tree = static_cast<QTreeWidget*>(widget);
      connect(tree, &QTreeWidget::currentItemChanged, this,
              [this, name, tree](QTreeWidgetItem* current) {
                // A null current item, or one that is not top-level, gives -1.
                model_[name].itemIndex = current ? tree->indexOfTopLevelItem(current) : -1;
                UserChanged(name);
              });
      break;
    }
    case Kind::List: {
      auto* list = static_cast<QListWidget*>(widget);
      connect(list, &QListWidget::currentRowChanged, this, [this, name](int row) {
        model_[name].itemIndex = row;
        UserChanged(name);
      });
      break;
    }
    default:
      break;
  }
}

// Settle runs even without a handler, so whatever the user's edit changed is synced.
void Binder::UserChanged(const std::string& name) {
  auto it = changeHandlers_.find(name);
  if (it != changeHandlers_.end() && it->second) it->second();
  Settle();
}

// The checked state is written before the handler runs, so the handler reads the new state.
void Binder::UserClicked(const std::string& name, QWidget* widget) {
  auto* button = qobject_cast<QAbstractButton*>(widget);
  if (button != nullptr && button->isCheckable()) model_[name].checked = button->isChecked();
  auto it = clickHandlers_.find(name);
  if (it != clickHandlers_.end() && it->second) it->second();
  Settle();
}

// A null handler still settles, which syncs whatever changed by other means.
void Binder::Forward(const Handler& handler) {
  if (handler) handler();
  Settle();
}

// Sync comes first so that listeners of settled() see painted widgets; messages come last because
// a modal box runs an event loop of its own.
void Binder::Settle() {
  Sync();
  emit settled();
  ShowMessages();
}

void Binder::Sync() {
  std::set<std::string, std::less<>> names;
  // The swap empties pending_ in the same step; the set merges names both bound and changed, so
  // each is painted once.
  names.swap(pending_);
  // Every write stamps a new model revision: with none since the last sync there is nothing to
  // look for (most timer ticks change nothing).
  if (model_.Revision() != syncedRevision_) {
    for (auto& name : model_.ChangedSince(syncedRevision_)) names.insert(std::move(name));
  }
  // syncedRevision_ starts at 0, so the first sync asks for every change since revision 0.
  syncedRevision_ = model_.Revision();
  for (const auto& name : names) {
    auto it = bindings_.find(name);
    // Names changed in the model but never bound, or bound but absent from the model, are skipped.
    if (it == bindings_.end()) continue;
    const Control* control = model_.Find(name);
    if (control == nullptr) continue;
    for (const Binding& b : it->second) Paint(b, *control);
    // Counted once per name and sync, not per binding: a name with two bindings adds 1.
    ++paintCounts_[name];
  }
}

// Custom bindings return before the null check and the blocker; any other binding whose widget has
// been destroyed reads as null through QPointer and is skipped.
void Binder::Paint(const Binding& b, const Control& c) {
  if (b.kind == Kind::Custom) {
    if (b.custom) b.custom(c);
    return;
  }
  QWidget* w = b.widget;
  if (w == nullptr) return;
  const QSignalBlocker block(w);
  switch (b.kind) {
    case Kind::WindowTitle: {
      const QString title = ToQ(c.caption);
      if (w->windowTitle() != title) w->setWindowTitle(title);
      return;  // the window's own visibility is not the model's business
    }
    case Kind::StatusBar:
      // Panels past the end of items get empty text: with 2 items, panel 2 is cleared.
      for (int i = 0; i < Binding::kPanels; ++i) {
        if (b.panels[i] == nullptr) continue;
        const auto index = static_cast<std::size_t>(i);
        PaintText(*b.panels[i], index < c.items.size() ? ToQ(c.items[index]) : QString());
      }
      // The clock panel changes its text every second: held at the widest size it has needed,
      // a new time does not lay out the whole status bar again.
      if (QLabel* clock = b.panels[1]) {
        const QSize need = clock->sizeHint();
        // The width only grows and the height follows sizeHint: after a 60-pixel time, a 55-pixel
        // one keeps 60.
        if (need.width() > clock->minimumWidth() || need.height() != clock->minimumHeight()) {
          clock->setFixedSize(std::max(need.width(), clock->minimumWidth()), need.height());
        }
      }
      break;
    case Kind::Label:
      PaintText(*static_cast<QLabel*>(w), ToQ(c.caption));
      break;
    case Kind::Button: {
      auto* button = static_cast<QAbstractButton*>(w);
      const QString text = ToQ(c.caption);
      if (button->text() != text) button->setText(text);
      // Only checkable buttons take checked; for the others the field is ignored.
      if (button->isCheckable() && button->isChecked() != c.checked) button->setChecked(c.checked);
      break;
    }
    case Kind::Combo:
      PaintCombo(*static_cast<QComboBox*>(w), c);
      break;
    case Kind::LineEdit: {
      auto* edit = static_cast<QLineEdit*>(w);
      const QString text = ToQ(c.caption);
      if (edit->text() != text) edit->setText(text);
      break;
    }
    case Kind::PlainText: {
      auto* memo = static_cast<QPlainTextEdit*>(w);
      const QString text = ToQList(c.items).join(QLatin1Char('\n'));
      if (memo->toPlainText() != text) memo->setPlainText(text);
      break;
    }
    case Kind::SpinBox: {
      auto* spin = static_cast<QSpinBox*>(w);
      if (spin->value() != c.position) spin->setValue(c.position);
      break;
    }
    case Kind::GroupBox: {
      auto* box = static_cast<QGroupBox*>(w);
      const QString title = ToQ(c.caption);
      if (box->title() != title) box->setTitle(title);
      break;
    }
    case Kind::Grid:
      PaintGrid(*static_cast<QTableWidget*>(w), c);
      break;
    case Kind::Progress: {
      auto* bar = static_cast<QProgressBar*>(w);
      if (bar->value() != c.position) bar->setValue(c.position);
      break;
    }
    case Kind::Tree:
      PaintTree(*static_cast<QTreeWidget*>(w), c);
      break;
    case Kind::List:
      PaintList(*static_cast<QListWidget*>(w), c);
      break;
    case Kind::Pages: {
      auto* pages = static_cast<QStackedWidget*>(w);
      // An out-of-range itemIndex leaves the current page as it was, unlike combos and lists,
      // which clear their selection.
      if (c.itemIndex >= 0 && c.itemIndex < pages->count() && pages->currentIndex() != c.itemIndex)
        pages->setCurrentIndex(c.itemIndex);
      break;
    }
    case Kind::Picture:
    case Kind::Generic:
    case Kind::Custom:
      break;
  }
  // Reached by every kind except WindowTitle and Custom, which returned above; pictures and
  // generic widgets get only these two steps.
  PaintEnabledVisible(*w, c);
  PaintHint(*w, c);
}

void Binder::SetMessageSink(MessageSink sink) { messageSink_ = std::move(sink); }

// The caller owns the box: ShowMessages deletes it after exec.
QMessageBox* Binder::MakeMessageBox(QWidget* parent, const QString& title, const QString& text,
                                   MessageKind kind) {
  auto* box = new QMessageBox(
      kind == MessageKind::Warning ? QMessageBox::Warning : QMessageBox::Information, title, text,
      QMessageBox::Ok, parent);
  // A short text makes a narrow box whose title bar would cut the title: the box is made at
  // least as wide as the title plus the title bar's icon and buttons. The box sizes itself to
  // its layout's minimum width, so the room is kept by a spacer across the layout.
  const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
  const int titleBar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
  // The wider of the title in the title-bar font and in the box's font, plus four title-bar
  // heights of at least 20 pixels: a 200-pixel title with a 24-pixel bar gives 200 + 96 = 296.
  const int wanted = std::max(metrics.horizontalAdvance(title), QFontMetrics(box->font())
                                                                    .horizontalAdvance(title)) +
                     4 * std::max(titleBar, 20);
  // The spacer takes a new bottom row across every column with zero height; a layout that is not a
  // QGridLayout leaves the box as built.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box;
}

void Binder::ShowMessages() {
  // Runs before the guard, so a nested call from a timer during exec only appends to the queue and
  // returns.
  for (auto& m : model_.TakeMessages()) messages_.push_back(std::move(m));
  // A modal box runs its own event loop, in which timers go on ticking; their messages queue
  // behind the one being shown instead of stacking boxes.
  if (showingMessage_) return;
  showingMessage_ = true;
  while (!messages_.empty()) {
    // Taken off the queue before the box shows, so nested calls that append during exec land
    // behind it.
    const PendingMessage message = std::move(messages_.front());
    messages_.pop_front();
    const QString text = ToQ(message.text);
    // The message's own caption, else the window's title control in windows that declare one.
    const QString title = !message.title.empty() ? ToQ(message.title)
                          : !messageTitle_.empty() && model_.Names().Declares(messageTitle_)
                              ? ToQ(model_.Get(messageTitle_).caption)
                              : QString();
    // A sink replaces the boxes entirely and is called at once, in queue order.
    if (messageSink_) {
      messageSink_(title, text);
    } else {
      QMessageBox* box = MakeMessageBox(messageParent_, title, text, message.kind);
      box->exec();
      delete box;
    }
    // Messages the model raised while this one was shown are queued, so the loop runs until none
    // remain.
    for (auto& m : model_.TakeMessages()) messages_.push_back(std::move(m));
  }
  showingMessage_ = false;
}

// In sorted name order, since bindings_ is a map.
std::vector<std::string> Binder::BoundNames() const {
  std::vector<std::string> names;
  names.reserve(bindings_.size());
  for (const auto& [name, list] : bindings_) names.push_back(name);
  return names;
}

// The first non-null widget among the name's bindings; a custom binding with no widget is passed
// over.
QWidget* Binder::Widget(std::string_view name) const {
  model_.Names().Require(name);
  auto it = bindings_.find(name);
  if (it == bindings_.end()) return nullptr;
  for (const Binding& b : it->second) {
    if (b.widget != nullptr) return b.widget;
  }
  return nullptr;
}

// No declaration check here: an unknown name, a name without a status bar binding, or an index
// outside 0..2 gives null.
QLabel* Binder::StatusPanel(std::string_view name, int index) const {
  if (index < 0 || index >= Binding::kPanels) return nullptr;
  auto it = bindings_.find(name);
  if (it == bindings_.end()) return nullptr;
  for (const Binding& b : it->second) {
    if (b.kind == Kind::StatusBar) return b.panels[index];
  }
  return nullptr;
}

int Binder::PaintCount(std::string_view name) const {
  auto it = paintCounts_.find(name);
  return it == paintCounts_.end() ? 0 : it->second;
}

bool Binder::HasClickHandler(std::string_view name) const {
  auto it = clickHandlers_.find(name);
  return it != clickHandlers_.end() && it->second;
}

// True only for Button bindings; a handler from OnClick on a name with no button binding is never
// called by a click.
bool Binder::ForwardsClicks(std::string_view name) const {
  auto it = bindings_.find(name);
  if (it == bindings_.end()) return false;
  for (const Binding& b : it->second)
    if (b.kind == Kind::Button) return true;
  return false;
}

}  // namespace vixa::app
