// Workbooks that expand a great deal when read, and names that are not regular files: the
// reader keeps one copy of a shared string, parses a part once however many sheet entries name
// it, and refuses a workbook over its bounds with "Cannot open the file" and the reason; every
// snapshot reader refuses a directory, a device, a FIFO and a file over its size cap at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "datafiles/crafted_workbook.h"
#include "datafiles/snapshot_csv.h"
#include "datafiles/snapshot_workbook.h"
#include "datafiles/snapshot_xls.h"
#include "datafiles/xls_reader.h"
#include "datafiles/xlsx_reader.h"
#include "texts/local_text.h"

namespace vixa::test {
namespace {

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
}

const std::string kSheet1 = "worksheets/sheet1.xml";

// One sheet part holding `xml`, named by one sheet entry.
std::string OneSheetBook(const std::string& xml, const std::vector<std::string>& strings = {}) {
  return ZipOfParts(BookParts({kSheet1}, {{"xl/" + kSheet1, xml}}, strings));
}

std::string NumberCellsSheetXml(int cells) {
  std::string x = "<worksheet><sheetData><row r=\"1\">";
  for (int i = 0; i < cells; ++i) x += "<c r=\"A1\"><v>1</v></c>";
  return x + "</row></sheetData></worksheet>";
}

// Each crafted workbook is refused with the reason, through the reader, the offline load and
// the restore's load alike.
TEST(WorkbookBounds, WorkbooksOverTheBoundsAreRefusedWithTheReason) {
  const std::string path = TempPath("bomb.xlsx");
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;  // the message is "Cannot open the file: " and this
  } cases[] = {
      {"one 4 MB shared string in each of 5000 cells", SharedStringBomb(),
       "the cells hold more than 16 MB of text"},
      {"shared strings over 8 MB",
       OneSheetBook(SharedCellsSheetXml(1, 1), std::vector<std::string>(9, std::string(1u << 20, 's'))),
       "the shared strings are larger than 8 MB"},
      {"more cells than the bound", OneSheetBook(NumberCellsSheetXml(100001)),
       "more than 100000 cells"},
      {"more shared strings than the bound",
       OneSheetBook(SharedCellsSheetXml(1, 1), std::vector<std::string>(100001, "")),
       "more than 100000 shared strings"},
      {"column widths over every column, again and again",
       OneSheetBook([] {
         std::string cols = "<cols>";
         for (int i = 0; i < 500; ++i) cols += "<col min=\"1\" max=\"16384\" width=\"9\"/>";
         return SharedCellsSheetXml(0, 0, cols + "</cols>");
       }()),
       "more than 100000 cells"},
      {"a part over 16 MB uncompressed",
       OneSheetBook(SharedCellsSheetXml(1, 1, std::string(17u << 20, ' ')), {"a"}),
       "part xl/worksheets/sheet1.xml is larger than 16 MB uncompressed"},
      {"parts over 64 MB together",
       ZipOfParts(BookParts({"s1.xml", "s2.xml", "s3.xml", "s4.xml", "s5.xml"},
                            {{"xl/s1.xml", SharedCellsSheetXml(1, 1, std::string(14u << 20, ' '))},
                             {"xl/s2.xml", SharedCellsSheetXml(1, 1, std::string(14u << 20, ' '))},
                             {"xl/s3.xml", SharedCellsSheetXml(1, 1, std::string(14u << 20, ' '))},
                             {"xl/s4.xml", SharedCellsSheetXml(1, 1, std::string(14u << 20, ' '))},
                             {"xl/s5.xml", SharedCellsSheetXml(1, 1, std::string(14u << 20, ' '))}},
                            {"a"})),
       "the parts are larger than 64 MB uncompressed together"},
      {"a part that holds more than its stated size",
       [] {
         std::string bytes = OneSheetBook(SharedCellsSheetXml(200, 5), {"a"});
         EXPECT_TRUE(RestateSize(bytes, "xl/" + kSheet1, 1000));
         return bytes;
       }(),
       "part xl/worksheets/sheet1.xml holds more than its stated size"},
      {"more sheet entries than the bound",
       ZipOfParts(BookParts(std::vector<std::string>(257, kSheet1),
                            {{"xl/" + kSheet1, SharedCellsSheetXml(1, 1)}}, {"a"})),
       "more than 256 sheets"},
      {"a document type declaration with an entity",
       OneSheetBook("<!DOCTYPE worksheet [<!ENTITY e \"eeeeeeeeee\">]><worksheet><sheetData>"
                    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&e;&e;</t></is></c></row>"
                    "</sheetData></worksheet>"),
       "document type declaration in xl/worksheets/sheet1.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    EXPECT_LT(c.bytes.size(), 512u * 1024u);  // small on disk, every one of them
    const std::string want = std::string("Cannot open the file: ") + c.reason;
    XlsxBook book;
    std::string error;
    EXPECT_FALSE(ReadXlsxBytes(c.bytes.data(), c.bytes.size(), book, &error));
    EXPECT_EQ(error, c.reason);
    EXPECT_TRUE(book.sheets.empty());
    WriteFile(path, c.bytes);
    SnapshotData snap;
    snap.DataImage[1] = 4321;
    const SnapshotLoadResult shown = LoadSnapshotWorkbook(path, snap);
    EXPECT_FALSE(shown.ok);
    EXPECT_EQ(shown.messages, std::vector<std::string>{want});
    EXPECT_EQ(snap.DataImage[1], 4321);
    WorkbookSettings settings;
    EXPECT_EQ(LoadSnapshotSettings(path, settings).messages, std::vector<std::string>{want});
  }
  std::remove(path.c_str());
}

// Within the bounds a shared string is held once, however many cells show it, and a part named
// by many sheet entries is parsed once: 200 entries on a 15 MB part read in well under a second
// (parsed once for each entry they took minutes).
TEST(WorkbookBounds, SharedStringsAndPartsAreReadOnce) {
  const std::string big(1u << 20, 'x');
  const std::string shared = OneSheetBook(SharedCellsSheetXml(2, 5), {big});
  XlsxBook book;
  std::string error;
  ASSERT_TRUE(ReadXlsxBytes(shared.data(), shared.size(), book, &error)) << error;
  ASSERT_EQ(book.sheets.size(), 1u);
  const XlsxCell* a1 = book.sheets[0].Cell(1, 1);
  const XlsxCell* e2 = book.sheets[0].Cell(2, 5);
  ASSERT_NE(a1, nullptr);
  ASSERT_NE(e2, nullptr);
  EXPECT_EQ(a1->text(), big);
  EXPECT_EQ(&a1->text(), &e2->text());  // one copy

  const std::string many =
      ZipOfParts(BookParts(std::vector<std::string>(200, kSheet1),
                           {{"xl/" + kSheet1, SharedCellsSheetXml(3, 5, std::string(15u << 20, ' '))}},
                           {"v"}));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(ReadXlsxBytes(many.data(), many.size(), book, &error)) << error;
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(3));
  ASSERT_EQ(book.sheets.size(), 200u);
  EXPECT_EQ(book.sheets[199].name, "S200");
  ASSERT_NE(book.sheets[199].Cell(3, 5), nullptr);
  EXPECT_EQ(book.sheets[199].Cell(3, 5)->text(), "v");
}

