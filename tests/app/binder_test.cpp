// The binder: model controls painted on their widgets by kind, only what changed, without
// feedback; user edits and clicks written back; message boxes shown after events.
#include "app/binder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/qt_convert.h"

namespace vixa::app {
namespace {

// The window these tests bind: the binder is generic, so it gets its own declarations.
constexpr ControlDecl kTestControls[] = {
    {"Application"}, {"ButtonConnect"},    {"ChartByVolt"}, {"CheckBoxEPO"},      {"ComboBox1"},
    {"ComboBox2"},   {"ComboBoxProto"},    {"EditUpsAddr"}, {"GroupBoxUpsEvent"}, {"ImageConned"},
    {"Label1"},      {"Label9"},           {"LabelA"},      {"LabelB"},           {"LabelC"},
    {"LabelDesign"}, {"LabelGone"},        {"LabelState"},  {"ListBox1"},         {"MainForm"},
    {"Memo1"},       {"Other"},            {"PageControl1"}, {"ProgressBarSCode"}, {"SEMaxRunTime"},
    {"StatusBar1"},  {"StringGridModule"}, {"TreeView1"},   {"Unbound"},
};
// kTestWindow is one page holding every name in kTestControls. The model and the binder built from
// it accept only these names, so "LabelTypo" is refused further down while "LabelA" binds.
constexpr ControlPage kTestWindow[] = {{"binder test window", kTestControls}};

// Each test gets a fresh model, binder and root widget. Messages the binder would show in a modal
// box go to the sink set in the constructor instead, so tests can read them without a box on
// screen.
class BinderTest : public ::testing::Test {
 protected:
  BinderTest() {
    // Title and text are pushed together, so shown[i] and shownTitles[i] always describe the same
    // message.
    binder.SetMessageSink([this](const QString& title, const QString& text) {
      shownTitles.push_back(title);
      shown.push_back(text);
    });
  }

  // Make creates a W as a child of root, so root deletes it at the end of the test. It then binds
  // the widget under name. The binder chooses how to paint a control from the widget's type, which
  // the per-kind tests below rely on.
  template <class W>
  W* Make(const char* name) {
    auto* w = new W(&root);
    binder.Bind(name, w);
    return w;
  }

