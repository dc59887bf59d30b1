/*
 * Reads an ".xlsx" workbook, which is a zip of XML parts, into an XlsxBook of sheets and cells.
 * ReadXlsx loads the file into memory under a size cap, and ReadXlsxBytes opens it as a zip.
 * ReadBook then reads the workbook part for sheet names and relationship ids, the relationships
 * part for the part behind each id, the optional shared strings, and each sheet through ReadSheet.
 * Every part is inflated by ReadPart and parsed by ParseXml through expat callbacks. One Budget is
 * threaded through all of them, so the book as a whole is bounded, and the first bound passed ends
 * the read with its reason.
 */
#include "datafiles/xlsx_reader.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/input_file.h"
#include "texts/terminal_text.h"

namespace vixa {

namespace {

// Bounds on a parsed reference: ParseCellRef refuses a letter run worth more than kMaxCol or a row
// number above kMaxRow.
constexpr int kMaxRow = 1048576;
constexpr int kMaxCol = 16384;
// Column widths are kept for the first columns only: the snapshot uses five, and a range over
// every column of the sheet would otherwise cost an entry for each.
constexpr long kMaxWidthCol = 256;

// What the workbook has expanded to so far, against the bounds in the header. `why` is set
// once a bound is passed; the read stops there.
struct Budget {
  // Inflated bytes of every part read so far, checked by ReadPart against kXlsxMaxTotalPartBytes.
  std::size_t partBytes = 0;
  // Cells, merged ranges, column-width entries and the entries of copied sheets all count here.
  std::size_t cells = 0;
  std::size_t cellTextBytes = 0;
  std::size_t sharedBytes = 0;
  std::string why;

