// The one binder between the presentation model and the widgets.
//
// Each named control of the model is registered with the widget that shows it (no lookups by
// object name). Sync() repaints every control changed since the previous sync, by the widget's
// kind, with the widget's signals blocked so that rendering never writes back into the model.
// User edits go the other way: a selection or a typed text is written into the control
// (itemIndex, caption, checked), a click calls the handler registered for the control; after
// every forwarded event the binder settles: it syncs and shows the message boxes the core raised.
//
// What each kind shows (common to all widgets: `enabled`, `visible`, and `hint` as the tool tip):
//   QLabel             caption
//   picture QLabel     nothing else (BindPicture: the picture is drawn by the window)
//   QAbstractButton    caption, checked (check boxes, radio buttons, checkable buttons)
//   QComboBox          items, itemIndex; an editable combo shows `caption` as its text
//   QLineEdit          caption
//   QPlainTextEdit     items, one line each (typed text is written back the same way)
//   QSpinBox           position
//   QGroupBox          caption as its title
//   QTableWidget       colCount, rowCount, cells, cellColors, colWidths (characters)
//   QProgressBar       position
//   QTreeWidget        items as top-level nodes, itemIndex as the current node
//   QListWidget        items, itemIndex
//   QStackedWidget     itemIndex as the current page
//   QStatusBar         items[0], items[1], items[2] in three panels (BindStatusBar)
//   window title       caption (BindWindowTitle)
//   anything else      BindCustom: a function that renders the control (charts, diagrams)
//
// Only controls the model's window declares can be bound or given handlers; any other name
// throws std::logic_error, as the model does.
//
// Charts (QChartView, the control's `series` and `axes`) are to be rendered by a chart painter
// registered through BindCustom, or by a Chart kind added to Paint() beside the others.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/controls/main_form_controls.h"
#include "model/ui_model.h"

class QLabel;
class QMessageBox;
class QStatusBar;

namespace vixa::app {

class Binder : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void()>;
  using Applier = std::function<void(const Control&)>;
  using MessageSink = std::function<void(const QString& title, const QString& text)>;

  explicit Binder(UiModel& model, QObject* parent = nullptr);
  ~Binder() override;

  // Registers `widget` as the view of control `name`; the widget's class decides what is shown
  // and which user edits are written back. The control is painted at the next sync.
  void Bind(std::string_view name, QWidget* widget);
  // A picture: only `visible` and `enabled` apply, the caption never replaces the picture.
  void BindPicture(std::string_view name, QLabel* picture);
  // A status bar with three panels (permanent labels) for items[0], items[1] and items[2]:
  // the link state at the left, the clock at the right edge, and between them a note that takes
  // the free width.
  void BindStatusBar(std::string_view name, QStatusBar* bar);
  // The caption of the control becomes the window's title.
  void BindWindowTitle(std::string_view name, QWidget* window);
  // Extension point for controls no standard kind covers (charts, drawings): `apply` is called
  // with the control whenever it changed. `widget` (may be null) is what Widget() returns.
  void BindCustom(std::string_view name, Applier apply, QWidget* widget = nullptr);

  // Core handler of a click on the control (buttons, check boxes). A checkable widget has its
  // new `checked` state written into the model first.
  void OnClick(std::string_view name, Handler handler);
  // Core handler run after a user selection or edit has been written into the control.
  void OnChange(std::string_view name, Handler handler);

  // Runs a core handler (timer tick, port notification, any event a page forwards), then
  // settles.
  void Forward(const Handler& handler);
  // Sync, then show the pending message boxes, then emit settled().
  void Settle();
  // Repaints every bound control changed since the previous sync.
  void Sync();

  // Where message boxes go; by default a modal box over the window (MakeMessageBox), titled
  // with the caption of the control set by SetMessageTitle ("Application" unless changed).
  void SetMessageSink(MessageSink sink);
  void SetMessageParent(QWidget* parent) { messageParent_ = parent; }
  void SetMessageTitle(std::string_view controlName) { messageTitle_ = controlName; }

  // The message box of a core message: the warning icon for a warning, the information icon
  // otherwise, an OK button, and wide enough that its window title is never cut.
  static QMessageBox* MakeMessageBox(QWidget* parent, const QString& title, const QString& text,
                                     MessageKind kind);

  // Names of every control bound so far (widgets, pictures, bars, titles and custom painters).
  std::vector<std::string> BoundNames() const;
  // The widget bound to `name`, or null.
  QWidget* Widget(std::string_view name) const;
  // The panels of a status bar bound with BindStatusBar, 0 to 2 (null if none).
  QLabel* StatusPanel(std::string_view name, int index) const;
  // How often the control has been painted (tests and diagnostics).
  int PaintCount(std::string_view name) const;
  // Whether a click on the control reaches a core handler (OnClick), and whether the binder
  // forwards the clicks of its widget at all (widgets bound by kind as buttons).
  bool HasClickHandler(std::string_view name) const;
  bool ForwardsClicks(std::string_view name) const;

  UiModel& Model() { return model_; }

 signals:
  // After every settle: the window re-reads the timer switches and the port.
  void settled();

 private:
  enum class Kind {
    Generic,
    Label,
    Picture,
    Button,
    Combo,
    LineEdit,
    PlainText,
    SpinBox,
    GroupBox,
    Grid,
    Progress,
    Tree,
    List,
    Pages,
    StatusBar,
    WindowTitle,
    Custom,
  };
  struct Binding {
    Kind kind = Kind::Generic;
    QPointer<QWidget> widget;
    static constexpr int kPanels = 3;
    QPointer<QLabel> panels[kPanels];
    Applier custom;
  };

  void Add(std::string_view name, Binding binding);
  void ConnectUserEvents(const std::string& name, Kind kind, QWidget* widget);
  void Paint(const Binding& binding, const Control& control);
  void UserChanged(const std::string& name);
  void UserClicked(const std::string& name, QWidget* widget);
  void ShowMessages();

  UiModel& model_;
  std::map<std::string, std::vector<Binding>, std::less<>> bindings_;
  std::map<std::string, Handler, std::less<>> clickHandlers_;
  std::map<std::string, Handler, std::less<>> changeHandlers_;
  std::map<std::string, int, std::less<>> paintCounts_;
  std::set<std::string, std::less<>> pending_;  // bound since the last sync
  std::uint64_t syncedRevision_ = 0;

  MessageSink messageSink_;
  QPointer<QWidget> messageParent_;
  std::string messageTitle_ = ctl::Application;
  std::deque<PendingMessage> messages_;
  bool showingMessage_ = false;
};

}  // namespace vixa::app
