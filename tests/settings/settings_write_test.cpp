// The write lists of the Set buttons on a presentation model, without a link: conversions,
// packing, text padding and the values a list without selection keeps.
#include "settings/settings_write.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/controls/main_window_controls.h"
#include "model/controls/settings_controls.h"
#include "settings/settings_map.h"

namespace vixa {
namespace {

// The cases pin the accepted form: an optional leading '+' or '-' and then digits only. Empty
// text, a bare sign, a leading space, trailing letters or a decimal point give no value.
// 2147483647 is the largest value accepted; 2147483648 and anything longer give nothing.
TEST(SettingsWrite, IntegerOfTextKeepsTheWholeTypedNumber) {
  const struct {
    const char* text;
    std::optional<long long> value;
  } cases[] = {{"0", 0},         {"65537", 65537}, {"-3", -3},        {"+12", 12},
               {"", std::nullopt}, {"-", std::nullopt}, {"12a", std::nullopt},
               {" 1", std::nullopt}, {"1.5", std::nullopt}, {"2147483647", 2147483647LL},
               {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(IntegerOfText(c.text), c.value) << c.text;
}

// Reduces a build to ordered (register, value) pairs, so one vector comparison checks both which
// registers are written and their order.
std::vector<std::pair<int, int>> Pairs(const WriteBuild& b) {
  std::vector<std::pair<int, int>> out;
  for (const WriteEntry& e : b.list) out.emplace_back(e.reg, e.value);
  return out;
}

class WriteListBuild : public ::testing::Test {
 protected:
  // Every list builder emits entries only for enabled controls, so disabling all setting rows and
  // the four rate edits leaves each case's list holding just what that case enables.
  WriteListBuild() {
    // Every entry disabled: each case enables what it needs.
    for (const SettingRow& r : SettingRows) ui[r.control].enabled = false;
    for (auto name : {ctl::DateTimePickerTimeNew, ctl::EditUPSModeNew, ctl::EditUPSTypeNew,
                      ctl::EditCompanyNameNew})
      ui[name].enabled = false;
    ctx.upsType = 1;
  }
  // Index -1 stands for no selection: the caption is then left empty instead of indexing the item
  // list.
  void Combo(const char* name, std::vector<std::string> items, int index) {
    Control& c = ui[name];
    c.enabled = true;
    c.items = std::move(items);
    c.itemIndex = index;
    c.caption = index >= 0 ? c.items[static_cast<std::size_t>(index)] : std::string();
  }
  void Edit(const char* name, std::string text) {
    ui[name].enabled = true;
    ui[name].caption = std::move(text);
  }
  UiModel ui{ctl::kMainWindow};
  SettingImageT image;
  SettingsContext ctx;
};

// The expected list is in register order. "0.5" gives 5 and "5,0" gives 50: tenths, with a comma
// read as the decimal point. "0123456" is split into 123 and 456 for two registers.
TEST_F(WriteListBuild, SystemPageEncodings) {
  Edit(ctl::EditFreq1, "0.5");
  Edit(ctl::EditFreq2, "5,0");
  Edit(ctl::Edit4, "0123456");
  Edit(ctl::EditOutV, "220");
  const WriteBuild b = SystemSettingList(ui, image, ctx);
  EXPECT_FALSE(b.Failed());
  EXPECT_EQ(Pairs(b), (std::vector<std::pair<int, int>>{
                          {304, 220}, {305, 5}, {306, 50}, {308, 123}, {309, 456}}));
}

// Each of these texts makes the builder report hint 11 instead of writing the value.
TEST_F(WriteListBuild, SystemPageEditThatIsNotANumberIsNoData) {
  for (const char* text : {"", "2x0", "-"}) {
    Edit(ctl::EditOutV, text);
    const WriteBuild b = SystemSettingList(ui, image, ctx);
    EXPECT_EQ(b.hint, 11) << text;
  }
}

// Worked: 0xFFFF with bits 5, 8, 1 and 2 cleared is 0xFED9; OR 2<<1 gives 0xFEDD.
TEST_F(WriteListBuild, PackedRegistersKeepUnselectedFields) {
  image[376] = 0xFFFF;
  Combo(ctl::ComboBoxMotorMode, {"No", "Yes"}, 0);
  Combo(ctl::ComboBoxDeltaTmpErrRange, {"a", "b", "c"}, 2);
  const WriteBuild b = SystemSettingList(ui, image, ctx);
  // Bit 5 from its list, bits 1-2 from theirs, bit 8 always 0, the others as last read.
  const int want = (0xFFFF & ~(1 << 5) & ~(1 << 8) & ~(3 << 1)) | (2 << 1);
  EXPECT_EQ(Pairs(b), (std::vector<std::pair<int, int>>{{376, want}}));
}

// The expected values show the charge limit stored as (index + 1) * 8 and the type in the low
// bits. Limit 19 gives 160, and limit 0 with type 1 gives 8 + 1 = 9. A combo at -1 keeps its field
// from image[386], so 0x0002 survives an unselected type and 0xA0 an unselected limit.
TEST_F(WriteListBuild, BatteryTypeAndChargeLimit) {
  const struct {
    int type, limit;
    std::uint16_t before;
    int value;
  } cases[] = {{0, 19, 0, 160}, {1, 0, 0, 9}, {-1, 4, 0x0002, 2 + 8 * 5}, {1, -1, 0x00A0, 161}};
  for (const auto& c : cases) {
    image[386] = c.before;
    // Twenty items make index 19, the largest index the cases use, a valid selection.
    std::vector<std::string> limits(20, "x");
    Combo(ctl::ComboBoxBattType, {"lead", "lithium"}, c.type);
    Combo(ctl::ComboBoxBattLmtChgCurrent, limits, c.limit);
    // With these two combos off, register 386 is the only entry in the list.
    ui[ctl::ComboBoxBattNum].enabled = false;
    ui[ctl::ComboBoxChg].enabled = false;
    EXPECT_EQ(Pairs(BatterySettingList(ui, image, ctx)),
              (std::vector<std::pair<int, int>>{{386, c.value}}))
        << c.type << "/" << c.limit;
  }
}

// Two characters go in each register, the first in the high byte. The type text fills 427-431 and
// the company name fills 432-439, with spaces as padding. An empty name is therefore eight
// registers of 0x2020, and "UPS-10K" ends with 'K' and a space in 430. Registers 329 and 330 head
// the list as 0.
TEST_F(WriteListBuild, RatedTextsArePaddedWithSpacesHighByteFirst) {
  Edit(ctl::EditUPSTypeNew, "UPS-10K");
  Edit(ctl::EditCompanyNameNew, "");
  ui[ctl::EditUPSModeNew].enabled = false;
  const WriteBuild b = RateSettingList(ui, image, ctx);
  std::vector<std::pair<int, int>> want = {{329, 0}, {330, 0}, {427, 'U' * 256 + 'P'},
                                           {428, 'S' * 256 + '-'}, {429, '1' * 256 + '0'},
                                           {430, 'K' * 256 + ' '}, {431, 0x2020}};
  for (int r = 432; r <= 439; ++r) want.emplace_back(r, 0x2020);
  EXPECT_EQ(Pairs(b), want);
}

// 0x8000 is set in every result. On title 2, "0" keeps the last read low bits (44), while on title
// 1 it writes 0. "1025" comes out as 1, keeping only the low bits.
TEST_F(WriteListBuild, ModeNumberZeroKeepsTheLastReadOnTitle2) {
  image[331] = 0x8000 | 44;
  const struct {
    const char* text;
    int title;
    int value;
  } cases[] = {{"0", 2, 0x8000 | 44}, {"0", 1, 0x8000}, {"1025", 1, 0x8000 | 1}, {"7", 2, 0x8000 | 7}};
  for (const auto& c : cases) {
    Edit(ctl::EditUPSModeNew, c.text);
    ctx.titleIndex = c.title;
    const WriteBuild b = RateSettingList(ui, image, ctx);
    // ASSERT rather than EXPECT, so list[2] is never read from a shorter list.
    ASSERT_EQ(b.list.size(), 3u) << c.text;
    EXPECT_EQ(b.list[2].reg, 331);
    EXPECT_EQ(b.list[2].value, c.value) << c.text << " title " << c.title;
  }
}

// An empty or non-numeric text in either edit sets conversionFailed, and badText then holds the
// text exactly as typed.
TEST_F(WriteListBuild, ConversionsOutsideThePageChecksAbandonTheClick) {
  const struct {
    const char* control;
    const char* text;
    bool failed;
  } cases[] = {{ctl::EditUPSModeNew, "", true},
               {ctl::EditUPSModeNew, "12x", true},
               {ctl::EditUPSModeNew, "12", false},
               {ctl::EditUseCabCap, "", true},
               {ctl::EditUseCabCap, "30", false}};
  for (const auto& c : cases) {
    // Both edits are switched off before each case, so only the edit that Edit() enables is
    // converted.
    ui[ctl::EditUPSModeNew].enabled = false;
    ui[ctl::EditUseCabCap].enabled = false;
    Edit(c.control, c.text);
    const WriteBuild b = RateSettingList(ui, image, ctx);
    EXPECT_EQ(b.conversionFailed, c.failed) << c.control << " '" << c.text << "'";
    if (c.failed) {
      EXPECT_EQ(b.badText, c.text);
    }
  }
}

}  // namespace
}  // namespace vixa
