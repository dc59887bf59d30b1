// The main window over the real main form: its shape, the communication bar's defaults and
// enabling, navigation, timers and the connect messages. The port is the in-process simulated
// UPS (or none at all).
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "app/pages/pages.h"
#include "app/qt_convert.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/main_form_controls.h"
#include "model/controls/settings_controls.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"
#include "texts/caption_texts.h"
#include "texts/link_texts.h"

namespace vixa::app {
namespace {

// Tests MainWindow built over a MainForm that has either no port or the in-process simulated UPS,
// checking that the Qt widgets mirror the form's model. Open sets the language and a fixed port
// list on the form's state before Create, then wraps the form in a MainWindow and sends every
// message text into messages so tests can count them. Changes made on the form's side go through
// Bindings().Forward so the window picks them up, while user actions go to the widgets directly or
// through ClickConnect. kBarControls lists the bar's five entry controls, which connecting
// disables and disconnecting enables again.
const char* const kBarControls[] = {ctl::ComboBoxUpsType, ctl::ComboBoxProto, ctl::EditUpsAddr,
                                    ctl::ComboBox1, ctl::ComboBox2};

class MainWindowTest : public ::testing::Test {
 protected:
  // The port defaults to null, so the plain fixture has no serial port; SimWindowTest passes its
  // simulated one.
  explicit MainWindowTest(SerialPort* port = nullptr) : form(port) {}

  // The language index picks which texts appear: the wrong-address test opens with 0 and reads its
  // expected text with Str(0), and every other test uses 1.
  void Open(int language = 1) {
    form.State().LanguageIndex = language;
    // The ports are given in this order while the bar test expects /dev/ttyS0 as item 0, so the
    // list shown is not in the order reported here.
    form.State().enumPorts = [] { return std::vector<std::string>{"/dev/ttyS1", "/dev/ttyS0"}; };
    // The language and port source are set before Create so that creation sees them, and the
    // window is built only afterwards, over the created form.
    form.Create();
    window = std::make_unique<MainWindow>(form);
    // The sink takes the place of a message box: only the text is kept and the title argument is
    // dropped.
    window->Bindings().SetMessageSink(
        [this](const QString&, const QString& text) { messages.push_back(ToStd(text)); });
  }

  template <class W>
  W* Widget(const char* name) {
    // A missing widget or a wrong W gives null, and callers dereference the result directly.
    return qobject_cast<W*>(window->Bindings().Widget(name));
  }

