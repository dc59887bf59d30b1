// The calibration page core: layout per type and system code, rows shown and stacked, the
// accepted values per register, the current values taken from the live data, and the writes
// of the row buttons as they leave on the port of a link answered by the simulated UPS.
#include "settings/calibration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/link_fixture.h"
#include "texts/local_text.h"

namespace vixa {
namespace {

// CalibLayout takes the type and the raw system-code word and returns a layout number from 0 to 5.
// For example, type 5 gives 5 with the bit clear and 4 with it set, while type 8 gives 3 either
// way.
TEST(Calibration, LayoutPerTypeAndSystemCodeBit) {
  // Expected layout for UpsType 0..8, bit 1 of register 329 clear / set.
  const int clear[] = {0, 2, 2, 0, 2, 5, 5, 5, 3};
  const int set[] = {1, 3, 3, 1, 3, 4, 4, 4, 3};
  for (int t = 0; t <= 8; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(CalibLayout(t, 0x0000), clear[t]);
    // 0x0002 sets bit 1 and nothing else, so this call and the one above differ in that bit alone.
    EXPECT_EQ(CalibLayout(t, 0x0002), set[t]);
    // Only bit 1 counts.
    EXPECT_EQ(CalibLayout(t, 0xFFFD), clear[t]);
  }
}

// Each row of CalibRows is passed to CalibRowShown in table order, and the answers are joined into
// a 24-character mask per layout. The adjacent literals below join into one string per layout. The
// four transformer rows are shown in all six masks, and layouts 2 and 3 hide every input and
// battery row.
TEST(Calibration, RowsShownPerLayout) {
  // Rows in table order: inverter ABC, bypass ABC, input ABC, DC ABC, battery +-, cabinet
  // output ABC, cabinet bypass ABC, four transformer rows.
  const char* shown[] = {
      "111"
      "111"
      "111"
      "111"
      "11"
      "111"
      "111"
      "1111",
      "100"
      "100"
      "111"
      "100"
      "11"
      "100"
      "100"
      "1111",
      "111"
      "111"
      "000"
      "111"
      "00"
      "111"
      "111"
      "1111",
      "100"
      "100"
      "000"
      "100"
      "00"
      "100"
      "100"
      "1111",
      "100"
      "100"
      "111"
      "100"
      "10"
      "100"
      "100"
      "1111",
      "100"
      "100"
      "100"
      "100"
      "10"
      "100"
      "100"
      "1111",
  };
  // Layouts 0 to 5 are the values CalibLayout returns in the test above, and they index shown in
  // the same order.
  for (int layout = 0; layout <= 5; ++layout) {
    std::string got;
    // The mask relies on CalibRows keeping the row order named in the comment above, so reordering
    // the table breaks every mask.
    for (const CalibRow& r : CalibRows) got += CalibRowShown(layout, r) ? '1' : '0';
    EXPECT_EQ(got, shown[layout]) << "layout " << layout;
  }
}

// CalibRowSlot numbers the shown rows within a run of rows that stack together, and gives -1 for a
// hidden row. In layout 4 the inverter, bypass and input rows form one run (0, then 1, then 2 to
// 4). The DC and battery rows form another (0, 1), and the cabinet output and bypass rows a third
// (0, 1).
TEST(Calibration, ShownRowsStackWithoutGapsPerGroup) {
  // UpsType 6 with bit 1 set: inverter A, bypass A, input A B C, DC A and battery + are shown.
  const int layout = CalibLayout(6, 0x0002);
  // The slots below are read from the layout 4 mask of the previous test, so they mean nothing
  // unless the layout is 4.
  ASSERT_EQ(layout, 4);
  const struct {
    const char* edit;
    int slot;
  } cases[] = {{"EditModMsrInvVoltA", 0}, {"EditModMsrBypValA", 1}, {"EditMsrIpValA", 2},
               {"EditMsrIpValB", 3},      {"EditMsrIpValC", 4},     {"EditModMsrInvDCVoltA", 0},
               {"EditMstrBattPos", 1},    {"EditMstrBattNeg", -1},  {"EditModMsrInvVoltB", -1},
               {"EditCabOpVoltA2", 0},    {"EditCabBypVoltA2", 1},  {"EditCabOpVoltB", -1}};
  for (const auto& c : cases) {
    // CalibRowByEdit finds a row by its measured edit name and yields null for an unknown name,
    // which the ASSERT stops before the dereference.
    const CalibRow* r = CalibRowByEdit(c.edit);
    ASSERT_NE(r, nullptr) << c.edit;
    EXPECT_EQ(CalibRowSlot(layout, *r), c.slot) << c.edit;
  }
  // Layout 0 keeps every row at its own place: the battery rows follow the three DC rows.
  EXPECT_EQ(CalibRowSlot(0, *CalibRowByEdit("EditMstrBattNeg")), 4);
  // Input C follows three inverter and three bypass rows: 3 + 3 + 2 = 8.
  EXPECT_EQ(CalibRowSlot(0, *CalibRowByEdit("EditMsrIpValC")), 8);
}

// CalibRowCaption drops the phase letter when a group shows phase A alone. Layout 1 shows only
// inverter A, so it reads INV Volt, while layouts 0 and 2 keep the letter. The battery rows go the
// other way: with both shown (layouts 0 and 1) the plus row reads Batt Volt, and with only plus
// shown (layouts 4 and 5) it reads Batt Volt Pos. A hidden row, such as inverter B in layout 1,
// still gets a lettered caption.
TEST(Calibration, FirstRowCaptionsFollowTheLayout) {
  const struct {
    int layout;
    const char* edit;
    const char* en;
  } cases[] = {
      {0, "EditModMsrInvVoltA", "INV Volt A"},      {1, "EditModMsrInvVoltA", "INV Volt"},
      {2, "EditModMsrInvDCVoltA", "INV DC Volt A"}, {3, "EditModMsrInvDCVoltA", "INV DC Volt"},
      {4, "EditCabOpVoltA2", "Output Volt"},        {2, "EditCabBypVoltA2", "Bypass Volt A"},
      {5, "EditMsrIpValA", "Input Volt"},           {4, "EditMsrIpValA", "Input Volt A"},
      {4, "EditMstrBattPos", "Batt Volt Pos"},      {5, "EditMstrBattPos", "Batt Volt Pos"},
      {0, "EditMstrBattPos", "Batt Volt"},          {1, "EditMstrBattPos", "Batt Volt"},
      {1, "EditModMsrInvVoltB", "INV Volt B"},      {0, "EditMstrBattNeg", "Batt Volt Neg"},
  };
  for (const auto& c : cases) {
    // The lookup is dereferenced directly, so every edit name in the table must exist in
    // CalibRows.
    const LocalText t = CalibRowCaption(c.layout, *CalibRowByEdit(c.edit));
    EXPECT_EQ(t.Str(kLangEn), c.en) << c.layout << " " << c.edit;
  }
  // The Chinese texts follow the same rule: layout 0 keeps the trailing phase letter and layout 3
  // drops it.
  EXPECT_EQ(CalibRowCaption(0, *CalibRowByEdit("EditModMsrInvVoltA")).Str(kLangCn), "逆变电压A");
  EXPECT_EQ(CalibRowCaption(3, *CalibRowByEdit("EditModMsrInvVoltA")).Str(kLangCht), "逆變電壓");
}

// CalibSubPagesOf tells which sub-pages a type offers and which one opens first. Of the types
// listed, only 0 and 2 have a cabinet page, and 4 and 6 have no transformer page. Type 8 has no
// module page, so it opens on the transformer page.
TEST(Calibration, SubPagesPerType) {
  const struct {
    int type;
    bool module, cabinet, transformer;
    CalibSub first;
  } cases[] = {
      {0, true, true, true, CalibSub::Module},       {2, true, true, true, CalibSub::Module},
      {3, true, false, true, CalibSub::Module},      {7, true, false, true, CalibSub::Module},
      {4, true, false, false, CalibSub::Module},     {6, true, false, false, CalibSub::Module},
      {8, false, false, true, CalibSub::Transformer}};
  for (const auto& c : cases) {
    const CalibSubPages p = CalibSubPagesOf(c.type);
    EXPECT_EQ(p.module, c.module) << c.type;
    EXPECT_EQ(p.cabinet, c.cabinet) << c.type;
    EXPECT_EQ(p.transformer, c.transformer) << c.type;
    EXPECT_EQ(p.first, c.first) << c.type;
  }
}

TEST(Calibration, TypedValuesPerRegister) {
  // kNotSent is negative, so it can never be mistaken for a written word, which lies in 0 to
  // 0xFFFF.
  const int kNoData = 11, kCheck = 12, kNotSent = -2;
  const struct {
    const char* edit;
    const char* text;
    int word;  // written 16-bit word, -1 when refused, kNotSent when taken but never sent
    int hint;
  } cases[] = {
      {"EditModMsrInvVoltA", "230.5", 2305, -1},
      {"EditModMsrInvVoltA", "99.9", -1, kCheck},
      {"EditModMsrInvVoltA", "100", 1000, -1},
      {"EditModMsrInvVoltA", "300.0", 3000, -1},
      {"EditModMsrInvVoltA", "300.1", -1, kCheck},
      {"EditMsrIpValC", "220,4", 2204, -1},
      {"EditMstrBattNeg", "-240", -1, kCheck},
      {"EditCabBypVoltC2", "230.56", 2305, -1},
      // 6654 V is 66540 tenths: its 16-bit pattern would be 1004, within range.
      {"EditCabOpVoltA2", "6654", -1, kCheck},
      {"EditModMsrInvDCVoltB", "-2.5", 0xFF06, -1},
      {"EditModMsrInvDCVoltA", "-1.25", 0xFF83, -1},
      {"EditModMsrInvDCVoltC", "3", 300, -1},
      {"EditModMsrInvDCVoltB", "-3.01", -1, kCheck},
      {"EditModMsrInvDCVoltB", "3.01", -1, kCheck},
      // A reference of 0 passes the check on the DC and transformer rows but is never sent.
      {"EditModMsrInvDCVoltB", "0.00", kNotSent, -1},
      {"EditModMsrInvDCVoltA", "-0", kNotSent, -1},
      {"EditOutTranfAuxV1New", "410.0", -1, kCheck},
      {"EditOutTranfAuxV2New", "10.0", 100, -1},
      {"EditInTranfOrigV1New", "400", 4000, -1},
      {"EditInTranfOrigV2New", "0", kNotSent, -1},
      {"EditOutTranfAuxV1New", "0.0", kNotSent, -1},
      {"EditModMsrInvVoltA", "", -1, kNoData},
      {"EditModMsrInvVoltA", "2a0", -1, kNoData},
      {"EditModMsrInvDCVoltA", "-", -1, kNoData},
      {"EditOutTranfAuxV1New", ".", -1, kNoData},
      {"EditModMsrInvDCVoltA", "-0.5", 0xFFCE, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.text);
    const CalibRow* r = CalibRowByEdit(c.edit);
    ASSERT_NE(r, nullptr);
    const CalibBuild b = BuildCalibWrite(r->reg, c.text);
    EXPECT_EQ(b.hint, c.hint);
    // A zero reference on a DC or transformer row gives no entry, a typed value of 0 and no
    // refusal text, so the page takes it without a message.
    if (c.word == kNotSent) {
      EXPECT_FALSE(b.entry.has_value());
      EXPECT_EQ(b.typed, 0);
      EXPECT_EQ(CalibRefusal(r->reg, c.text, kLangEn), "");
    } else if (c.word < 0) {
      EXPECT_FALSE(b.entry.has_value());
      EXPECT_EQ(CalibRefusal(r->reg, c.text, kLangEn),
                c.hint == kCheck ? "Check the value, please!" : "No data or wrong data!");
    } else {
      ASSERT_TRUE(b.entry.has_value());
      EXPECT_EQ(b.entry->reg, r->reg);
      EXPECT_EQ(b.entry->value, c.word);
      // always is set on each accepted case here. The write tests below show such a write still
      // going out when the image already holds the value.
      EXPECT_TRUE(b.entry->always);
      EXPECT_EQ(CalibRefusal(r->reg, c.text, kLangEn), "");
    }
  }
}

// CalibTypeInto passes the typed characters through the register's filter and returns what the
// edit holds. Register 336 drops a minus while 343 keeps it. A point after a comma counts as a
// second mark and is dropped, as are letters. A backspace removes the character before it, and at
// most five characters stay, so -2.555 stops at -2.55.
TEST(Calibration, MeasuredEditsTakeWhatTheirFilterLets) {
  const struct {
    int reg;
    const char* typed;
    const char* held;
  } cases[] = {{336, "230.5", "230.5"},  {336, "-230", "230"},   {343, "-2.5", "-2.5"},
               {343, "-2.555", "-2.55"}, {336, "2.3.4", "2.34"}, {345, "220,4", "220,4"},
               {407, "a1b2", "12"},      {348, "+240", "+240"},  {336, "23\b4", "24"},
               {344, "1,5.", "1,5"}};
  for (const auto& c : cases) EXPECT_EQ(CalibTypeInto(c.reg, c.typed), c.held) << c.typed;
}

// A paste or a key over a selection in a measured edit is judged whole: the decimal filter (and
// "-" on the DC rows) on every character put in, five characters at most.
TEST(Calibration, MeasuredEditChangesAreTakenOrRefusedWhole) {
  using V = EntryVerdict;
  // CalibEntryChange judges the whole text after a change. 230.55 is six characters and TooLong,
  // while -1.25 on 343 is five and Taken. A second point, or any character outside the filter (a
  // minus on 336 included), makes the whole change RefusedCharacter.
  const struct {
    int reg;
    std::string_view before, after;
    V verdict;
  } cases[] = {
      {336, "230.0", "231.5", V::Taken},         {336, "", "230.5V", V::RefusedCharacter},
      {336, "", "-230", V::RefusedCharacter},    {336, "", "230.55", V::TooLong},
      {336, "2.5", "2.5.", V::RefusedCharacter}, {343, "", "-1.25", V::Taken},
      {343, "-1.25", "2,5", V::Taken},           {343, "", "-1.2x", V::RefusedCharacter},
      {407, "", "1\x80", V::RefusedCharacter},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalibEntryChange(c.reg, c.before, c.after), c.verdict)
        << c.reg << ": " << c.before << " -> " << c.after;
  // The refusal texts of 336 and 343 differ only in whether the minus sign is allowed.
  EXPECT_EQ(CalibEntryRefusal(336, V::RefusedCharacter, kLangEn),
            "Digits and one decimal point only");
  EXPECT_EQ(CalibEntryRefusal(343, V::RefusedCharacter, kLangEn),
            "Digits, a minus sign and one decimal point only");
  EXPECT_EQ(CalibEntryRefusal(343, V::TooLong, kLangEn), "Max Length 5 Characters");
}

// CalibEntryHint gives one number per group: 8 for the inverter DC rows, 33 for the transformer
// rows and 7 for any other row.
TEST(Calibration, EntryHintsPerRow) {
  for (const CalibRow& r : CalibRows) {
    const int want = r.group == CalibGroup::InverterDc    ? 8
                     : r.group == CalibGroup::Transformer ? 33
                                                          : 7;
    EXPECT_EQ(CalibEntryHint(r.reg), want) << r.measuredEdit;
  }
}

// ModVoltAdjDisplay fills view.current from DataImage words in tenths, showing one decimal (2305
// gives 230.5, 2400 gives 240.0), and sets unitLabel from word 71. Here word 72 feeds inverter A,
// 15 feeds input C and 51 feeds battery minus. The DC row gets no value from this call.
TEST(Calibration, CurrentValuesFollowTheLiveData) {
  Images img;
  CalibView view;
  // CalibRowIndex gives the row's position in view.current.
  const int inv = CalibRowIndex(*CalibRowByEdit("EditModMsrInvVoltA"));
  const int ipC = CalibRowIndex(*CalibRowByEdit("EditMsrIpValC"));
  const int batt = CalibRowIndex(*CalibRowByEdit("EditMstrBattNeg"));
  const int dc = CalibRowIndex(*CalibRowByEdit("EditModMsrInvDCVoltA"));
  img.DataImage[72] = 2305;
  img.DataImage[15] = 2211;
  img.DataImage[51] = 2400;
  img.DataImage[71] = 0x0005;
  ModVoltAdjDisplay(img, 2, kLangEn, view);
  EXPECT_EQ(view.current[inv], "230.5");
  EXPECT_EQ(view.current[ipC], "221.1");
  EXPECT_EQ(view.current[batt], "240.0");
  EXPECT_EQ(view.current[dc], "");
  EXPECT_EQ(view.unitLabel, "Current unit ID:5");
  // The next cycle brings a new value.
  img.DataImage[72] = 2299;
  ModVoltAdjDisplay(img, 2, kLangEn, view);
  EXPECT_EQ(view.current[inv], "229.9");
  // Without a unit granted the values stay as they were and the label says why.
  img.DataImage[72] = 1000;
  // 0x00F0 grants no unit, so the 1000 put into word 72 above must not reach the row.
  img.DataImage[71] = 0x00F0;
  ModVoltAdjDisplay(img, 2, kLangEn, view);
  EXPECT_EQ(view.current[inv], "229.9");
  EXPECT_EQ(view.unitLabel, "Conditions not OK!");
  img.DataImage[71] = 0x0001;
  // On type 0 a granted unit refreshes the values but leaves the label empty.
  ModVoltAdjDisplay(img, 0, kLangEn, view);
  EXPECT_EQ(view.current[inv], "100.0");
  EXPECT_EQ(view.unitLabel, "");
  // Type 8 reports the conditions as not met with the same word that type 0 accepted.
  ModVoltAdjDisplay(img, 8, kLangEn, view);
  EXPECT_EQ(view.unitLabel, "Conditions not OK!");
}

// CabVoltAdjDisplay fills the cabinet rows from DataImage (26 for output B, 1 for bypass A) when
// StatusImage word 81 is 1 on a cabinet type. It fills the transformer row from SettingImage 410
// in tenths, 3805 giving 380.5, on each type tried. Otherwise the cabinet rows are blanked and
// cabinetLabel says why.
TEST(Calibration, CabinetValuesOnlyWithSupplyOnCabinetTypes) {
  Images img;
  CalibView view;
  const int out = CalibRowIndex(*CalibRowByEdit("EditCabOpVoltB"));
  const int byp = CalibRowIndex(*CalibRowByEdit("EditCabBypVoltA2"));
  const int tr = CalibRowIndex(*CalibRowByEdit("EditInTranfOrigV2New"));
  img.DataImage[26] = 2302;
  img.DataImage[1] = 2190;
  img.SettingImage[410] = 3805;  // as a field-data restore leaves it
  img.StatusImage[81] = 1;
  CabVoltAdjDisplay(img, 1, kLangEn, view);
  EXPECT_EQ(view.current[out], "230.2");
  EXPECT_EQ(view.current[byp], "219.0");
  EXPECT_EQ(view.current[tr], "380.5");
  EXPECT_EQ(view.cabinetLabel, "");
  // Types 3, 5 and 8 blank the cabinet rows even with word 81 at 1, yet keep the transformer
  // value.
  for (const int type : {3, 5, 8}) {
    CabVoltAdjDisplay(img, type, kLangEn, view);
    EXPECT_EQ(view.current[out], "") << type;
    EXPECT_EQ(view.cabinetLabel, "Conditions not OK!") << type;
    EXPECT_EQ(view.current[tr], "380.5") << type;
  }
  // With word 81 at 0, even type 2 blanks the cabinet rows, and the label comes in the language
  // passed.
  img.StatusImage[81] = 0;
  CabVoltAdjDisplay(img, 2, kLangCn, view);
  EXPECT_EQ(view.current[byp], "");
  EXPECT_EQ(view.cabinetLabel, "校正条件不足，无法校正!");
}

// Runs calibration clicks over a link answered by the simulated UPS, using port, link, state, ups
// and hooks as members of test::LinkTest.
class CalibrationWrite : public test::LinkTest {
 protected:
  void ReadOnce() {
    // A click needs the settings read once first, and the first setting display marks that read as
    // done.
    Connect(3, Framing::Ascii, 2);
    ASSERT_TRUE(TickUntil([&] { return hooks.settingDisplay == 1; }));
  }
  // Clicks the row's button and runs the batch to the end of its closing read.
  CalibClickEnd Click(const char* edit, const char* text) {
    // Clearing the sent frames lets WriteFrames see only this click's traffic.
    port.sent.clear();
    // The display count taken before the click lets the wait end at the display that follows this
    // batch's closing read, not an earlier one.
    const int displays = hooks.settingDisplay;
    const CalibClickEnd end = CalibrationClick(state, link, CalibRowByEdit(edit)->reg, text);
    // Only a started batch has anything to wait for; Refused, ZeroNotSent and PortClosed return at
    // once.
    if (end == CalibClickEnd::Started) {
      EXPECT_TRUE(TickUntil([&] { return hooks.settingDisplay > displays; }));
    }
    return end;
  }
  // Keeps only write-single frames, leaving out the reads of the closing read.
  std::vector<Bytes> WriteFrames() const {
    std::vector<Bytes> out;
    for (std::size_t i = 0; i < port.sent.size(); ++i)
      if (SentFunction(i) == kFuncWriteOne) out.push_back(port.sent[i].frame);
    return out;
  }
  // Builds the frame a write should produce, with the slave address of the live connection and the
  // ASCII framing chosen in ReadOnce.
  Bytes Frame(int reg, int value) const {
    return BuildWriteOneRequest(static_cast<std::uint8_t>(link.Conn().Settings().SlaveAddress),
                                static_cast<std::uint16_t>(reg), static_cast<std::uint16_t>(value),
                                Framing::Ascii);
  }
};

// One click on each kind of row must put exactly one write on the wire. It must also set the
// simulated unit and SettingEditImage to the word, and leave a batch holding one Written entry.
TEST_F(CalibrationWrite, EachRowWritesItsRegisterOnce) {
  ReadOnce();
  const struct {
    const char* edit;
    const char* text;
    int reg, word;
  } cases[] = {{"EditModMsrInvVoltA", "230.5", 336, 2305},
               {"EditModMsrInvDCVoltB", "-2.5", 343, 0xFF06},
               {"EditCabBypVoltC2", "219.8", 406, 2198},
               {"EditOutTranfAuxV2New", "10.0", 408, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    ASSERT_EQ(Click(c.edit, c.text), CalibClickEnd::Started);
    EXPECT_EQ(WriteFrames(), std::vector<Bytes>{Frame(c.reg, c.word)});
    EXPECT_EQ(ups.Setting(c.reg), c.word);
    EXPECT_EQ(state.img.SettingEditImage[c.reg], c.word);
    const WriteBatchResult& r = link.WriteLists().LastBatch();
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].result, WriteResult::Written);
  }
}

TEST_F(CalibrationWrite, AValueTheImageAlreadyHoldsStillReachesTheUnit) {
  ReadOnce();
  // A field-data restore left the same number in the image; the same value written twice in a
  // row goes out as well.
  state.img.SettingImage[337] = 2310;
  // The image already holds 2310 for register 337, yet one frame goes out, and repeating the same
  // click gives one frame again.
  ASSERT_EQ(Click("EditModMsrInvVoltB", "231.0"), CalibClickEnd::Started);
  EXPECT_EQ(WriteFrames(), std::vector<Bytes>{Frame(337, 2310)});
  ASSERT_EQ(Click("EditModMsrInvVoltB", "231.0"), CalibClickEnd::Started);
  EXPECT_EQ(WriteFrames(), std::vector<Bytes>{Frame(337, 2310)});
}

// A zero reference ends in ZeroNotSent: no frame, no batch started or counted, and no message. The
// simulated unit keeps 0 whatever the image held, 120 or 2200 included.
TEST_F(CalibrationWrite, AReferenceOfZeroIsNeverSent) {
  ReadOnce();
  state.LanguageIndex = kLangEn;
  // Whatever the image holds (0 as never read, or a restored value), a 0 stays at home, with no
  // message: the page took the value.
  const struct {
    const char* edit;
    const char* text;
    std::uint16_t image;
  } cases[] = {{"EditModMsrInvDCVoltA", "0.00", 0},
               {"EditModMsrInvDCVoltC", "-0", 0},
               {"EditInTranfOrigV2New", "0", 0},
               {"EditModMsrInvDCVoltB", "0", 120},
               {"EditOutTranfAuxV1New", "0.0", 2200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.text);
    const int reg = CalibRowByEdit(c.edit)->reg;
    state.img.SettingImage[reg] = c.image;
    // Old messages are dropped so the empty check sees only this click.
    state.ui.TakeMessages();
    const int batches = link.WriteLists().BatchesDone();
    EXPECT_EQ(Click(c.edit, c.text), CalibClickEnd::ZeroNotSent);
    // Twenty ticks give any write started by mistake time to reach the port.
    Ticks(20);
    EXPECT_TRUE(WriteFrames().empty());
    EXPECT_FALSE(link.WriteLists().Active());
    EXPECT_EQ(link.WriteLists().BatchesDone(), batches);
    EXPECT_TRUE(state.ui.Messages().empty());
    EXPECT_EQ(ups.Setting(reg), 0);
  }
  // The next non-zero reference of the same row goes out as before.
  ASSERT_EQ(Click("EditModMsrInvDCVoltA", "0.05"), CalibClickEnd::Started);
  // 0.05 in hundredths is 5, written to register 342, the DC A row.
  EXPECT_EQ(WriteFrames(), std::vector<Bytes>{Frame(342, 5)});
}

// Each refused value ends in Refused with no frame and no batch. SettingEditImage is left as it
// was, and the last UI message names the reason in English.
TEST_F(CalibrationWrite, RefusedValuesSendNothingAndSayWhy) {
  ReadOnce();
  state.LanguageIndex = kLangEn;
  const struct {
    const char* edit;
    const char* text;
    const char* message;
  } cases[] = {{"EditModMsrInvVoltA", "99.9", "Check the value, please!"},
               {"EditModMsrInvDCVoltB", "-3.01", "Check the value, please!"},
               {"EditOutTranfAuxV1New", "410.0", "Check the value, please!"},
               {"EditMstrBattPos", "abc", "No data or wrong data!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    state.ui.TakeMessages();
    // Read before the click so that any change of the edit image by a refused value would show.
    const std::uint16_t before = state.img.SettingEditImage[CalibRowByEdit(c.edit)->reg];
    EXPECT_EQ(Click(c.edit, c.text), CalibClickEnd::Refused);
    Ticks(20);
    EXPECT_TRUE(WriteFrames().empty());
    EXPECT_FALSE(link.WriteLists().Active());
    EXPECT_EQ(state.img.SettingEditImage[CalibRowByEdit(c.edit)->reg], before);
    ASSERT_FALSE(state.ui.Messages().empty());
    EXPECT_EQ(state.ui.Messages().back().text, c.message);
  }
}

// Without ReadOnce the port was never opened, so the click ends in PortClosed with no traffic. The
// register is passed directly, 336 being inverter A.
TEST_F(CalibrationWrite, NothingHappensWithThePortClosed) {
  EXPECT_EQ(CalibrationClick(state, link, 336, "230.0"), CalibClickEnd::PortClosed);
  EXPECT_TRUE(port.sent.empty());
}

}  // namespace
}  // namespace vixa
