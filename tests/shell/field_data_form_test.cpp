// The two field-data buttons of the system settings sub-page on the simulated UPS in virtual
// time: the save dialog's filter decides the extension, the restore button loads a file offline
// with the port closed, and with the port open restores a workbook's settings only after the
// list of changes has been confirmed, writing just the registers that differ, with the batch in
// the audit record.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/crafted_workbook.h"
#include "datafiles/snapshot.h"
#include "datafiles/snapshot_csv.h"
#include "datafiles/snapshot_workbook.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/settings_controls.h"
#include "settings/settings_audit.h"
#include "shell/field_data.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"
#include "support/scratch_dir.h"
#include "texts/snapshot_texts.h"

namespace vixa::test {
namespace {

namespace fs = std::filesystem;

TEST(FieldDataNames, ForcedExtension) {
  const struct {
    const char* path;
    const char* ext;
    const char* want;
  } cases[] = {
      {"/d/UPSFieldData", ".xlsx", "/d/UPSFieldData.xlsx"},
      {"/d/UPSFieldData.xlsx", ".xlsx", "/d/UPSFieldData.xlsx"},
      {"/d/UPSFieldData.XLSX", ".xlsx", "/d/UPSFieldData.xlsx"},  // case-sensitive
      {"/d/UPSFieldData.csv", ".xlsx", "/d/UPSFieldData.xlsx"},
      {"/d/UPSFieldData.xlsx", ".csv", "/d/UPSFieldData.csv"},
      {"/d/site.v2/field", ".csv", "/d/site.v2/field.csv"},  // a dot in a folder name
      {"field.", ".csv", "field.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ForceExtension(c.path, c.ext), c.want);
  }
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FieldDataButtons : public ::testing::Test {
 protected:
  FieldDataButtons() : port(ups), form(&port) {
    ups.SetTypeCode(sim::CodeForUpsType(1));
    ups.SetSetting(304, ups.Setting(327));
    ups.SetSetting(311, 32);
    ups.SetSetting(312, 100);
    form.State().LanguageIndex = 1;
    form.nowSeconds = [] { return 1.7e9; };
    form.onSettingsShown = [this] { ++displays; };
    form.onWriteBatchEnded = [this](const WriteBatchResult&) { ++batches; };
    form.Create();
    UiModel& ui = form.Ui();
    ui[ctl::ComboBoxUpsType].itemIndex = 2;  // type 1
    ui[ctl::ComboBox1].itemIndex = 3;        // 9600
    ui[ctl::ComboBox2].caption = sim::SimPort::kDefaultName;
  }

  template <typename Pred>
  bool RunUntil(Pred pred) {
    for (int i = 0; i < 6000; ++i) {
      if (pred()) return true;
      port.Advance(50);
      form.PumpAndTick();
    }
    return pred();
  }
  // Connected, values and the settings read shown, the unit's write log empty.
  void Connect() {
    form.ButtonConnectClick();
    ASSERT_TRUE(RunUntil([&] { return displays >= 1 && form.State().img.DataImage[78] != 0; }));
    ups.ClearLogs();
    form.Ui().TakeMessages();
  }
  // A workbook of this UPS's state with `changes` applied to its settings.
  std::string Book(const std::vector<std::pair<int, std::uint16_t>>& changes,
                   int typeCode = 0) {
    SnapshotData snap = CaptureSnapshot(form.State());
    if (typeCode) snap.DataImage[78] = static_cast<std::uint16_t>(typeCode);
    for (const auto& [reg, value] : changes) snap.SettingImage[reg] = value;
    const std::string path = (dir / "restore.xlsx").string();
    std::string error;
    EXPECT_TRUE(SaveSnapshotWorkbook(snap, 1, path, &error)) << error;
    return path;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const PendingMessage& m : form.Ui().TakeMessages()) out.push_back(m.text);
    return out;
  }
  std::set<int> Written() const {
    std::set<int> regs;
    for (const auto& w : ups.Writes()) regs.insert(w.reg);
    return regs;
  }

  vixa::test::ScratchDir scratch_{"vixa_fielddata"};
  const fs::path dir = scratch_.Path();
  sim::SimUps ups;
  sim::SimPort port;
  MainForm form;
  int displays = 0;
  int batches = 0;
};

TEST_F(FieldDataButtons, SaveForcesTheExtensionOfTheChosenFilter) {
  ASSERT_FALSE(dir.empty());
  Connect();
  // The workbook filter with a name typed as ".csv" writes a workbook.
  const std::string book = ButtonSaveCurDataClick(form, 1, (dir / "site.csv").string());
  EXPECT_EQ(book, (dir / "site.xlsx").string());
  XlsxBook read;
  std::string error;
  EXPECT_TRUE(ReadXlsx(book, read, &error)) << error;
  EXPECT_FALSE(fs::exists(dir / "site.csv"));
  // The text-file filter with no extension typed.
  const std::string csv = ButtonSaveCurDataClick(form, 2, (dir / "site").string());
  EXPECT_EQ(csv, (dir / "site.csv").string());
  const std::string text = ReadAll(csv);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1659);
  EXPECT_TRUE(Messages().empty());

  // Another filter index, or a folder that cannot take the file: "Save file error", nothing
  // written.
  EXPECT_TRUE(ButtonSaveCurDataClick(form, 3, (dir / "other").string()).empty());
  EXPECT_FALSE(fs::exists(dir / "other.xlsx"));
  EXPECT_EQ(Messages(), std::vector<std::string>{kSnapshotSaveError});
  EXPECT_TRUE(ButtonSaveCurDataClick(form, 2, (dir / "missing" / "x").string()).empty());
  const std::vector<std::string> m = Messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].rfind(kSnapshotSaveError, 0), 0u) << m[0];
}