// Every snapshot reader refuses what is not a regular file within its cap, at once and with the
// reason; the legacy reader before it starts its child.
TEST(SnapshotFileKinds, OnlyRegularFilesWithinTheCapAreRead) {
  const std::string dir = TempPath("kinds");
  ::mkdir(dir.c_str(), 0700);
  const std::string fifo = dir + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = dir + "/huge";
  {
    std::FILE* f = std::fopen(huge.c_str(), "w");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(::ftruncate(::fileno(f), (4 << 20) + 1), 0);  // sparse: no disk, no time
    std::fclose(f);
  }
  const struct {
    const char* what;
    std::string path;
    const char* reason;
  } kinds[] = {
      {"a directory", dir, "not a regular file"},
      {"a device without end", "/dev/zero", "not a regular file"},
      {"a FIFO nobody writes to", fifo, "not a regular file"},
      {"a file over the cap", huge, "larger than 4 MB"},
      {"nothing there", dir + "/none", "no such file"},
  };
  using Loader = std::function<SnapshotLoadResult(const std::string&)>;
  const struct {
    const char* reader;
    Loader load;
  } readers[] = {
      {"workbook", [](const std::string& p) { SnapshotData s; return LoadSnapshotWorkbook(p, s); }},
      {"workbook settings",
       [](const std::string& p) { WorkbookSettings w; return LoadSnapshotSettings(p, w); }},
      {"text file",
       [](const std::string& p) { SnapshotData s; return LoadSnapshotCsv(p, s, kLangEn); }},
      {"legacy workbook",
       [](const std::string& p) { SnapshotData s; return LoadSnapshotLegacyWorkbook(p, s); }},
  };
  for (const auto& r : readers) {
    for (const auto& k : kinds) {
      SCOPED_TRACE(std::string(r.reader) + ", " + k.what);
      const auto start = std::chrono::steady_clock::now();
      const SnapshotLoadResult result = r.load(k.path);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.messages,
                std::vector<std::string>{std::string("Cannot open the file: ") + k.reason});
    }
  }
  std::remove(fifo.c_str());
  std::remove(huge.c_str());
  ::rmdir(dir.c_str());
}

}  // namespace
}  // namespace vixa::test