  // The declaration order matters. The binder holds the model it is built with, and members are
  // destroyed in reverse order. So root and the bound widgets go first, then the binder, and the
  // model last.
  UiModel model{kTestWindow};
  Binder binder{model};
  QWidget root;
  std::vector<QString> shown;
  std::vector<QString> shownTitles;
};

// ---- painting by kind ----

TEST_F(BinderTest, LabelShowsCaptionAndVisibility) {
  auto* label = Make<QLabel>("Label1");
  // Caption becomes the label's text and visible=false hides it. Showing it again needs only the
  // visible flag to change before the next Sync.
  model["Label1"].caption = "电压 230.0";
  model["Label1"].visible = false;
  binder.Sync();
  EXPECT_EQ(label->text(), QStringLiteral("电压 230.0"));
  EXPECT_TRUE(label->isHidden());
  model["Label1"].visible = true;
  binder.Sync();
  EXPECT_FALSE(label->isHidden());
}

TEST_F(BinderTest, PictureKeepsItsPictureAndFollowsVisibility) {
  auto* picture = new QLabel(&root);
  QPixmap pm(8, 8);
  pm.fill(Qt::green);
  picture->setPixmap(pm);
  // BindPicture, not Bind: for a picture control the caption is not written as text. The test
  // checks that the pixmap survives and only visibility follows the model.
  binder.BindPicture("ImageConned", picture);
  model["ImageConned"].caption = "not a text";
  model["ImageConned"].visible = false;
  binder.Sync();
  EXPECT_TRUE(picture->isHidden());
  EXPECT_TRUE(picture->text().isEmpty());
  EXPECT_FALSE(picture->pixmap().isNull());
}

TEST_F(BinderTest, ButtonShowsCaptionEnabledAndChecked) {
  auto* check = Make<QCheckBox>("CheckBoxEPO");
  auto* button = Make<QPushButton>("ButtonConnect");
  model["CheckBoxEPO"].caption = "EPO";
  model["CheckBoxEPO"].checked = true;
  model["ButtonConnect"].caption = "Disconnect";
  model["ButtonConnect"].enabled = false;
  binder.Sync();
  EXPECT_EQ(check->text(), QStringLiteral("EPO"));
  EXPECT_TRUE(check->isChecked());
  EXPECT_EQ(button->text(), QStringLiteral("Disconnect"));
  EXPECT_FALSE(button->isEnabled());
  model["ButtonConnect"].enabled = true;
  model["CheckBoxEPO"].checked = false;
  binder.Sync();
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(check->isChecked());
}

TEST_F(BinderTest, ComboShowsItemsAndSelection) {
  auto* combo = Make<QComboBox>("ComboBox1");
  // itemIndex 2 selects "Auto", the third of the three items.
  model["ComboBox1"].items = {"1200", "2400", "Auto"};
  model["ComboBox1"].itemIndex = 2;
  binder.Sync();
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(1), QStringLiteral("2400"));
  EXPECT_EQ(combo->currentIndex(), 2);
  // A new list replaces the old; an index outside the list selects nothing.
  model["ComboBox1"].items = {"9600"};
  // Five is outside a one-item list, so after Sync currentIndex is -1 rather than clamped to the
  // last item.
  model["ComboBox1"].itemIndex = 5;
  binder.Sync();
  ASSERT_EQ(combo->count(), 1);
  EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(BinderTest, EditableComboShowsCaptionAsItsText) {
  auto* combo = Make<QComboBox>("ComboBox2");
  // The combo is made editable before the first Sync. The caption then sets the edit text even
  // though itemIndex is -1 and the text is not one of the items.
  combo->setEditable(true);
  model["ComboBox2"].items = {"/dev/ttyS0", "/dev/ttyUSB0"};
  model["ComboBox2"].itemIndex = -1;
  model["ComboBox2"].caption = "/dev/ttyACM7";  // typed, not in the list
  binder.Sync();
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentText(), QStringLiteral("/dev/ttyACM7"));
  model["ComboBox2"].itemIndex = 1;
  model["ComboBox2"].caption = "/dev/ttyUSB0";
  binder.Sync();
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(combo->currentText(), QStringLiteral("/dev/ttyUSB0"));
}

TEST_F(BinderTest, EditShowsCaptionAndEnabled) {
  auto* edit = Make<QLineEdit>("EditUpsAddr");
  model["EditUpsAddr"].caption = "17";
  model["EditUpsAddr"].enabled = false;
  binder.Sync();
  EXPECT_EQ(edit->text(), QStringLiteral("17"));
  EXPECT_FALSE(edit->isEnabled());
}

TEST_F(BinderTest, SmallKindsShowTheirField) {
  auto* memo = Make<QPlainTextEdit>("Memo1");
  auto* spin = Make<QSpinBox>("SEMaxRunTime");
  auto* box = Make<QGroupBox>("GroupBoxUpsEvent");
  auto* progress = Make<QProgressBar>("ProgressBarSCode");
  spin->setRange(0, 100);
  model["Memo1"].items = {"1. one", "2. two"};
  model["SEMaxRunTime"].position = 42;
  model["GroupBoxUpsEvent"].caption = "Events";
  model["ProgressBarSCode"].position = 37;
  model["ProgressBarSCode"].visible = false;
  binder.Sync();
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("1. one\n2. two"));
  EXPECT_EQ(spin->value(), 42);
  EXPECT_EQ(box->title(), QStringLiteral("Events"));
  EXPECT_EQ(progress->value(), 37);
  EXPECT_TRUE(progress->isHidden());
}

