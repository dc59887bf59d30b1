/*
 * Builds the shared widgets of the settings pages and binds each one to the binder under its
 * object name, so that the model drives captions, visibility and enabled state. Row groups lay out
 * one grid row per setting: caption, read-only current value, then entry. Code boxes, model tabs
 * and the access panel also register custom bindings that re-apply model state whenever the
 * control changes. InstallEntryAids runs over an already built page: it finds widgets by name,
 * puts validators on them, and installs one filter that forwards focus and wheel events to the
 * core, so it must come after the widgets exist.
 */
#include "app/pages/settings_widgets.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>
#include <string>

#include "app/binder.h"
#include "app/entry_rule_validator.h"
#include "app/qt_convert.h"
#include "settings/settings_entry.h"
#include "shell/main_form.h"
#include "shell/settings_access.h"

namespace vixa::app {

namespace {

// Converts through ToQ from a string_view; the other builders in this file use Latin-1 conversion
// of const char* names instead.
QString Name(std::string_view name) { return ToQ(name); }

// The entry of a row: a pick-only list for a combo row, a line edit otherwise.
QWidget* MakeEntry(PageContext& ctx, QWidget* parent, std::string_view name) {
  QWidget* w = nullptr;
  if (name.starts_with("ComboBox")) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumContentsLength(6);
    w = combo;
  } else {
    auto* edit = new QLineEdit(parent);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    w = edit;
  }
  w->setObjectName(Name(name));
  ctx.binder.Bind(name, w);
  return w;
}

// ClickFocus keeps the edit out of the Tab chain, while a click still focuses it so its text can
// be selected. The binder fills the text.
QLineEdit* MakeReadOnly(PageContext& ctx, QWidget* parent, std::string_view name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(Name(name));
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::ClickFocus);
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
  ctx.binder.Bind(name, edit);
  return edit;
}

}  // namespace

QWidget* MakeCurrentEdit(PageContext& ctx, QWidget* parent, const char* name) {
  return MakeReadOnly(ctx, parent, name);
}

// Rows whose control FindSettingRow does not know are skipped, and gridRow counts only placed
// rows, so there are no gaps. The columns are: 0 caption, 1 current value, 2 entry or clock
// entries, 3 an empty stretch column that takes spare width.
QGroupBox* MakeRowGroup(PageContext& ctx, QWidget* parent, const char* name,
                        std::span<const std::string_view> controls) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  ctx.binder.Bind(name, box);
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(6);
  int gridRow = 0;
  for (std::string_view control : controls) {
    const SettingRow* row = FindSettingRow(control);
    if (row == nullptr) continue;
    auto* caption = new QLabel(box);
    caption->setObjectName(Name(row->label));
    ctx.binder.Bind(row->label, caption);
    grid->addWidget(caption, gridRow, 0);
    grid->addWidget(MakeReadOnly(ctx, box, row->current), gridRow, 1);
    if (row->shown == Shown::Clock) {
      // Date, time and the button that takes the PC's time move together; a layout (not a
      // widget) holds them so that the row takes no room while all three are hidden.
      auto* entries = new QHBoxLayout;
      // kClockEntries fixes the left-to-right order. SpeedButtonTime becomes a plain push button,
      // and every other clock entry goes through MakeEntry, so it follows the same combo/edit
      // rule.
      for (std::string_view entry : kClockEntries) {
        QWidget* w = nullptr;
        if (entry == ctl::SpeedButtonTime) {
          auto* button = new QPushButton(box);
          button->setObjectName(Name(entry));
          ctx.binder.Bind(entry, button);
          w = button;
        } else {
          w = MakeEntry(ctx, box, entry);
        }
        entries->addWidget(w);
      }
      grid->addLayout(entries, gridRow, 2);
    } else {
      grid->addWidget(MakeEntry(ctx, box, row->control), gridRow, 2);
    }
    // The buddy is the read-only current-value edit in column 1. It was added just above for this
    // same gridRow, so itemAtPosition cannot come back empty here.
    caption->setBuddy(grid->itemAtPosition(gridRow, 1)->widget());
    ++gridRow;
  }
  // The stretch row after the last placed row pushes all rows to the top of the box instead of
  // spreading them.
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(gridRow, 1);
  return box;
}