TEST_F(FieldDataButtons, OfflineRestoreWithThePortClosedShowsTheFile) {
  ASSERT_FALSE(dir.empty());
  SnapshotData snap;
  snap.DataImage[78] = static_cast<std::uint16_t>(sim::CodeForUpsType(1));
  snap.DataImage[25] = 2301;
  snap.SettingImage[311] = 36;
  snap.SnapshotVersion = "Version 1.90_E";
  const std::string path = (dir / "site.csv").string();
  std::string error;
  ASSERT_TRUE(SaveSnapshotCsv(snap, path, &error)) << error;

  AppState& s = form.State();
  s.img.DataImage[25] = 999;  // left over from before: cleared when the button is pressed
  EXPECT_EQ(ButtonResumeCurDataClick(form), ResumeKind::Offline);
  EXPECT_EQ(s.img.DataImage[25], 0);
  const SnapshotLoadResult r = ResumeOfflineChosen(form, path);
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(s.img.DataImage[25], 2301);
  EXPECT_EQ(s.img.SettingImage[311], 36);
  EXPECT_EQ(s.SnapshotVersion, "Version 1.90_E");
  EXPECT_FALSE(s.PortOpen());
  EXPECT_TRUE(ups.Writes().empty());

  // A file that does not open says so and loads nothing.
  EXPECT_EQ(ButtonResumeCurDataClick(form), ResumeKind::Offline);
  EXPECT_FALSE(ResumeOfflineChosen(form, (dir / "none.csv").string()).ok);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kSnapshotCannotOpen) +
                                                 ": no such file"});
  EXPECT_EQ(s.img.DataImage[25], 0);
}