TEST_F(BinderTest, GridShowsSizeCellsColoursAndWidths) {
  auto* grid = Make<QTableWidget>("StringGridModule");
  Control& c = model["StringGridModule"];
  // The model takes (column, row) while Qt takes (row, column). SetGridSize(3, 2) gives 3 columns
  // and 2 rows, and SetCell(2, 1, "X") is read back as grid->item(1, 2).
  c.SetGridSize(3, 2);
  c.SetCell(0, 0, "Module");
  c.SetCell(2, 1, "X");
  c.SetCellColor(2, 1, CellColor::Red);
  c.SetCellColor(1, 1, CellColor::Grid);
  // Widths 10 and 3 make column 0 wider than column 2. A width of 0 leaves column 1 at the
  // header's default section size.
  c.colWidths = {10, 0, 3};
  binder.Sync();
  ASSERT_EQ(grid->columnCount(), 3);
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Module"));
  EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("X"));
  EXPECT_EQ(grid->item(1, 2)->background().color(), CellQColor(CellColor::Red));
  EXPECT_EQ(grid->item(1, 1)->background().color(), CellQColor(CellColor::Grid));
  EXPECT_EQ(grid->item(0, 1)->background().style(), Qt::NoBrush);
  EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_GT(grid->columnWidth(0), grid->columnWidth(2));
  const int defaultWidth = grid->horizontalHeader()->defaultSectionSize();
  EXPECT_EQ(grid->columnWidth(1), defaultWidth);
  // Shrinking drops rows; a cleared colour goes back to the grid's own background.
  Control& again = model["StringGridModule"];  // write access stamps the change
  // Default maps to an invalid QColor, so the cell's background brush goes back to Qt::NoBrush.
  again.SetCellColor(1, 1, CellColor::Default);
  binder.Sync();
  EXPECT_EQ(grid->item(1, 1)->background().style(), Qt::NoBrush);
  // Reducing the rows from 2 to 1 removes the table's second row; the columns stay at 3.
  model["StringGridModule"].SetGridSize(3, 1);
  binder.Sync();
  EXPECT_EQ(grid->rowCount(), 1);
}

TEST_F(BinderTest, CellColoursAreDistinct) {
  // The five non-default colours must each map to a valid QColor, and no two may map to the same
  // one; the nested loop checks all 20 ordered pairs. Default alone maps to an invalid colour.
  const CellColor all[] = {CellColor::Red, CellColor::Grey, CellColor::Fixed, CellColor::Value,
                           CellColor::Grid};
  EXPECT_FALSE(CellQColor(CellColor::Default).isValid());
  for (CellColor a : all) {
    EXPECT_TRUE(CellQColor(a).isValid());
    for (CellColor b : all) {
      if (a != b) {
        EXPECT_NE(CellQColor(a), CellQColor(b));
      }
    }
  }
}

TEST_F(BinderTest, TreeAndListShowItemsAndCurrent) {
  auto* tree = Make<QTreeWidget>("TreeView1");
  auto* list = Make<QListWidget>("ListBox1");
  model["TreeView1"].items = {"Home", "BypassData", "About"};
  model["TreeView1"].itemIndex = 1;
  model["ListBox1"].items = {"a", "b"};
  model["ListBox1"].itemIndex = 0;
  binder.Sync();
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("About"));
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(1));
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->currentRow(), 0);
  // Renamed nodes (language switch) keep the node objects.
  QTreeWidgetItem* first = tree->topLevelItem(0);
  model["TreeView1"].items = {"首页", "旁路数据", "关于"};
  binder.Sync();
  EXPECT_EQ(tree->topLevelItem(0), first);
  EXPECT_EQ(first->text(0), QStringLiteral("首页"));
}

TEST_F(BinderTest, PagesFollowItemIndex) {
  auto* pages = Make<QStackedWidget>("PageControl1");
  // The pages are added straight to the widget, not through the model. An itemIndex of 7 against 3
  // pages leaves the current page at 2 instead of failing.
  for (int i = 0; i < 3; ++i) pages->addWidget(new QWidget);
  model["PageControl1"].itemIndex = 2;
  binder.Sync();
  EXPECT_EQ(pages->currentIndex(), 2);
  model["PageControl1"].itemIndex = 7;  // no such page: stays
  binder.Sync();
  EXPECT_EQ(pages->currentIndex(), 2);
}

