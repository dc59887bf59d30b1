#include "datafiles/xlsx_reader.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string_view>

namespace vixa {

namespace {

// No part of a snapshot workbook comes near this; a larger one is refused rather than inflated.
constexpr zip_uint64_t kMaxPartBytes = 64u * 1024u * 1024u;
constexpr int kMaxRow = 1048576;
constexpr int kMaxCol = 16384;

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

bool ReadPart(zip_t* z, const std::string& name, std::string& out, std::string* error) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(z, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    if (error) *error = "missing part " + name;
    return false;
  }
  if (st.size > kMaxPartBytes) {
    if (error) *error = "part too large: " + name;
    return false;
  }
  zip_file_t* f = zip_fopen(z, name.c_str(), 0);
  if (f == nullptr) {
    if (error) *error = "cannot open part " + name;
    return false;
  }
  out.assign(static_cast<std::size_t>(st.size), '\0');
  zip_int64_t got = 0;
  while (static_cast<zip_uint64_t>(got) < st.size) {
    const zip_int64_t n = zip_fread(f, out.data() + got, st.size - static_cast<zip_uint64_t>(got));
    if (n <= 0) break;
    got += n;
  }
  zip_fclose(f);
  if (static_cast<zip_uint64_t>(got) != st.size) {
    if (error) *error = "cannot read part " + name;
    return false;
  }
  return true;
}

std::string_view LocalName(const char* name) {
  std::string_view n(name);
  const std::size_t colon = n.rfind(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

const char* Attr(const char** atts, std::string_view local) {
  for (int i = 0; atts[i] != nullptr; i += 2) {
    if (LocalName(atts[i]) == local) return atts[i + 1];
  }
  return nullptr;
}

// An expat run with element start, end and text callbacks.
struct XmlHandlers {
  std::function<void(std::string_view, const char**)> start;
  std::function<void(std::string_view)> end;
  std::function<void(std::string_view)> text;
};

bool ParseXml(const std::string& xml, XmlHandlers& h, const std::string& part, std::string* error) {
  XML_Parser p = XML_ParserCreate(nullptr);
  if (p == nullptr) return false;
  XML_SetUserData(p, &h);
  XML_SetElementHandler(
      p,
      [](void* ud, const char* name, const char** atts) {
        auto* hh = static_cast<XmlHandlers*>(ud);
        if (hh->start) hh->start(LocalName(name), atts);
      },
      [](void* ud, const char* name) {
        auto* hh = static_cast<XmlHandlers*>(ud);
        if (hh->end) hh->end(LocalName(name));
      });
  XML_SetCharacterDataHandler(p, [](void* ud, const char* s, int len) {
    auto* hh = static_cast<XmlHandlers*>(ud);
    if (hh->text) hh->text(std::string_view(s, static_cast<std::size_t>(len)));
  });
  const bool ok = XML_Parse(p, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
  if (!ok && error) *error = "bad XML in " + part + ": " + XML_ErrorString(XML_GetErrorCode(p));
  XML_ParserFree(p);
  return ok;
}

std::vector<std::string> ReadSharedStrings(const std::string& xml, bool& ok, std::string* error) {
  std::vector<std::string> strings;
  bool inSi = false, inT = false;
  int phonetic = 0;
  XmlHandlers h;
  h.start = [&](std::string_view n, const char**) {
    if (n == "si") {
      inSi = true;
      strings.emplace_back();
    } else if (n == "rPh") {
      ++phonetic;
    } else if (n == "t") {
      inT = true;
    }
  };
  h.end = [&](std::string_view n) {
    if (n == "si") inSi = false;
    if (n == "rPh") --phonetic;
    if (n == "t") inT = false;
  };
  h.text = [&](std::string_view s) {
    if (inSi && inT && phonetic == 0) strings.back() += s;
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
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

bool ReadSheet(const std::string& xml, const std::vector<std::string>& strings, XlsxSheet& sheet,
               const std::string& part, std::string* error) {
  std::string ref, type, value, inlineText;
  bool inV = false, inIs = false, inT = false, inCell = false;
  XmlHandlers h;
  h.start = [&](std::string_view n, const char** atts) {
    if (n == "c") {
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
      if (const char* r = Attr(atts, "ref")) sheet.merged.emplace_back(r);
    } else if (n == "col") {
      const char* mn = Attr(atts, "min");
      const char* mx = Attr(atts, "max");
      const char* w = Attr(atts, "width");
      if (mn && mx && w) {
        const long lo = std::strtol(mn, nullptr, 10);
        const long hi = std::strtol(mx, nullptr, 10);
        const double width = CharsOfStoredWidth(std::strtod(w, nullptr));
        for (long c = std::max(1L, lo); c <= hi && c <= kMaxCol; ++c) {
          sheet.colWidths[static_cast<int>(c)] = width;
        }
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
    if (!ParseCellRef(ref, row, col)) return;
    XlsxCell cell;
    if (type == "s") {
      char* end = nullptr;
      const long index = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || index < 0 ||
          static_cast<std::size_t>(index) >= strings.size()) {
        return;
      }
      cell.text = strings[static_cast<std::size_t>(index)];
    } else if (type == "inlineStr") {
      cell.text = inlineText;
    } else if (type == "str" || type == "e" || type == "b") {
      cell.text = value;
    } else {
      cell.text = value;
      cell.number = !value.empty();
    }
    if (cell.text.empty() && !cell.number) return;
    sheet.cells[{row, col}] = std::move(cell);
  };
  h.text = [&](std::string_view s) {
    if (inV) value += s;
    if (inT) inlineText += s;
  };
  return ParseXml(xml, h, part, error);
}

bool ReadBook(zip_t* z, XlsxBook& book, std::string* error) {
  std::string workbookXml, relsXml, stringsXml;
  if (!ReadPart(z, "xl/workbook.xml", workbookXml, error)) return false;
  if (!ReadPart(z, "xl/_rels/workbook.xml.rels", relsXml, error)) return false;

  struct SheetRef {
    std::string name, rid;
  };
  std::vector<SheetRef> refs;
  int activeTab = 0;
  XmlHandlers wb;
  wb.start = [&](std::string_view n, const char** atts) {
    if (n == "sheet") {
      const char* name = Attr(atts, "name");
      const char* rid = Attr(atts, "id");
      refs.push_back({name ? name : "", rid ? rid : ""});
    } else if (n == "workbookView") {
      if (const char* at = Attr(atts, "activeTab")) activeTab = std::atoi(at);
    }
  };
  if (!ParseXml(workbookXml, wb, "xl/workbook.xml", error)) return false;

  std::map<std::string, std::string> targets;
  XmlHandlers rels;
  rels.start = [&](std::string_view n, const char** atts) {
    if (n != "Relationship") return;
    const char* id = Attr(atts, "Id");
    const char* target = Attr(atts, "Target");
    if (id && target) targets[id] = target;
  };
  if (!ParseXml(relsXml, rels, "xl/_rels/workbook.xml.rels", error)) return false;

  std::vector<std::string> strings;
  if (zip_name_locate(z, "xl/sharedStrings.xml", 0) >= 0) {
    if (!ReadPart(z, "xl/sharedStrings.xml", stringsXml, error)) return false;
    bool ok = true;
    strings = ReadSharedStrings(stringsXml, ok, error);
    if (!ok) return false;
  }

  for (const auto& ref : refs) {
    const auto it = targets.find(ref.rid);
    if (it == targets.end()) {
      if (error) *error = "sheet without a part: " + ref.name;
      return false;
    }
    const std::string part = PartName(it->second);
    std::string xml;
    if (!ReadPart(z, part, xml, error)) return false;
    XlsxSheet sheet;
    sheet.name = ref.name;
    if (!ReadSheet(xml, strings, sheet, part, error)) return false;
    book.sheets.push_back(std::move(sheet));
  }
  book.activeSheet =
      activeTab >= 0 && activeTab < static_cast<int>(book.sheets.size()) ? activeTab : 0;
  return true;
}

}  // namespace

const XlsxCell* XlsxSheet::Cell(int row, int col) const {
  const auto it = cells.find({row, col});
  return it == cells.end() ? nullptr : &it->second;
}

bool ParseCellRef(const std::string& ref, int& row, int& col) {
  std::size_t i = 0;
  long c = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
    c = c * 26 + (ref[i] - 'A' + 1);
    if (c > kMaxCol) return false;
    ++i;
  }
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
  zip_source_t* src = zip_source_buffer_create(data, size, 0, &zerr);
  if (src == nullptr) {
    if (error) *error = zip_error_strerror(&zerr);
    zip_error_fini(&zerr);
    return false;
  }
  ZipPtr z(zip_open_from_source(src, ZIP_RDONLY, &zerr));
  if (!z) {
    if (error) *error = std::string("not a workbook: ") + zip_error_strerror(&zerr);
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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ReadXlsxBytes(bytes.data(), bytes.size(), book, error);
}

}  // namespace vixa