// Order and content come straight from LayoutRows(group); nothing is filtered out.
std::vector<std::string_view> RowControls(RowGroup group) {
  std::vector<std::string_view> out;
  for (const LayoutRow& row : LayoutRows(group)) out.push_back(row.control);
  return out;
}

// Rows shown as Bits are left out, so a row group built from this list never gets a grid row for
// them.
std::vector<std::string_view> RowControlsOn(std::string_view page) {
  std::vector<std::string_view> out;
  for (const SettingRow& row : SettingRows)
    if (row.page == page && row.shown != Shown::Bits) out.push_back(row.control);
  return out;
}

// perColumn must be above zero, because the slot arithmetic divides by it. The list of boxes sits
// in a shared_ptr so that the one relayout lambda, copied into every box's binding, works on the
// same list after this call returns. Each box is bound twice: plainly, and with a custom hook that
// regrids all boxes whenever any of them changes.
QWidget* MakeCodeBoxes(PageContext& ctx, QWidget* parent, const BitBoxes& boxes, int perColumn) {
  auto* holder = new QWidget(parent);
  auto* grid = new QGridLayout(holder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(16);
  auto checks = std::make_shared<std::vector<QCheckBox*>>();
  for (std::string_view name : boxes) {
    auto* box = new QCheckBox(holder);
    box->setObjectName(Name(name));
    checks->push_back(box);
  }
  // Shown boxes take successive slots in bit order; hidden ones leave the grid.
  auto relayout = [grid, checks, perColumn](const Control&) {
    int slot = 0;
    for (QCheckBox* box : *checks) {
      // Every box is taken out first, so that hidden boxes leave the grid and shown ones go back
      // into fresh slots. For example, with perColumn 4 and box 2 hidden, box 3 takes slot 2 (row
      // 2, column 0) and box 5 takes slot 4 (row 0, column 1).
      grid->removeWidget(box);
      if (box->isHidden()) continue;
      grid->addWidget(box, slot % perColumn, slot / perColumn);
      ++slot;
    }
  };
  for (std::size_t b = 0; b < boxes.size(); ++b) {
    ctx.binder.Bind(boxes[b], (*checks)[b]);
    ctx.binder.BindCustom(boxes[b], relayout);
  }
  return holder;
}

QPushButton* MakeSetButton(PageContext& ctx, QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMinimumWidth(90);
  ctx.binder.Bind(name, button);
  return button;
}

// widgetResizable lets the area resize `inner` to its width, and the inner layout decides the
// height. A null name leaves the object name empty.
QScrollArea* MakeScroll(QWidget* parent, QWidget* inner, const char* name) {
  auto* scroll = new QScrollArea(parent);
  if (name != nullptr) scroll->setObjectName(QString::fromLatin1(name));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(inner);
  return scroll;
}

// The index is captured when the tab is added, so tabs must only ever be appended after this one;
// inserting or removing earlier tabs would make the hook update the wrong tab. The signal blocker
// stops currentChanged, which hiding the current tab can emit, from reaching other handlers.
// Comparing before setting skips updates that change nothing.
void AddModelTab(Binder& binder, QTabWidget* tabs, QWidget* tab, const char* name) {
  tab->setObjectName(QString::fromLatin1(name));
  const int index = tabs->addTab(tab, QString());
  binder.BindCustom(name, [tabs, index](const Control& c) {
    const QSignalBlocker block(tabs);
    if (tabs->tabText(index) != ToQ(c.caption)) tabs->setTabText(index, ToQ(c.caption));
    if (tabs->isTabVisible(index) != c.visible) tabs->setTabVisible(index, c.visible);
  });
}

// The panel and the content are both added to the page layout with stretch 1. The outer stretches
// 1:2 put the code row about one third of the way down the panel. The edit hides what is typed and
// is sixteen digit widths wide. OK is the default button.
void CoverWithAccessPanel(PageContext& ctx, QWidget* content, const AccessPanelNames& names) {
  auto* panel = new QFrame(ctx.page);
  panel->setObjectName(QString::fromLatin1(names.panel));
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* outer = new QVBoxLayout(panel);
  auto* row = new QHBoxLayout;
  outer->addStretch(1);
  outer->addLayout(row);
  outer->addStretch(2);
  auto* caption = new QLabel(panel);
  caption->setObjectName(QString::fromLatin1(names.label));
  auto* edit = new QLineEdit(panel);
  edit->setObjectName(QString::fromLatin1(names.edit));
  edit->setEchoMode(QLineEdit::Password);
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
  caption->setBuddy(edit);
  auto* ok = new QPushButton(panel);
  ok->setObjectName(QString::fromLatin1(names.button));
  ok->setDefault(true);
  row->addStretch(1);
  row->addWidget(caption);
  row->addWidget(edit);
  row->addWidget(ok);
  row->addStretch(1);

  Binder& binder = ctx.binder;
  binder.Bind(names.panel, panel);
  binder.Bind(names.label, caption);
  binder.Bind(names.edit, edit);
  binder.Bind(names.button, ok);
  // The content is there only once the panel is gone; until the model says otherwise the panel
  // covers the page, and the content, hidden and disabled, takes no focus, key or click.
  const auto cover = [content](bool covered) {
    if (content->isHidden() != covered) content->setVisible(!covered);
    if (content->isEnabled() == covered) content->setEnabled(!covered);
  };
  // Applied once now from the model's current value, so the content starts correctly covered or
  // shown before any change arrives.
  cover(binder.Model().Get(names.panel).visible);
  binder.BindCustom(names.panel, [cover](const Control& c) { cover(c.visible); });
  // Without an access object, the button and the Enter key get no handler, so the panel can show
  // but not open anything.
  if (ctx.access != nullptr) {
    SettingsAccess* access = ctx.access;
    const auto click = names.click;
    // `click` is a pointer to a member of SettingsAccess; it is called on ctx.access.
    binder.OnClick(names.button, [access, click] { (access->*click)(); });
    QObject::connect(edit, &QLineEdit::returnPressed, ok, &QPushButton::click);
  }
  ctx.layout->addWidget(panel, 1);
  ctx.layout->addWidget(content, 1);
}

namespace {

// Asks the core about every focus change and wheel step of the watched widgets. What an entry
// takes is judged by its validator (PutEntryRule), which sees typing, pastes and drops alike.
class EntryAidFilter : public QObject {
 public:
  // The filter is owned by its QObject parent. It holds references to the binder and the form, so
  // both must outlive that parent.
  EntryAidFilter(QObject* parent, Binder& binder, MainForm& form)
      : QObject(parent), binder_(binder), form_(form) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The name is copied into the forwarded lambdas, so they do not read the watched object again.
    const std::string name = watched->objectName().toStdString();
    switch (event->type()) {
      case QEvent::FocusIn:
        binder_.Forward([this, name] {
          AppState& s = form_.State();
          EntryEnter(s.ui, name, s.img.SettingImage, s.UpsType, s.LanguageIndex);
        });
        // Returns false for focus events, so the widget still receives them normally.
        return false;
      case QEvent::FocusOut:
        binder_.Forward([this, name] {
          EntryLeave(form_.State().ui, name, form_.State().img.SettingImage);
        });
        return false;
      case QEvent::Wheel: {
        // Only a watched object whose parent is a scroll area counts here, which holds for a
        // scroll area's viewport. Wheel events on watched entries pass through untouched.
        auto* area = qobject_cast<QScrollArea*>(watched->parent());
        if (area == nullptr) return false;
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta == 0) return false;
        // Rounds the magnitude up to whole 120-unit notches and flips the sign, so wheel up
        // scrolls back. For example, delta 120 gives -(239)/120 = -1, delta -60 gives 179/120 = 1,
        // and delta 240 gives -2.
        const int steps = delta > 0 ? -(delta + 119) / 120 : (-delta + 119) / 120;
        QScrollBar* bar = area->verticalScrollBar();
        const std::string box = area->objectName().toStdString();
        int position = 0;
        // The bar's live value is handed to the core first, so the step starts from where the user
        // actually is. Because `position` is read right after Forward, this relies on the callback
        // having run by then.
        binder_.Forward([&] {
          form_.State().ui[box].position = bar->value();
          position = ScrollWheel(form_.State().ui, box, steps, bar->maximum());
        });
        bar->setValue(position);
        // Consuming the event stops the scroll area from applying its own wheel step on top of the
        // core's.
        return true;
      }
      default:
        return false;
    }
  }

 private:
  Binder& binder_;
  MainForm& form_;
};

}  // namespace

