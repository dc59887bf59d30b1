// Widgets shared by the settings pages: the rows of a settings group (caption, read-only current
// value, new-value entry) stacked in the order of the settings layout, the check boxes of a code
// register filling their slots, sub-page tabs that follow the model, and the access-code panel
// that covers a page until a code has opened it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "app/pages/page_context.h"
#include "settings/settings_layout.h"
#include "settings/settings_map.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace vixa::app {

class Binder;

// A group box named `name` whose grid holds the rows of `controls` (new-value control names of
// the settings map), one grid row each in the given order. A row the model hides takes no room,
// so the shown rows stack in the order of their slots.
QGroupBox* MakeRowGroup(PageContext& ctx, QWidget* parent, const char* name,
                        std::span<const std::string_view> controls);
// The new-value controls of a layout group, in stacking order.
std::vector<std::string_view> RowControls(RowGroup group);
// The new-value controls of the settings map's rows on sub-page `page`, in map order.
std::vector<std::string_view> RowControlsOn(std::string_view page);

// The check boxes of a code register (entry b for bit b) in a grid of `perColumn` rows: the
// boxes the model shows take successive slots in bit order, column by column.
QWidget* MakeCodeBoxes(PageContext& ctx, QWidget* parent, const BitBoxes& boxes, int perColumn);

// A read-only edit that shows a current value.
QWidget* MakeCurrentEdit(PageContext& ctx, QWidget* parent, const char* name);

// A Set button; its handler comes with the settings write, the model keeps its enabled state.
QPushButton* MakeSetButton(PageContext& ctx, QWidget* parent, const char* name);

// A scroll area over `inner` (a group that grows with its shown rows); `name` may be null.
QScrollArea* MakeScroll(QWidget* parent, QWidget* inner, const char* name);

// Adds `tab` to `tabs` at the next index, its title and visibility following control `name`.
void AddModelTab(Binder& binder, QTabWidget* tabs, QWidget* tab, const char* name);

// Names of an access-code panel and its handler.
struct AccessPanelNames {
  const char* panel;
  const char* label;
  const char* edit;
  const char* button;
  void (SettingsAccess::*click)();
};
// Puts the panel and `content` on the page: while the model shows the panel, the content is
// hidden, so nothing of the page can be reached before a code has opened it.
void CoverWithAccessPanel(PageContext& ctx, QWidget* content, const AccessPanelNames& names);

// Hooks the entry aids of the settings core to the entries under `root`: each change the user
// makes to an entry (typing, a paste, a drop) is judged whole by the entry's key filter and
// length limit before the edit keeps it (PutEntryRule), focus moving in and
// out shows and clears the range hints (and clamps where the core clamps), the clock button and
// the date picker follow their rules, and a wheel step over ScrollBox1 or ScrollBox2 moves it by
// the core's step.
void InstallEntryAids(PageContext& ctx, QWidget* root);

// Puts the settings core's rule for the entry named like `edit` on it; a refused change shows
// the core's words in the current language.
void PutEntryRule(PageContext& ctx, QLineEdit* edit);

// A wheel step over `area` (a scroll box of the model, by its object name) moves it by the
// core's step.
void InstallWheelStep(PageContext& ctx, QScrollArea* area);

}  // namespace vixa::app
