// The two field-data buttons of the system settings sub-page on the simulated UPS in virtual
// time: the save dialog's filter decides the extension, the restore button loads a file offline
// with the port closed, and with the port open restores a workbook's settings only after the
// list of changes has been confirmed, writing just the registers that differ, with the batch in
// the audit record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/snapshot.h"
#include "datafiles/snapshot_csv.h"
#include "datafiles/snapshot_workbook.h"
#include "model/controls/comm_bar.h"
#include "model/controls/settings_pages.h"
#include "settings/settings_audit.h"
#include "shell/field_data.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"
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
    std::string tmpl = (fs::temp_directory_path() / "vixa_fielddata_XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) dir = tmpl;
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
  ~FieldDataButtons() override {
    if (!dir.empty()) fs::remove_all(dir);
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

  fs::path dir;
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
  EXPECT_EQ(Messages(), std::vector<std::string>{kSnapshotCannotOpen});
  EXPECT_EQ(s.img.DataImage[25], 0);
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
       kSnapshotCannotOpen},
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

}  // namespace
}  // namespace vixa::test