// The name is read once, at install time. The refusal text reads LanguageIndex through a reference
// to the form state each time a change is refused, so a later language switch is used. That state
// must outlive the edit.
void PutEntryRule(PageContext& ctx, QLineEdit* edit) {
  const std::string name = edit->objectName().toStdString();
  const AppState& state = ctx.form.State();
  EntryRuleValidator::Install(
      edit,
      [name](std::string_view before, std::string_view after) {
        return EntryChange(name, before, after);
      },
      [name, &state](EntryVerdict verdict) {
        return ToQ(EntryRefusal(name, verdict, state.LanguageIndex));
      });
}

void InstallWheelStep(PageContext& ctx, QScrollArea* area) {
  // The filter is parented to the area and is deleted with it. It goes on the viewport because
  // wheel events land there.
  area->viewport()->installEventFilter(new EntryAidFilter(area, ctx.binder, ctx.form));
}

void InstallEntryAids(PageContext& ctx, QWidget* root) {
  // One filter, owned by root, serves every watched widget. findChildren only sees widgets that
  // already exist, and unnamed widgets are skipped.
  auto* filter = new EntryAidFilter(root, ctx.binder, ctx.form);
  for (QWidget* w : root->findChildren<QWidget*>()) {
    const std::string name = w->objectName().toStdString();
    if (name.empty()) continue;
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit != nullptr && HasEntryRule(name))
      PutEntryRule(ctx, edit);
    // Focus and wheel events are forwarded only for entries that have a key filter or a hint
    // label, and for EditUseModCap.
    if (FilterOf(name) != KeyFilter::None || !HintLabelOf(name).empty() ||
        name == ctl::EditUseModCap)
      w->installEventFilter(filter);
  }
  // The wheel reaches a scroll box through its viewport.
  for (const char* box : {ctl::ScrollBox1, ctl::ScrollBox2}) {
    // A scroll box that is missing under root is skipped.
    if (auto* area = root->findChild<QScrollArea*>(QString::fromLatin1(box)); area != nullptr)
      area->viewport()->installEventFilter(filter);
  }
  MainForm& form = ctx.form;
  ctx.binder.OnClick(ctl::SpeedButtonTime, [&form] {
    // The clock value comes from the local system time at the moment of the click.
    const QDateTime now = QDateTime::currentDateTime();
    SpeedButtonTimeClick(form.State().ui,
                         ClockValue{now.date().year(), now.date().month(), now.date().day(),
                                    now.time().hour(), now.time().minute(), now.time().second(),
                                    true});
  });
  ctx.binder.OnChange(ctl::DateTimePickerDataNew,
                      [&form] { DatePickerDataChange(form.State().ui); });
}

}  // namespace vixa::app