TEST_F(BinderTest, StatusBarPanelsAndWindowTitle) {
  QMainWindow window;
  auto* bar = new QStatusBar(&window);
  window.setStatusBar(bar);
  binder.Bind("StatusBar1", bar);  // a status bar gets its panels through Bind as well
  binder.BindWindowTitle("MainForm", &window);
  model["StatusBar1"].items = {"UPS Connected", "2024-01-02 03:04:05"};
  model["MainForm"].caption = "UPS VIXA";
  model["MainForm"].visible = false;  // never hides the window itself
  window.show();
  binder.Sync();
  ASSERT_NE(binder.StatusPanel("StatusBar1", 0), nullptr);
  EXPECT_EQ(binder.StatusPanel("StatusBar1", 0)->text(), QStringLiteral("UPS Connected"));
  EXPECT_EQ(binder.StatusPanel("StatusBar1", 1)->text(), QStringLiteral("2024-01-02 03:04:05"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("UPS VIXA"));
  EXPECT_TRUE(window.isVisible());
  // With one item, the first panel is rewritten. The second panel still exists but is emptied, so
  // stale text from the earlier two-item list does not remain.
  model["StatusBar1"].items = {"UPS not Connected"};
  binder.Sync();
  EXPECT_EQ(binder.StatusPanel("StatusBar1", 0)->text(), QStringLiteral("UPS not Connected"));
  EXPECT_TRUE(binder.StatusPanel("StatusBar1", 1)->text().isEmpty());
}

TEST_F(BinderTest, CustomApplierGetsTheChangedControl) {
  std::vector<std::string> seen;
  // The applier receives the control only when that control changed since the last Sync. The
  // repeated Sync and the change to "Other" add nothing, so seen holds exactly the two captions.
  binder.BindCustom("ChartByVolt", [&](const Control& c) { seen.push_back(c.caption); });
  model["ChartByVolt"].caption = "first";
  binder.Sync();
  binder.Sync();
  model["Other"].caption = "x";
  binder.Sync();
  model["ChartByVolt"].caption = "second";
  binder.Sync();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

// ---- only what changed ----

TEST_F(BinderTest, RepaintsOnlyChangedControls) {
  // PaintCount counts how often the binder painted a bound name. The first Sync paints each label
  // once because each caption was just written.
  Make<QLabel>("LabelA");
  Make<QLabel>("LabelB");
  Make<QLabel>("LabelC");
  for (const char* n : {"LabelA", "LabelB", "LabelC"}) model[n].caption = n;
  binder.Sync();
  EXPECT_EQ(binder.PaintCount("LabelA"), 1);
  EXPECT_EQ(binder.PaintCount("LabelB"), 1);
  EXPECT_EQ(binder.PaintCount("LabelC"), 1);

  model["LabelB"].caption = "changed";
  // "Unbound" is declared but has no widget. Changing it paints nothing, and Sync does not fail on
  // it.
  model["Unbound"].caption = "nobody shows me";
  binder.Sync();
  EXPECT_EQ(binder.PaintCount("LabelA"), 1);
  EXPECT_EQ(binder.PaintCount("LabelB"), 2);
  EXPECT_EQ(binder.PaintCount("LabelC"), 1);

  binder.Sync();  // nothing changed
  EXPECT_EQ(binder.PaintCount("LabelB"), 2);
}

TEST_F(BinderTest, ControlAbsentFromTheModelIsLeftAlone) {
  // The control is bound but never written in the model. The widget keeps its design-time text,
  // and its paint count stays 0.
  auto* label = Make<QLabel>("LabelDesign");
  label->setText("design text");
  binder.Sync();
  EXPECT_EQ(label->text(), QStringLiteral("design text"));
  EXPECT_EQ(binder.PaintCount("LabelDesign"), 0);
}

TEST_F(BinderTest, LateBindingPaintsTheCurrentState) {
  // The caption is changed and synced before any widget is bound. The widget bound afterwards
  // still receives it on the next Sync, so a late Bind is not limited to changes made after it.
  model["Label9"].caption = "already there";
  binder.Sync();
  auto* label = Make<QLabel>("Label9");
  binder.Sync();
  EXPECT_EQ(label->text(), QStringLiteral("already there"));
}

TEST_F(BinderTest, PaintingNeverWritesBack) {
  auto* combo = Make<QComboBox>("ComboBoxProto");
  auto* edit = Make<QLineEdit>("EditUpsAddr");
  auto* tree = Make<QTreeWidget>("TreeView1");
  int changes = 0;
  // Painting sets widget values, which makes the widgets emit their change signals. The handlers
  // count any echo of the binder's own writes.
  for (const char* n : {"ComboBoxProto", "EditUpsAddr", "TreeView1"})
    binder.OnChange(n, [&] { ++changes; });
  model["ComboBoxProto"].items = {"MODBUS_ASCII", "MODBUS_RTU"};
  model["ComboBoxProto"].itemIndex = 1;
  model["EditUpsAddr"].caption = "5";
  model["TreeView1"].items = {"Home", "About"};
  model["TreeView1"].itemIndex = 1;
  const auto revision = model.Revision();
  binder.Sync();
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(edit->text(), QStringLiteral("5"));
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(1));
  EXPECT_EQ(changes, 0);
  // An unchanged Revision together with zero handler calls shows that Sync wrote nothing back into
  // the model while painting.
  EXPECT_EQ(model.Revision(), revision);
}

TEST_F(BinderTest, DestroyedWidgetIsSkipped) {
  auto* label = Make<QLabel>("LabelGone");
  // The widget is deleted behind the binder's back. The following Sync must notice this, and
  // Widget() then reports nullptr for the name.
  delete label;
  model["LabelGone"].caption = "x";
  binder.Sync();  // must not touch the deleted widget
  EXPECT_EQ(binder.Widget("LabelGone"), nullptr);
}

// ---- user events ----

TEST_F(BinderTest, SelectionAndTextFlowIntoTheModel) {
  auto* combo = Make<QComboBox>("ComboBoxProto");
  auto* edit = Make<QLineEdit>("EditUpsAddr");
  auto* spin = Make<QSpinBox>("SEMaxRunTime");
  auto* list = Make<QListWidget>("ListBox1");
  model["ComboBoxProto"].items = {"MODBUS_ASCII", "MODBUS_RTU"};
  model["ComboBoxProto"].itemIndex = 0;
  model["ListBox1"].items = {"a", "b", "c"};
  binder.Sync();

  std::vector<std::string> changed;
  // n is captured by value, so each handler records its own name. The order of changed then
  // matches the order of the edits below.
  for (const char* n : {"ComboBoxProto", "EditUpsAddr", "SEMaxRunTime", "ListBox1"})
    binder.OnChange(n, [&changed, n] { changed.push_back(n); });

  // These setters stand in for user edits. Each one writes its field into the model before the
  // matching OnChange handler runs; ListBox1 gets itemIndex 2 although the model never set one.
  combo->setCurrentIndex(1);
  edit->setText("12");
  spin->setValue(7);
  list->setCurrentRow(2);
  EXPECT_EQ(model.Get("ComboBoxProto").itemIndex, 1);
  EXPECT_EQ(model.Get("EditUpsAddr").caption, "12");
  EXPECT_EQ(model.Get("SEMaxRunTime").position, 7);
  EXPECT_EQ(model.Get("ListBox1").itemIndex, 2);
  EXPECT_EQ(changed,
            (std::vector<std::string>{"ComboBoxProto", "EditUpsAddr", "SEMaxRunTime", "ListBox1"}));
}

TEST_F(BinderTest, EditableComboWritesTypedTextAndChosenItem) {
  auto* combo = Make<QComboBox>("ComboBox2");
  combo->setEditable(true);
  model["ComboBox2"].items = {"/dev/ttyS0", "/dev/ttyUSB0"};
  model["ComboBox2"].itemIndex = 0;
  model["ComboBox2"].caption = "/dev/ttyS0";
  binder.Sync();

  // Typing into an editable combo changes only the caption. The edit text is kept, not replaced by
  // an item.
  combo->setEditText("/dev/pts/9");
  EXPECT_EQ(model.Get("ComboBox2").caption, "/dev/pts/9");
  EXPECT_EQ(combo->currentText(), QStringLiteral("/dev/pts/9"));

  // Choosing an item from the list: index and text arrive together and stay.
  combo->setCurrentIndex(1);
  EXPECT_EQ(model.Get("ComboBox2").itemIndex, 1);
  EXPECT_EQ(model.Get("ComboBox2").caption, "/dev/ttyUSB0");
  EXPECT_EQ(combo->currentText(), QStringLiteral("/dev/ttyUSB0"));
}

TEST_F(BinderTest, ClickCallsTheHandlerAndRepaintsAtOnce) {
  auto* button = Make<QPushButton>("ButtonConnect");
  auto* label = Make<QLabel>("LabelState");
  auto* check = Make<QCheckBox>("CheckBoxEPO");
  int clicks = 0;
  binder.OnClick("ButtonConnect", [&] {
    ++clicks;
    model["LabelState"].caption = "clicked";
  });
  bool checkedSeenByHandler = false;
  // The handler reads the model's checked flag. Finding it true shows that the binder stores the
  // new checked state before it calls the click handler.
  binder.OnClick("CheckBoxEPO", [&] { checkedSeenByHandler = model.Get("CheckBoxEPO").checked; });
  binder.Sync();

  // The handler changes LabelState in the model, and the label already shows "clicked" when
  // click() returns.
  button->click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(label->text(), QStringLiteral("clicked"));  // no separate sync needed
  check->click();
  EXPECT_TRUE(checkedSeenByHandler);
  EXPECT_TRUE(model.Get("CheckBoxEPO").checked);
}

TEST_F(BinderTest, TreeSelectionCallsTheChangeHandler) {
  auto* tree = Make<QTreeWidget>("TreeView1");
  model["TreeView1"].items = {"Home", "BypassData", "MainIpData"};
  model["TreeView1"].itemIndex = 0;
  binder.Sync();
  int page = -1;
  // The handler is registered after the Sync, so only the user's selection reaches it. Choosing
  // the third top-level node gives itemIndex 2.
  binder.OnChange("TreeView1", [&] { page = model.Get("TreeView1").itemIndex; });
  tree->setCurrentItem(tree->topLevelItem(2));
  EXPECT_EQ(page, 2);
}

// ---- messages ----

TEST_F(BinderTest, MessagesRaisedByAHandlerAreShownInOrder) {
  auto* button = Make<QPushButton>("ButtonConnect");
  // The "Application" control's caption becomes the title of every message box the binder shows.
  model["Application"].caption = "UPS VIXA";
  binder.OnClick("ButtonConnect", [&] {
    model.ShowMessage("Wrong address!");
    model.ShowMessage("second");
  });
  binder.Sync();
  button->click();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], QStringLiteral("Wrong address!"));
  EXPECT_EQ(shown[1], QStringLiteral("second"));
  EXPECT_EQ(shownTitles[0], QStringLiteral("UPS VIXA"));
  // Once the click is handled, both queued messages have been shown in the order raised, and the
  // model's queue has been emptied.
  EXPECT_TRUE(model.Messages().empty());
}

