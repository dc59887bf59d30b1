// What a page builder gets: its page widget (object name TabSheetN) with a vertical layout under
// the page title, the binder to register its controls and handlers with, and the main form whose
// handlers the page's events call.
//
// A page builder creates its widgets as children of `page`, adds them to `layout` (or to layouts
// of its own nested in it), gives each named control to the binder (binder.Bind("LabelX", w)),
// and registers the core handlers of its buttons and selections (binder.OnClick / OnChange).
// It holds no state and decides nothing: everything it shows comes from the model.
// Pages guarded by an access code get their panel's handler from `access`.
#pragma once

class QLabel;
class QVBoxLayout;
class QWidget;

namespace vixa {
class MainForm;
class SettingsAccess;
class ShutdownPage;
}

namespace vixa::app {

class Binder;

struct PageContext {
  QWidget* page;
  QVBoxLayout* layout;
  QLabel* title;  // shows the page's navigation name
  Binder& binder;
  MainForm& form;
  // The access-code panels' handlers; null when the window runs without the shell (the panels
  // are drawn but take no code).
  SettingsAccess* access = nullptr;
  // The PC shutdown page's handlers; null when the window runs without the shell (the page is
  // drawn but its buttons do nothing).
  ShutdownPage* shutdown = nullptr;
};

}  // namespace vixa::app
