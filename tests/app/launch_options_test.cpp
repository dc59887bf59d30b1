// The command line of the desktop program and the presets it puts into the communication bar.
#include "app/launch_options.h"

#include <gtest/gtest.h>

#include <string>

#include "model/controls/comm_bar_controls.h"
#include "model/controls/main_window_controls.h"

namespace vixa::app {
namespace {

// Checks that launch options are parsed from an argument list and then written by
// ApplyLaunchOptions into a UiModel built from ctl::kMainWindow, where they preset the
// communication bar's controls. Parse puts a program name in front of the test's arguments and
// copies the error text out only when a pointer is given. Accepted values are checked by the item
// index or caption they leave on a control. Refused ones are checked by an empty result together
// with a non-empty error.
std::optional<LaunchOptions> Parse(QStringList args, QString* error = nullptr) {
  // A program name goes first, as argv[0] would, and the test's own arguments follow it.
  args.prepend(QStringLiteral("upsvixa"));
  QString e;
  auto o = ParseLaunchOptions(args, e);
  // The error is copied out even when parsing succeeds, so a caller sees whatever text
  // ParseLaunchOptions left, which may be empty.
  if (error) *error = e;
  return o;
}

TEST(LaunchOptions, NoArgumentsChangeNothing) {
  const auto o = Parse({});
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->connect);
  EXPECT_FALSE(o->help);
  UiModel ui{ctl::kMainWindow};
  ApplyLaunchOptions(*o, ui);
  // With no options, applying them writes no control at all, so the model stays empty rather than
  // holding defaults.
  EXPECT_TRUE(ui.All().empty());
}

TEST(LaunchOptions, PresetsGoIntoTheBar) {
  const auto o = Parse({"--port", "/dev/pts/3", "--connect", "--baud", "14400", "--proto", "rtu",
                        "--addr", "12", "--type", "8"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->connect);
  UiModel ui{ctl::kMainWindow};
  ApplyLaunchOptions(*o, ui);
  EXPECT_EQ(ui.Get(ctl::ComboBox2).caption, "/dev/pts/3");
  // Baud 14400 lands on item 4. The indices checked here rise with the rate (1200 at 0, 9600 at 3,
  // 38400 at 6), and Auto sits at 7.
  EXPECT_EQ(ui.Get(ctl::ComboBox1).itemIndex, 4);
  // rtu selects item 1 and ascii item 0; the RTU case below shows that the name is matched without
  // regard to case.
  EXPECT_EQ(ui.Get(ctl::ComboBoxProto).itemIndex, 1);
  EXPECT_EQ(ui.Get(ctl::EditUpsAddr).caption, "12");
  // Type 8 lands on item 9 because item 0 is Auto and each type sits one place after its number,
  // so type 0 is item 1.
  EXPECT_EQ(ui.Get(ctl::ComboBoxUpsType).itemIndex, 9);
}

// One table row: an option and its value, the item index the value must select, and the control it
// must land in.
struct ItemCase {
  const char* option;
  const char* value;
  int item;
  const char* control;
};

class LaunchItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(LaunchItems, ValueSelectsItem) {
  const ItemCase& c = GetParam();
  const auto o = Parse({c.option, c.value});
  ASSERT_TRUE(o) << c.option << ' ' << c.value;
  UiModel ui{ctl::kMainWindow};
  ApplyLaunchOptions(*o, ui);
  EXPECT_EQ(ui.Get(c.control).itemIndex, c.item);
}

INSTANTIATE_TEST_SUITE_P(All, LaunchItems,
                         ::testing::Values(ItemCase{"--baud", "auto", 7, ctl::ComboBox1},
                                           ItemCase{"--baud", "1200", 0, ctl::ComboBox1},
                                           ItemCase{"--baud", "9600", 3, ctl::ComboBox1},
                                           ItemCase{"--baud", "38400", 6, ctl::ComboBox1},
                                           ItemCase{"--proto", "ascii", 0, ctl::ComboBoxProto},
                                           ItemCase{"--proto", "RTU", 1, ctl::ComboBoxProto},
                                           ItemCase{"--type", "auto", 0, ctl::ComboBoxUpsType},
                                           ItemCase{"--type", "0", 1, ctl::ComboBoxUpsType},
                                           ItemCase{"--type", "8", 9, ctl::ComboBoxUpsType}));

TEST(LaunchOptions, BadValuesAreRefused) {
  // Each entry must fail: out-of-range or misspelt values (page 15 is accepted but 16 is not),
  // unknown options, a bare word with no option, and an option missing its value at the end.
  const QStringList bad[] = {
      {"--baud", "300"}, {"--baud", "96OO"}, {"--proto", "tcp"}, {"--type", "9"},
      {"--type", "-1"},  {"--lang", "de"},   {"--page", "16"},   {"--quit-after", "x"},
      {"--unknown"},     {"stray"},          {"--port"},
  };
  for (const auto& args : bad) {
    QString error;
    EXPECT_FALSE(Parse(args, &error)) << args.join(' ').toStdString();
    EXPECT_FALSE(error.isEmpty()) << args.join(' ').toStdString();
  }
}

TEST(LaunchOptions, AddressIsPassedAsTypedForTheConnectStepToCheck) {
  const auto o = Parse({"--addr", "abc"});
  ASSERT_TRUE(o);
  UiModel ui{ctl::kMainWindow};
  ApplyLaunchOptions(*o, ui);
  // The address is copied through as typed, with no check, so a later connect step has to refuse a
  // bad one.
  EXPECT_EQ(ui.Get(ctl::EditUpsAddr).caption, "abc");
}

TEST(LaunchOptions, LanguagePageAndHelpers) {
  const auto o = Parse({"--lang", "cht", "--page", "15", "--grab", "/tmp/x.png", "--grab-after",
                        "500", "--quit-after", "900", "-h"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->language, 2);
  EXPECT_EQ(o->page, 15);
  EXPECT_EQ(o->grabFile, QStringLiteral("/tmp/x.png"));
  EXPECT_EQ(o->grabAfterMs, 500);
  EXPECT_EQ(o->quitAfterMs, 900);
  // -h sets the same help flag.
  EXPECT_TRUE(o->help);
  EXPECT_TRUE(LaunchUsage().contains(QStringLiteral("--connect")));
}

}  // namespace
}  // namespace vixa::app