// The workbook at `path` with only its first `keep` sheets listed (the others' parts stay in the
// file, unnamed), as a book whose last sheets were deleted.
void KeepSheets(const std::string& path, int keep) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), 0, &err);
  ASSERT_NE(z, nullptr) << err;
  zip_stat_t st;
  ASSERT_EQ(zip_stat(z, "xl/workbook.xml", 0, &st), 0);
  std::string xml(static_cast<std::size_t>(st.size), '\0');
  zip_file_t* f = zip_fopen(z, "xl/workbook.xml", 0);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(zip_fread(f, xml.data(), st.size), static_cast<zip_int64_t>(st.size));
  zip_fclose(f);
  for (int k = keep + 1; k <= 4; ++k) {
    const std::regex sheet("<sheet [^>]*sheetId=\"" + std::to_string(k) + "\"[^>]*/>");
    ASSERT_TRUE(std::regex_search(xml, sheet)) << xml;
    xml = std::regex_replace(xml, sheet, "");
  }
  zip_source_t* src = zip_source_buffer(z, xml.data(), xml.size(), 0);
  ASSERT_NE(src, nullptr);
  ASSERT_GE(zip_file_add(z, "xl/workbook.xml", src, ZIP_FL_OVERWRITE), 0);
  ASSERT_EQ(zip_close(z), 0);
}

// An offline restore reads the file over what the program holds: whatever a short, broken or
// incomplete file does not hold keeps its earlier value (the settings, the history grid, the
// version text), and what it holds is shown.
TEST_F(FieldDataButtons, OfflineRestoreKeepsWhatTheFileDoesNotHold) {
  ASSERT_FALSE(dir.empty());
  AppState& s = form.State();
  // The earlier state: a complete file loaded before.
  SnapshotData earlier;
  earlier.DataImage[78] = static_cast<std::uint16_t>(sim::CodeForUpsType(1));
  for (int reg = 301; reg <= 480; ++reg)
    earlier.SettingImage[reg] = static_cast<std::uint16_t>(reg);
  earlier.History[1] = {"1", "16", "earlier one", "Set", "2020-01-01 00:00:01"};
  earlier.History[2] = {"2", "17", "earlier two", "Clear", "2020-01-01 00:00:02"};
  earlier.SnapshotVersion = "Version 1.90_E";
  const std::string first = (dir / "earlier.csv").string();
  std::string error;
  ASSERT_TRUE(SaveSnapshotCsv(earlier, first, &error)) << error;
  // The later file: other values everywhere, one history row.
  SnapshotData later = earlier;
  later.DataImage[25] = 2301;
  for (int reg = 301; reg <= 480; ++reg) {
    later.SettingImage[reg] = static_cast<std::uint16_t>(reg + 1000);
  }
  later.History[1] = {"1", "5", "later one", "Set", "2024-05-02 13:45:11"};
  later.History[2] = {};
  later.SnapshotVersion = "Version 2.01_E";
  const std::vector<std::string> laterLines = [&] {
    std::vector<std::string> lines;
    std::string text = SnapshotCsvText(later);
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    return lines;
  }();
  auto csv = [&](const char* name, std::size_t count, int badLine) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
      bytes += static_cast<int>(i) == badLine ? std::string("12x") : laterLines[i];
      bytes += "\r\n";
    }
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  auto book = [&](const char* name, int sheets) {
    const std::string path = (dir / name).string();
    std::string e;
    EXPECT_TRUE(SaveSnapshotWorkbook(later, 1, path, &e)) << e;
    KeepSheets(path, sheets);
    return path;
  };

  // The settings a file holds: the text file's blocks 301..335, 361..390 (up to `midUpTo`) and
  // 401..480; the workbook's settings sheet 301..480.
  const auto csvHolds = [](int midUpTo, bool late) {
    return std::function<bool(int)>([=](int reg) {
      return (reg >= 301 && reg <= 335) || (reg >= 361 && reg <= midUpTo) || (late && reg >= 401);
    });
  };
  const auto all = std::function<bool(int)>([](int) { return true; });
  const auto none = std::function<bool(int)>([](int) { return false; });
  const struct {
    const char* what;
    std::string path;
    bool ok;
    std::function<bool(int)> holds;  // whether the file holds setting `reg`
    bool history;                    // the grid comes from the file
    bool version;                    // the version text comes from the file
  } cases[] = {
      {"text file of 275 lines", csv("old.csv", 275, -1), true, csvHolds(0, false), false, false},
      {"text file of 1305 lines", csv("older.csv", 1305, -1), true, csvHolds(390, false), true,
       false},
      {"text file of 1658 lines", csv("noversion.csv", 1658, -1), true, csvHolds(390, true), true,
       false},
      // Line 281 is register 366: 361..365 were read before it.
      {"text file with a bad line", csv("bad.csv", 1659, 280), false, csvHolds(365, false), false,
       false},
      {"workbook without its history sheet", book("nohistory.xlsx", 3), false, all, false, true},
      {"workbook with its first sheet only", book("first.xlsx", 1), false, none, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(ButtonResumeCurDataClick(form), ResumeKind::Offline);
    ASSERT_TRUE(ResumeOfflineChosen(form, first).ok);
    ASSERT_EQ(s.SnapshotVersion, "Version 1.90_E");
    ASSERT_EQ(s.img.SettingImage[480], 480);
    Messages();

    EXPECT_EQ(ButtonResumeCurDataClick(form), ResumeKind::Offline);
    // What the program holds when the file is chosen (the page reset blanks the model and
    // company texts).
    const SettingImageT before = s.img.SettingImage;
    ASSERT_EQ(before[480], 480);
    const SnapshotLoadResult r = ResumeOfflineChosen(form, c.path);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(Messages().empty(), c.ok);
    // What the file held is shown.
    EXPECT_EQ(s.img.DataImage[25], 2301);
    for (int reg = 301; reg <= 480; ++reg) {
      ASSERT_EQ(s.img.SettingImage[reg], c.holds(reg) ? reg + 1000 : before[reg]) << reg;
    }
    const Control& grid = form.Ui().Get(ctl::StringGridHislog);
    EXPECT_EQ(grid.Cell(2, 1), c.history ? "later one" : "earlier one");
    EXPECT_EQ(grid.Cell(2, 2), c.history ? "" : "earlier two");
    EXPECT_EQ(grid.Cell(0, 0), "Num.");  // the grid's own header row
    EXPECT_EQ(s.SnapshotVersion, c.version ? "Version 2.01_E" : "Version 1.90_E");
    EXPECT_FALSE(s.PortOpen());
  }
  EXPECT_TRUE(ups.Writes().empty());
}