TEST_F(BinderTest, MessageRaisedWhileOneIsShownWaitsItsTurn) {
  // A modal box runs the event loop: a timer tick inside it may raise another message, which
  // must come after the first box, not inside it.
  std::vector<QString> log;
  // A sink that forwards again while the first message is being shown. The expected log proves the
  // nested message opens only after the first one closes.
  binder.SetMessageSink([&](const QString&, const QString& text) {
    log.push_back("open " + text);
    if (text == QStringLiteral("first")) {
      binder.Forward([&] { model.ShowMessage("from a tick"); });
    }
    log.push_back("close " + text);
  });
  binder.Forward([&] { model.ShowMessage("first"); });
  EXPECT_EQ(log, (std::vector<QString>{"open first", "close first", "open from a tick",
                                       "close from a tick"}));
}

// BoxCase pairs a message kind with the icon the real QMessageBox must carry for it.
struct BoxCase {
  MessageKind kind;
  QMessageBox::Icon icon;
};

// The real box, not a sink: shown modally by the binder, looked at while it is up, closed.
TEST(BinderMessageBoxTest, CoreMessagesShowWithTheirIconAndTheWholeTitle) {
  const QString title = QStringLiteral("UPS POWER VIXA monitoring and service");
  const BoxCase cases[] = {{MessageKind::Warning, QMessageBox::Warning},
                           {MessageKind::Information, QMessageBox::Information}};
  for (const BoxCase& c : cases) {
    UiModel model{kTestWindow};
    Binder binder{model};
    QWidget parent;
    parent.show();
    binder.SetMessageParent(&parent);
    model["Application"].caption = ToStd(title);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text, shownTitle;
    int width = 0;
    // Forward blocks inside the modal box's own event loop, so this timer, polling every 10 ms, is
    // what inspects the box. Accepting the box is what lets Forward return.
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      // The timer is stopped before the box is accepted, so it cannot act on a later modal widget.
      look.stop();
      icon = box->icon();
      text = box->text();
      shownTitle = box->windowTitle();
      width = box->width();
      box->accept();
    });
    look.start();
    binder.Forward([&] { model.ShowMessage("Wrong address!", c.kind); });
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(text, QStringLiteral("Wrong address!"));
    EXPECT_EQ(shownTitle, title);
    // The short text alone would make the box narrower than its title.
    EXPECT_GE(width, QFontMetrics(QApplication::font()).horizontalAdvance(title));
    // The title is measured in both the application font and the title-bar font. The box must be
    // at least as wide as either measure.
    EXPECT_GE(width, QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                         .horizontalAdvance(title));
  }
}