  MainForm form;
  std::unique_ptr<MainWindow> window;
  std::vector<std::string> messages;
};

TEST_F(MainWindowTest, HasSixteenNamedPagesAndTheirNavigationNodes) {
  Open();
  QStackedWidget* pages = window->Pages();
  // Stack, model names and tree items must all agree in count before the loop indexes them
  // together.
  ASSERT_EQ(pages->count(), kPageCount);
  const auto& names = form.Ui().Get(ctl::TreeView1).items;
  ASSERT_EQ(static_cast<int>(names.size()), kPageCount);
  ASSERT_EQ(window->Navigation()->topLevelItemCount(), kPageCount);
  for (int i = 0; i < kPageCount; ++i) {
    EXPECT_EQ(pages->widget(i)->objectName(), QString::fromLatin1(kPages[i].objectName));
    EXPECT_EQ(window->Navigation()->topLevelItem(i)->text(0), ToQ(names[i]));
  }
  // Page order does not follow the sheet numbers: index 3 is TabSheet5 and index 15 is TabSheet19.
  EXPECT_EQ(pages->widget(0)->objectName(), QStringLiteral("TabSheet1"));
  EXPECT_EQ(pages->widget(3)->objectName(), QStringLiteral("TabSheet5"));
  EXPECT_EQ(pages->widget(15)->objectName(), QStringLiteral("TabSheet19"));
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(window->windowTitle(), ToQ(form.Ui().Get(ctl::MainForm).caption));
  EXPECT_FALSE(window->windowTitle().isEmpty());
}

TEST_F(MainWindowTest, CommunicationBarShowsItsDefaults) {
  Open();
  EXPECT_EQ(Widget<QComboBox>(ctl::ComboBoxUpsType)->currentIndex(), 0);
  // Ten items: Auto followed by types 0 to 8.
  EXPECT_EQ(Widget<QComboBox>(ctl::ComboBoxUpsType)->count(), 10);
  EXPECT_EQ(Widget<QComboBox>(ctl::ComboBoxProto)->currentText(), QStringLiteral("MODBUS_ASCII"));
  EXPECT_EQ(Widget<QComboBox>(ctl::ComboBoxProto)->count(), 2);
  EXPECT_EQ(Widget<QLineEdit>(ctl::EditUpsAddr)->text(), QStringLiteral("1"));
  EXPECT_EQ(Widget<QComboBox>(ctl::ComboBox1)->currentText(), QStringLiteral("Auto"));
  EXPECT_TRUE(Widget<QComboBox>(ctl::ComboBox2)->isEditable());
  EXPECT_EQ(Widget<QComboBox>(ctl::ComboBox2)->itemText(0), QStringLiteral("/dev/ttyS0"));
  // State 0 of the Connect text is the caption while disconnected; after connecting the button
  // shows state 1.
  EXPECT_EQ(Widget<QPushButton>(ctl::ButtonConnect)->text(),
            ToQ(TwoStateText(TwoState::Connect, 1, 0)));
  for (const char* name : kBarControls) EXPECT_TRUE(window->Bindings().Widget(name)->isEnabled());
  // Not connected: only the disconnected picture.
  EXPECT_TRUE(window->Bindings().Widget(ctl::ImageConned)->isHidden());
  EXPECT_FALSE(window->Bindings().Widget(ctl::ImageDisConn)->isHidden());
  // For the link-status text, state 1 is the one shown while not connected.
  EXPECT_EQ(window->Bindings().StatusPanel(ctl::StatusBar1, 0)->text(),
            ToQ(TwoStateText(TwoState::LinkStatus, 1, 1)));
  // Panel 1 holds the date and time and is already filled when the window opens, before any tick
  // of Timer1.
  EXPECT_FALSE(window->Bindings().StatusPanel(ctl::StatusBar1, 1)->text().isEmpty());
}

struct LocaleTimeCase {
  const char* locale;
  const char* text;
};

// One fixed moment, 15:04:05 on 2 January 2024, is written in four locales, each as its short date
// followed by its long time.
TEST(LocaleDateTimeTest, ShortDateAndLongTimeOfTheLocaleWithoutTheZone) {
  const QDateTime when(QDate(2024, 1, 2), QTime(15, 4, 5));
  const LocaleTimeCase cases[] = {
      {"en_US", "1/2/24 3:04:05\u202fPM"},
      {"de_DE", "02.01.24 15:04:05"},
      {"en_GB", "02/01/2024 15:04:05"},
      {"C", "2 Jan 2024 15:04:05"},
  };
  for (const auto& c : cases) {
    const QString text = LocaleDateTimeText(QLocale(QString::fromLatin1(c.locale)), when);
    // Some Qt versions write a plain blank before AM/PM.
    QString expected = QString::fromUtf8(c.text);
    // Only the en_US case contains U+202F, so for the other locales the replace changes nothing.
    if (!text.contains(QChar(0x202F))) expected.replace(QChar(0x202F), QLatin1Char(' '));
    EXPECT_EQ(text, expected) << c.locale;
  }
}

TEST_F(MainWindowTest, TimePanelShowsTheSystemLocalesDateAndTime) {
  Open();
  // Compared twice in case a second ends in between.
  QString shown, expected;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Timer1Timer runs through Forward, as a tick would, so the window shows what the form wrote
    // into the panel.
    window->Bindings().Forward([this] { form.Timer1Timer(); });
    shown = window->Bindings().StatusPanel(ctl::StatusBar1, 1)->text();
    expected = LocaleDateTimeText(QLocale::system(), QDateTime::currentDateTime());
    if (shown == expected) break;
  }
  EXPECT_EQ(shown, expected);
}

TEST_F(MainWindowTest, NavigationSelectsThePage) {
  Open();
  window->SelectPage(9);
  EXPECT_EQ(window->Pages()->currentIndex(), 9);
  EXPECT_EQ(window->Pages()->currentWidget()->objectName(), QStringLiteral("TabSheet9"));
  // SelectPage moves both the Qt stack and the form's own PageControl1 index.
  EXPECT_EQ(form.Ui().Get(ctl::PageControl1).itemIndex, 9);
  // The page is the core's decision: a change made there shows as well.
  window->Bindings().Forward([&] { form.TreeView1Change(2); });
  EXPECT_EQ(window->Pages()->currentIndex(), 2);
}

TEST_F(MainWindowTest, TimersFollowTheFormsSwitches) {
  Open();
  EXPECT_TRUE(window->Timer1Running());
  EXPECT_TRUE(window->TimerGetComPortRunning());
  // Changing the form's enable flag inside Forward is enough for the window to stop or start the
  // matching Qt timer.
  window->Bindings().Forward([&] { form.State().TimerGetComPortEnabled = false; });
  EXPECT_FALSE(window->TimerGetComPortRunning());
  window->Bindings().Forward([&] { form.State().Timer1Enabled = false; });
  EXPECT_FALSE(window->Timer1Running());
  window->Bindings().Forward([&] { form.State().Timer1Enabled = true; });
  EXPECT_TRUE(window->Timer1Running());
}

TEST_F(MainWindowTest, ConnectWithoutAPortShowsThePortMessage) {
  Open();
  // No device has this name, so opening fails with the port-unavailable text in language 1.
  Widget<QComboBox>(ctl::ComboBox2)->setEditText("/dev/no-such-port");
  window->ClickConnect();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], PortUnavailableText().Str(1));
  // A failed open leaves the bar enabled for another try.
  for (const char* name : kBarControls) EXPECT_TRUE(window->Bindings().Widget(name)->isEnabled());
}