TEST_F(FieldDataButtons, OnlineRestoreWritesOnlyConfirmedChangesAndAuditsThem) {
  ASSERT_FALSE(dir.empty());
  Connect();
  form.settingsAuditPath = (dir / kSettingsAuditFileName).string();
  // The clock, the serial number and a calibration register differ too: never restored.
  const std::string path = Book({{311, 40}, {312, 150}, {308, 4321}, {424, 0x1234}, {336, 999}});
  EXPECT_EQ(ButtonResumeCurDataClick(form), ResumeKind::Online);
  const std::uint16_t typeCode = form.State().img.DataImage[78];
  EXPECT_NE(typeCode, 0);  // the open port's values are not cleared
  const RestorePlan plan = ResumeOnlineChosen(form, path);
  ASSERT_TRUE(plan.Writable());
  std::set<int> listed;
  for (const RestoreChange& c : plan.changes) listed.insert(c.reg);
  EXPECT_EQ(listed, (std::set<int>{311, 312}));
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(ups.Writes().empty());  // nothing before the confirmation

  const int before = batches;
  ASSERT_TRUE(ConfirmOnlineRestore(form, plan));
  ASSERT_TRUE(RunUntil([&] { return batches > before; }));
  EXPECT_EQ(Written(), (std::set<int>{311, 312}));
  EXPECT_EQ(ups.Setting(311), 40);
  EXPECT_EQ(ups.Setting(312), 150);
  EXPECT_TRUE(Messages().empty());  // every register took
  const std::string audit = ReadAll(dir / kSettingsAuditFileName);
  for (const char* reg : {"311", "312"}) {
    EXPECT_NE(audit.find(std::string(",") + reg + ","), std::string::npos) << audit;
  }
  EXPECT_EQ(audit.find(",308,"), std::string::npos) << audit;
}