TEST(BinderMessageBoxTest, CoreMessagesWarnUnlessTheySaySo) {
  UiModel model{kTestWindow};
  // With no kind given, ShowMessage queues a Warning; Information must be asked for explicitly.
  model.ShowMessage("Wrong address!");
  model.ShowMessage("Set Ok!", MessageKind::Information);
  // TakeMessages returns the queued messages in the order they were raised.
  const auto messages = model.TakeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(messages[1].kind, MessageKind::Information);
}

TEST_F(BinderTest, SettleAnnouncesItselfAfterPainting) {
  auto* label = Make<QLabel>("Label1");
  QString textAtSettle;
  // The settled signal fires after the painting done by Forward. The label therefore already reads
  // "tick" when the slot runs.
  QObject::connect(&binder, &Binder::settled, [&] { textAtSettle = label->text(); });
  binder.Forward([&] { model["Label1"].caption = "tick"; });
  EXPECT_EQ(textAtSettle, QStringLiteral("tick"));
}

// Every way of naming a control to the binder refuses a name the window does not declare, and
// nothing is bound under it.
TEST_F(BinderTest, UndeclaredNamesAreRefused) {
  QLabel label(&root);
  QStatusBar bar(&root);
  // One case for each way of naming a control, each given a name missing from kTestWindow.
  // SCOPED_TRACE reports which call failed to throw.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"Bind", [&] { binder.Bind("LabelTypo", &label); }},
      {"BindPicture", [&] { binder.BindPicture("ImageTypo", &label); }},
      {"BindStatusBar", [&] { binder.BindStatusBar("StatusBarTypo", &bar); }},
      {"BindWindowTitle", [&] { binder.BindWindowTitle("FormTypo", &root); }},
      {"BindCustom", [&] { binder.BindCustom("ChartTypo", [](const Control&) {}); }},
      {"OnClick", [&] { binder.OnClick("ButtonTypo", [] {}); }},
      {"OnChange", [&] { binder.OnChange("ComboTypo", [] {}); }},
      {"Widget", [&] { (void)binder.Widget("LabelTypo"); }},
  };
  for (const auto& [what, call] : cases) {
    SCOPED_TRACE(what);
    EXPECT_THROW(call(), std::logic_error);
  }
  // After every refused call, BoundNames is still empty, so none of them left a partial binding. A
  // declared name then binds normally.
  EXPECT_TRUE(binder.BoundNames().empty());
  binder.Bind("LabelA", &label);
  EXPECT_EQ(binder.BoundNames(), std::vector<std::string>{"LabelA"});
}

// A window that declares no application title (the secondary dialogs) shows its message boxes
// with an empty title.
TEST(BinderWithoutApplication, MessageBoxesHaveNoTitle) {
  // This window declares no "Application" control, so the message box gets an empty title instead
  // of an error.
  static constexpr ControlDecl kControls[] = {{"ButtonPasswordSet"}};
  static constexpr ControlPage kDialog[] = {{"dialog", kControls}};
  UiModel model{kDialog};
  Binder binder{model};
  std::vector<QString> titles;
  binder.SetMessageSink([&](const QString& title, const QString&) { titles.push_back(title); });
  binder.Forward([&] { model.ShowMessage("done"); });
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_TRUE(titles[0].isEmpty());
}

}  // namespace
}  // namespace vixa::app