  bool Over() const { return !why.empty(); }
  // Adds first and checks after, so the count can pass the bound by the amount that tripped it.
  // `why` is set only while it is empty, so the first reason is the one kept.
  bool TakeCells(std::size_t n) {
    cells += n;
    if (cells > kXlsxMaxCells && why.empty()) {
      why = "more than " + std::to_string(kXlsxMaxCells) + " cells";
    }
    return !Over();
  }
  bool TakeCellText(std::size_t n) {
    cellTextBytes += n;
    if (cellTextBytes > kXlsxMaxCellTextBytes && why.empty()) {
      why = "the cells hold more than " + platform::SizeText(kXlsxMaxCellTextBytes) + " of text";
    }
    return !Over();
  }
  bool TakeShared(std::size_t n) {
    sharedBytes += n;
    if (sharedBytes > kXlsxMaxSharedStringBytes && why.empty()) {
      why = "the shared strings are larger than " + platform::SizeText(kXlsxMaxSharedStringBytes);
    }
    return !Over();
  }
};

struct ZipCloser {
  // zip_discard closes the archive without writing anything back.
  void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// A part name as messages quote it (the name comes from the file).
std::string Named(const std::string& name) { return QuoteForTerminal(name); }

// Inflates one part. The zip states each part's size; a part stated over the bound is refused
// before it is inflated, and the inflated bytes are counted as they come, so a part that holds
// more than it states is refused as soon as it passes its stated size.
bool ReadPart(zip_t* z, const std::string& name, std::string& out, Budget& budget,
              std::string* error) {
  out.clear();
  zip_stat_t st;
  zip_stat_init(&st);
  // A part missing from the zip, or one whose entry gives no size, cannot be checked against the
  // bounds, so it is refused.
  if (zip_stat(z, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    if (error) *error = "missing part " + Named(name);
    return false;
  }
  if (st.size > kXlsxMaxPartBytes) {
    if (error) {
      *error = "part " + Named(name) + " is larger than " + platform::SizeText(kXlsxMaxPartBytes) +
               " uncompressed";
    }
    return false;
  }
  if (budget.partBytes + st.size > kXlsxMaxTotalPartBytes) {
    if (error) {
      *error = "the parts are larger than " + platform::SizeText(kXlsxMaxTotalPartBytes) +
               " uncompressed together";
    }
    return false;
  }
  std::unique_ptr<zip_file_t, ZipFileCloser> f(zip_fopen(z, name.c_str(), 0));
  if (f == nullptr) {
    if (error) *error = "cannot open part " + Named(name);
    return false;
  }
  const auto stated = static_cast<std::size_t>(st.size);
  // Example: a part stated as 100 bytes that goes on inflating to 150 is refused at the read that
  // would take it past 100. No more than the stated size is ever held.
  out.reserve(stated);
  char buf[64 * 1024];
  for (;;) {
    const zip_int64_t n = zip_fread(f.get(), buf, sizeof buf);
    if (n < 0) {
      if (error) *error = "cannot read part " + Named(name);
      out.clear();
      return false;
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > stated - out.size()) {
      if (error) *error = "part " + Named(name) + " holds more than its stated size";
      out.clear();
      return false;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  if (out.size() != stated) {
    if (error) *error = "part " + Named(name) + " holds less than its stated size";
    out.clear();
    return false;
  }
  // Only a part read in full adds to the running total.
  budget.partBytes += out.size();
  return true;
}

// "x:sheet" gives "sheet", so names match whatever namespace prefix a part uses; the namespace
// itself is not checked.
std::string_view LocalName(const char* name) {
  std::string_view n(name);
  const std::size_t colon = n.rfind(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// expat's attribute list alternates name and value and ends with a null name.
const char* Attr(const char** atts, std::string_view local) {
  for (int i = 0; atts[i] != nullptr; i += 2) {
    if (LocalName(atts[i]) == local) return atts[i + 1];
  }
  return nullptr;
}

// An expat run with element start, end and text callbacks. The run stops as soon as the budget
// is passed; a document type declaration (which no workbook part has, and whose entities could
// expand the text many times over) stops it too.
struct XmlHandlers {
  // Any of the three may be left empty; the callbacks skip an empty one.
  std::function<void(std::string_view, const char**)> start;
  std::function<void(std::string_view)> end;
  std::function<void(std::string_view)> text;
  Budget* budget = nullptr;
  // Set by ParseXml while its parser is alive, so StopIfOver and the doctype handler can stop it.
  XML_Parser parser = nullptr;
  bool doctype = false;

  void StopIfOver() {
    if (budget != nullptr && budget->Over()) XML_StopParser(parser, XML_FALSE);
  }
};

bool ParseXml(const std::string& xml, XmlHandlers& h, const std::string& part, std::string* error) {
  XML_Parser p = XML_ParserCreate(nullptr);
  if (p == nullptr) {
    if (error) *error = "out of memory reading " + Named(part);
    return false;
  }
  h.parser = p;
  XML_SetUserData(p, &h);
  XML_SetElementHandler(
      p,
      [](void* ud, const char* name, const char** atts) {
        auto* hh = static_cast<XmlHandlers*>(ud);
        if (hh->start) hh->start(LocalName(name), atts);
        hh->StopIfOver();
      },
      [](void* ud, const char* name) {
        auto* hh = static_cast<XmlHandlers*>(ud);
        if (hh->end) hh->end(LocalName(name));
        hh->StopIfOver();
      });
  // expat may deliver one text node in several pieces, so the handlers append text rather than
  // assign it.
  XML_SetCharacterDataHandler(p, [](void* ud, const char* s, int len) {
    auto* hh = static_cast<XmlHandlers*>(ud);
    if (hh->text) hh->text(std::string_view(s, static_cast<std::size_t>(len)));
    hh->StopIfOver();
  });
  XML_SetStartDoctypeDeclHandler(
      p, [](void* ud, const char*, const char*, const char*, int) {
        auto* hh = static_cast<XmlHandlers*>(ud);
        hh->doctype = true;
        // Stopping makes XML_Parse return an error status, which `ok` below picks up.
        XML_StopParser(hh->parser, XML_FALSE);
      });
  // The whole part goes to expat in one call, marked as the final piece.
  const bool ok = XML_Parse(p, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
  if (!ok && error) {
    // A stop from the budget is reported first, then a doctype, then expat's own message. Both
    // kinds of stop also show up as an expat error, so they are checked before it.
    if (h.budget != nullptr && h.budget->Over()) {
      *error = h.budget->why;
    } else if (h.doctype) {
      *error = "document type declaration in " + Named(part);
    } else {
      *error = "bad XML in " + Named(part) + ": " + XML_ErrorString(XML_GetErrorCode(p));
    }
  }
  XML_ParserFree(p);
  h.parser = nullptr;
  return ok;
}

using SharedStrings = std::vector<std::shared_ptr<const std::string>>;

// Returns the strings in document order, which is the order a cell's "s" index counts in.
// Rich-text runs are joined: <si><r><t>ab</t></r><r><t>c</t></r></si> gives "abc".
SharedStrings ReadSharedStrings(const std::string& xml, Budget& budget, bool& ok,
                                std::string* error) {
  SharedStrings strings;
  std::string current;
  bool inSi = false, inT = false;
  // A depth counter, so text inside phonetic runs is left out however those runs nest.
  int phonetic = 0;
  XmlHandlers h;
  h.budget = &budget;
  h.start = [&](std::string_view n, const char**) {
    if (n == "si") {
      inSi = true;
      current.clear();
    } else if (n == "rPh") {
      ++phonetic;
    } else if (n == "t") {
      inT = true;
    }
  };
  h.end = [&](std::string_view n) {
    if (n == "si" && inSi) {
      inSi = false;
      // Each string costs its holder even when empty, so their number is bounded as cells are.
      if (strings.size() == kXlsxMaxCells) {
        // Setting `why` here makes the StopIfOver that follows this callback end the parse.
        budget.why = "more than " + std::to_string(kXlsxMaxCells) + " shared strings";
        return;
      }
      strings.push_back(std::make_shared<const std::string>(std::move(current)));
      current.clear();
    }
    if (n == "rPh") --phonetic;
    if (n == "t") inT = false;
  };
  h.text = [&](std::string_view s) {
    // Text beyond the shared-string bound is not kept, and passing the bound stops the parse.
    if (inSi && inT && phonetic == 0 && budget.TakeShared(s.size())) current += s;
  };
  ok = ParseXml(xml, h, "xl/sharedStrings.xml", error);
  return strings;
}

// A stored column width holds the characters plus 5 pixels of padding in units of the default
// font's digit width (7 pixels), cut to 1/256; this gives back the characters (two decimals).
double CharsOfStoredWidth(double stored) {
  if (!(stored > 0) || stored > 1e6) return 0;
  const double chars = (stored * 7.0 - 5.0) / 7.0;
  return chars <= 0 ? 0 : std::round(chars * 100.0) / 100.0;
}

// Part name of a relationship target, relative to the folder "xl/".
std::string PartName(const std::string& target) {
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and an absolute
  // "/xl/worksheets/sheet1.xml" loses only its leading slash.
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

// State is kept per cell: `ref`, `type`, `value` and `inlineText` are reset at each <c> start and
// read at its end.
bool ReadSheet(const std::string& xml, const SharedStrings& strings, XlsxSheet& sheet,
               const std::string& part, Budget& budget, std::string* error) {
  std::string ref, type, value, inlineText;
  bool inV = false, inIs = false, inT = false, inCell = false;
  XmlHandlers h;
  h.budget = &budget;
  h.start = [&](std::string_view n, const char** atts) {
    if (n == "c") {
      // The cell is counted before its reference is looked at, so cells that are later dropped
      // still count.
      if (!budget.TakeCells(1)) return;
      const char* r = Attr(atts, "r");
      const char* t = Attr(atts, "t");
      ref = r ? r : "";
      type = t ? t : "";
      value.clear();
      inlineText.clear();
      inCell = true;
    } else if (n == "v" && inCell) {
      inV = true;
    } else if (n == "is" && inCell) {
      inIs = true;
    } else if (n == "t" && inIs) {
      inT = true;
    } else if (n == "mergeCell") {
      if (const char* r = Attr(atts, "ref")) {
        // Each merged range counts as one cell against the bound.
        if (budget.TakeCells(1)) sheet.merged.emplace_back(r);
      }
    } else if (n == "col") {
      const char* mn = Attr(atts, "min");
      const char* mx = Attr(atts, "max");
      const char* w = Attr(atts, "width");
      if (mn && mx && w) {
        // Example: min=1 max=16384 is cut to columns 1 through 256 and takes 256 cells. A min
        // above the cut-off leaves lo > hi, and the entry is skipped.
        const long lo = std::max(1L, std::strtol(mn, nullptr, 10));
        const long hi = std::min(kMaxWidthCol, std::strtol(mx, nullptr, 10));
        if (lo > hi || !budget.TakeCells(static_cast<std::size_t>(hi - lo + 1))) return;
        const double width = CharsOfStoredWidth(std::strtod(w, nullptr));
        for (long c = lo; c <= hi; ++c) sheet.colWidths[static_cast<int>(c)] = width;
      }
    } else if (n == "pane") {
      const char* state = Attr(atts, "state");
      if (state && std::string_view(state) == "frozen") {
        const char* tl = Attr(atts, "topLeftCell");
        const char* ys = Attr(atts, "ySplit");
        sheet.frozenTopLeft = tl ? tl : "";
        sheet.frozenRows = ys ? static_cast<int>(std::strtol(ys, nullptr, 10)) : 0;
      }
    } else if (n == "selection") {
      if (const char* ac = Attr(atts, "activeCell")) sheet.selection = ac;
    } else if (n == "dimension") {
      if (const char* r = Attr(atts, "ref")) sheet.dimension = r;
    }
  };
  h.end = [&](std::string_view n) {
    if (n == "v") inV = false;
    if (n == "t") inT = false;
    if (n == "is") inIs = false;
    if (n != "c" || !inCell) return;
    inCell = false;
    int row = 0, col = 0;
    // A cell with a missing or malformed reference is dropped without failing the read.
    if (!ParseCellRef(ref, row, col)) return;
    XlsxCell cell;
    // Example: <c r="B2" t="s"><v>3</v></c> takes shared string 3 for row 2, column 2. An index
    // that is not all digits, or that lies past the table, drops the cell.
    if (type == "s") {
      char* end = nullptr;
      const long index = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || index < 0 ||
          static_cast<std::size_t>(index) >= strings.size()) {
        return;
      }
      cell = XlsxCell(strings[static_cast<std::size_t>(index)]);
    } else if (type == "inlineStr") {
      cell = XlsxCell(std::move(inlineText));
    } else if (type == "str" || type == "e" || type == "b") {
      cell = XlsxCell(std::move(value));
    } else {
      // A cell with no type is a number whenever it has a value. One with no value falls to the
      // check below and is dropped.
      const bool number = !value.empty();
      cell = XlsxCell(std::move(value), number);
    }
    value.clear();
    inlineText.clear();
    if (cell.text().empty() && !cell.number) return;
    if (!budget.TakeCellText(cell.text().size())) return;
    sheet.cells[{row, col}] = std::move(cell);
  };
  h.text = [&](std::string_view s) {
    if (!inV && !inT) return;
    // A cell's own text counts against the cell text as it comes, so one long value cannot
    // grow past the bound before its cell ends.
    if (budget.cellTextBytes + value.size() + inlineText.size() + s.size() >
        kXlsxMaxCellTextBytes) {
      budget.TakeCellText(value.size() + inlineText.size() + s.size());
      return;
    }
    if (inV) value += s;
    if (inT) inlineText += s;
  };
  return ParseXml(xml, h, part, error);
}

// Reads the workbook and its relationships before any sheet, because the sheet list and each id's
// part come from them.
bool ReadBook(zip_t* z, XlsxBook& book, std::string* error) {
  Budget budget;
  std::string workbookXml, relsXml, stringsXml;
  if (!ReadPart(z, "xl/workbook.xml", workbookXml, budget, error)) return false;
  if (!ReadPart(z, "xl/_rels/workbook.xml.rels", relsXml, budget, error)) return false;

  struct SheetRef {
    std::string name, rid;
  };
  std::vector<SheetRef> refs;
  int activeTab = 0;
  XmlHandlers wb;
  wb.budget = &budget;
  wb.start = [&](std::string_view n, const char** atts) {
    if (n == "sheet") {
      if (refs.size() == kXlsxMaxSheets) {
        budget.why = "more than " + std::to_string(kXlsxMaxSheets) + " sheets";
        return;
      }
      const char* name = Attr(atts, "name");
      // LocalName lets "id" match the prefixed relationship-id attribute.
      const char* rid = Attr(atts, "id");
      refs.push_back({name ? name : "", rid ? rid : ""});
    } else if (n == "workbookView") {
      if (const char* at = Attr(atts, "activeTab")) activeTab = std::atoi(at);
    }
  };
  if (!ParseXml(workbookXml, wb, "xl/workbook.xml", error)) return false;
  workbookXml = std::string();

  std::map<std::string, std::string> targets;
  XmlHandlers rels;
  // No budget is set for the relationships parse, so its size is bounded by ReadPart alone.
  rels.start = [&](std::string_view n, const char** atts) {
    if (n != "Relationship") return;
    const char* id = Attr(atts, "Id");
    const char* target = Attr(atts, "Target");
    if (id && target) targets[id] = target;
  };
  if (!ParseXml(relsXml, rels, "xl/_rels/workbook.xml.rels", error)) return false;
  relsXml = std::string();

  SharedStrings strings;
  // The shared-strings part is optional. Without it, every "s" cell finds an empty table and is
  // dropped.
  if (zip_name_locate(z, "xl/sharedStrings.xml", 0) >= 0) {
    if (!ReadPart(z, "xl/sharedStrings.xml", stringsXml, budget, error)) return false;
    bool ok = true;
    strings = ReadSharedStrings(stringsXml, budget, ok, error);
    if (!ok) return false;
    stringsXml = std::string();
  }

  // Each part is parsed once; a later entry naming the same part takes a copy of the sheet read
  // then (its texts shared), whose cells and text count against the bounds again.
  std::map<std::string, std::size_t> parsed;  // part -> index into book.sheets
  for (const auto& ref : refs) {
    const auto it = targets.find(ref.rid);
    if (it == targets.end()) {
      if (error) *error = "sheet without a part: " + QuoteForTerminal(ref.name);
      return false;
    }
    const std::string part = PartName(it->second);
    const auto seen = parsed.find(part);
    if (seen != parsed.end()) {
      XlsxSheet sheet = book.sheets[seen->second];
      std::size_t text = 0;
      for (const auto& [at, cell] : sheet.cells) text += cell.text().size();
      if (!budget.TakeCells(sheet.cells.size() + sheet.colWidths.size() + sheet.merged.size()) ||
          !budget.TakeCellText(text)) {
        if (error) *error = budget.why;
        return false;
      }
      // The copy keeps the first entry's cells but takes this entry's name.
      sheet.name = ref.name;
      book.sheets.push_back(std::move(sheet));
      continue;
    }
    std::string xml;
    if (!ReadPart(z, part, xml, budget, error)) return false;
    XlsxSheet sheet;
    sheet.name = ref.name;
    if (!ReadSheet(xml, strings, sheet, part, budget, error)) return false;
    // Recorded before the push, so the index is the position the sheet takes in book.sheets.
    parsed.emplace(part, book.sheets.size());
    book.sheets.push_back(std::move(sheet));
  }
  // Example: an activeTab of 5 in a book of 3 sheets, or a negative one, selects sheet 0.
  book.activeSheet =
      activeTab >= 0 && activeTab < static_cast<int>(book.sheets.size()) ? activeTab : 0;
  return true;
}

}  // namespace

// Each cell built this way owns its text alone; the other constructor lets many cells share one
// string.
XlsxCell::XlsxCell(std::string text, bool isNumber)
    : number(isNumber), text_(std::make_shared<const std::string>(std::move(text))) {}

XlsxCell::XlsxCell(std::shared_ptr<const std::string> shared, bool isNumber)
    : number(isNumber), text_(std::move(shared)) {}

// A default-built cell has no text pointer and reads as the empty string.
const std::string& XlsxCell::text() const {
  static const std::string kEmpty;
  return text_ ? *text_ : kEmpty;
}

// Returns null for a position that has no cell, which includes every empty cell.
const XlsxCell* XlsxSheet::Cell(int row, int col) const {
  const auto it = cells.find({row, col});
  return it == cells.end() ? nullptr : &it->second;
}

// Expects upper-case letters only, then digits only. "B12" gives column 2, row 12, and "AA1" gives
// column 27 (1 × 26 + 1). "a1", "A", "12", "A0" and "A1B" are all refused.
bool ParseCellRef(const std::string& ref, int& row, int& col) {
  std::size_t i = 0;
  long c = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
    c = c * 26 + (ref[i] - 'A' + 1);
    if (c > kMaxCol) return false;
    ++i;
  }
  // i == 0 means the reference has no letters; i == ref.size() means it has no digits.
  if (i == 0 || i == ref.size()) return false;
  long r = 0;
  for (std::size_t j = i; j < ref.size(); ++j) {
    if (ref[j] < '0' || ref[j] > '9') return false;
    r = r * 10 + (ref[j] - '0');
    if (r > kMaxRow) return false;
  }
  if (r < 1) return false;
  row = static_cast<int>(r);
  col = static_cast<int>(c);
  return true;
}

bool ReadXlsxBytes(const void* data, std::size_t size, XlsxBook& book, std::string* error) {
  book = XlsxBook{};
  zip_error_t zerr;
  zip_error_init(&zerr);
  // With freep 0 the source neither copies nor frees the buffer, so `data` must stay alive while
  // the archive is open. Here the archive closes before this function returns.
  zip_source_t* src = zip_source_buffer_create(data, size, 0, &zerr);
  if (src == nullptr) {
    if (error) *error = zip_error_strerror(&zerr);
    zip_error_fini(&zerr);
    return false;
  }
  ZipPtr z(zip_open_from_source(src, ZIP_RDONLY, &zerr));
  if (!z) {
    if (error) *error = std::string("not a workbook: ") + zip_error_strerror(&zerr);
    // When the open fails, the source still belongs to the caller, so it is freed here; on success
    // the archive takes it over.
    zip_source_free(src);
    zip_error_fini(&zerr);
    return false;
  }
  zip_error_fini(&zerr);
  const bool ok = ReadBook(z.get(), book, error);
  if (!ok) book = XlsxBook{};
  return ok;
}

bool ReadXlsx(const std::string& path, XlsxBook& book, std::string* error) {
  book = XlsxBook{};
  std::string bytes;
  // The whole file is read into memory, within kXlsxMaxFileBytes, before the zip is opened.
  const platform::InputFileResult r = platform::ReadInputFile(path, kXlsxMaxFileBytes, bytes);
  if (!r.ok()) {
    if (error) *error = platform::InputFileReason(r, kXlsxMaxFileBytes);
    return false;
  }
  return ReadXlsxBytes(bytes.data(), bytes.size(), book, error);
}

}  // namespace vixa