TEST_F(MainWindowTest, WrongAddressTypedByTheUserIsRefused) {
  Open(0);
  // The connect step refuses this address and reports it in language 0, the language the window
  // was opened with.
  Widget<QLineEdit>(ctl::EditUpsAddr)->setText("255");
  window->ClickConnect();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], WrongAddressText().Str(0));
}

class SimWindowTest : public MainWindowTest {
 protected:
  SimWindowTest() : MainWindowTest(&port) {}
  // ups is declared before port, so it already exists when port is built over it.
  sim::SimUps ups;
  sim::SimPort port{ups};
};

TEST_F(SimWindowTest, ConnectDisablesTheBarAndDisconnectRestoresIt) {
  Open();
  // The simulated port's own name, so this connect opens port.
  Widget<QComboBox>(ctl::ComboBox2)->setEditText(QString::fromLatin1(sim::SimPort::kDefaultName));
  window->ClickConnect();
  EXPECT_TRUE(messages.empty());
  ASSERT_TRUE(port.IsOpen());
  EXPECT_EQ(Widget<QPushButton>(ctl::ButtonConnect)->text(),
            ToQ(TwoStateText(TwoState::Connect, 1, 1)));
  EXPECT_TRUE(Widget<QPushButton>(ctl::ButtonConnect)->isEnabled());
  // While connected, the five bar controls are locked and the port-listing timer is stopped;
  // disconnecting below restores both.
  for (const char* name : kBarControls) EXPECT_FALSE(window->Bindings().Widget(name)->isEnabled());
  EXPECT_FALSE(window->TimerGetComPortRunning());

  window->ClickConnect();
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(Widget<QPushButton>(ctl::ButtonConnect)->text(),
            ToQ(TwoStateText(TwoState::Connect, 1, 0)));
  for (const char* name : kBarControls) EXPECT_TRUE(window->Bindings().Widget(name)->isEnabled());
  EXPECT_TRUE(window->TimerGetComPortRunning());
}

TEST_F(SimWindowTest, UsersChoicesReachTheConnectStep) {
  Open();
  Widget<QComboBox>(ctl::ComboBoxProto)->setCurrentIndex(1);
  Widget<QComboBox>(ctl::ComboBox1)->setCurrentIndex(1);  // 2400
  Widget<QComboBox>(ctl::ComboBoxUpsType)->setCurrentIndex(4);
  Widget<QLineEdit>(ctl::EditUpsAddr)->setText("7");
  Widget<QComboBox>(ctl::ComboBox2)->setEditText(QString::fromLatin1(sim::SimPort::kDefaultName));
  window->ClickConnect();
  ASSERT_TRUE(port.IsOpen());
  // Protocol item 1 becomes RTU framing, baud item 1 opens the port at 2400, type item 4 becomes
  // UPS type 3 (items are type+1), and the typed 7 becomes the slave address.
  EXPECT_EQ(form.Link().Conn().Settings().framing, Framing::Rtu);
  EXPECT_EQ(port.Baud(), 2400);
  EXPECT_EQ(form.State().UpsType, 3);
  EXPECT_EQ(form.Link().Conn().Settings().SlaveAddress, 7);
}

}  // namespace
}  // namespace vixa::app