TEST_F(FieldDataButtons, OnlineRestoreThatMayNotRunWritesNothing) {
  ASSERT_FALSE(dir.empty());
  Connect();
  const struct {
    const char* what;
    std::function<std::string()> file;
    std::string message;
  } cases[] = {
      {"another UPS type", [&] { return Book({{311, 40}}, sim::CodeForUpsType(5)); },
       kSnapshotUpsTypeError},
      {"a text file", [&] { return (dir / "site.csv").string(); }, kSnapshotFileTypeError},
      {"a workbook that does not open",
       [&] {
         const fs::path p = dir / "broken.xlsx";
         std::ofstream(p) << "not a workbook";
         return p.string();
       },
       std::string(kSnapshotCannotOpen) + ": not a workbook: Not a zip archive"},
      {"the same settings", [&] { return Book({{308, 1}}); },
       RestoreNothingToWrite.Str(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ButtonResumeCurDataClick(form), ResumeKind::Online);
    const RestorePlan plan = ResumeOnlineChosen(form, c.file());
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_FALSE(ConfirmOnlineRestore(form, plan));
    for (int i = 0; i < 40; ++i) {
      port.Advance(50);
      form.PumpAndTick();
    }
    EXPECT_TRUE(ups.Writes().empty());
  }
}

// A crafted workbook and names that are not regular files, chosen in the restore dialog: with
// the port closed nothing loads and the message gives the reason; with the port open nothing is
// compared or written. Each is refused at once (a FIFO does not block, /dev/zero is not read).
TEST_F(FieldDataButtons, CraftedOrIrregularFilesAreRefusedWithTheReason) {
  ASSERT_FALSE(dir.empty());
  const std::string bomb = (dir / "bomb.xlsx").string();
  WriteFile(bomb, SharedStringBomb());
  fs::create_directory(dir / "folder.xlsx");
  fs::create_directory(dir / "folder.csv");
  ASSERT_EQ(::mkfifo((dir / "pipe.xlsx").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero.xlsx");
  const std::string cannot = std::string(kSnapshotCannotOpen) + ": ";
  const struct {
    const char* what;
    std::string path;
    std::string message;
    bool workbook;  // the online restore takes it too
  } cases[] = {
      {"one 4 MB shared string in every cell", bomb,
       cannot + "the cells hold more than 16 MB of text", true},
      {"a folder", (dir / "folder.xlsx").string(), cannot + "not a regular file", true},
      {"a FIFO", (dir / "pipe.xlsx").string(), cannot + "not a regular file", true},
      {"a device without end", (dir / "zero.xlsx").string(), cannot + "not a regular file", true},
      {"a folder named as a text file", (dir / "folder.csv").string(),
       cannot + "not a regular file", false},
  };
  AppState& s = form.State();
  s.SnapshotVersion = "before";
  s.img.SettingImage[311] = 77;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("offline, ") + c.what);
    EXPECT_EQ(ButtonResumeCurDataClick(form), ResumeKind::Offline);
    EXPECT_FALSE(ResumeOfflineChosen(form, c.path).ok);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(s.SnapshotVersion, "before");
    EXPECT_EQ(s.img.SettingImage[311], 77);
  }
  Connect();
  for (const auto& c : cases) {
    if (!c.workbook) continue;
    SCOPED_TRACE(std::string("online, ") + c.what);
    EXPECT_EQ(ButtonResumeCurDataClick(form), ResumeKind::Online);
    const RestorePlan plan = ResumeOnlineChosen(form, c.path);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_FALSE(ConfirmOnlineRestore(form, plan));
    EXPECT_TRUE(ups.Writes().empty());
  }
}

}  // namespace
}  // namespace vixa::test
