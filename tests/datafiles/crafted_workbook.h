// Workbooks built in the test, part by part, with libzip: small files that expand a great deal
// when read (one huge shared string in every cell, one part named by many sheet entries, parts
// padded far beyond what a snapshot holds, a part that holds more than its stated size).
#pragma once

#include <zip.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace vixa::test {

struct CraftedPart {
  std::string name;
  std::string data;
};

// The zip container of `parts`, each deflated at the fastest level; "" when libzip fails.
inline std::string ZipOfParts(const std::vector<CraftedPart>& parts) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (src == nullptr) return {};
  zip_source_keep(src);
  zip_t* z = zip_open_from_source(src, ZIP_TRUNCATE, &err);
  if (z == nullptr) {
    zip_source_free(src);
    return {};
  }
  for (const CraftedPart& p : parts) {
    zip_source_t* s = zip_source_buffer(z, p.data.data(), p.data.size(), 0);
    const zip_int64_t at = s ? zip_file_add(z, p.name.c_str(), s, ZIP_FL_OVERWRITE) : -1;
    if (at < 0) {
      if (s) zip_source_free(s);
      zip_discard(z);
      zip_source_free(src);
      return {};
    }
    zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE, 1);
  }
  if (zip_close(z) != 0) {
    zip_discard(z);
    zip_source_free(src);
    return {};
  }
  std::string out;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(src, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(src) == 0) {
    out.resize(static_cast<std::size_t>(st.size));
    const zip_int64_t n = zip_source_read(src, out.data(), st.size);
    if (n != static_cast<zip_int64_t>(st.size)) out.clear();
    zip_source_close(src);
  }
  zip_source_free(src);
  return out;
}

// Sheet entries: each names a part (relative to "xl/"); several may name the same part.
inline std::string WorkbookXml(const std::vector<std::string>& sheetParts) {
  std::string wb =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
  for (std::size_t i = 0; i < sheetParts.size(); ++i) {
    wb += "<sheet name=\"S" + std::to_string(i + 1) + "\" sheetId=\"" + std::to_string(i + 1) +
          "\" r:id=\"rId" + std::to_string(i + 1) + "\"/>";
  }
  return wb + "</sheets></workbook>";
}

inline std::string RelsXml(const std::vector<std::string>& sheetParts) {
  std::string rels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (std::size_t i = 0; i < sheetParts.size(); ++i) {
    rels += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Target=\"" + sheetParts[i] +
            "\"/>";
  }
  return rels + "</Relationships>";
}

inline std::string SharedStringsXml(const std::vector<std::string>& strings) {
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst>";
  for (const std::string& s : strings) x += "<si><t>" + s + "</t></si>";
  return x + "</sst>";
}

// A sheet of `rows` rows by `cols` columns, every cell showing shared string 0; `padding` goes
// before the sheet data (blanks, or any elements the reader passes over).
inline std::string SharedCellsSheetXml(int rows, int cols, const std::string& padding = "") {
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet>" + padding + "<sheetData>";
  for (int r = 1; r <= rows; ++r) {
    x += "<row r=\"" + std::to_string(r) + "\">";
    for (int c = 0; c < cols; ++c) {
      x += "<c r=\"";
      x += static_cast<char>('A' + c);
      x += std::to_string(r) + "\" t=\"s\"><v>0</v></c>";
    }
    x += "</row>";
  }
  return x + "</sheetData></worksheet>";
}

// The parts of a workbook whose sheet entries name `sheetParts`, with `sheets` giving each
// distinct part's XML, and the shared strings when there are any.
inline std::vector<CraftedPart> BookParts(const std::vector<std::string>& sheetParts,
                                          const std::vector<CraftedPart>& sheets,
                                          const std::vector<std::string>& strings) {
  std::vector<CraftedPart> parts = {{"xl/workbook.xml", WorkbookXml(sheetParts)},
                                    {"xl/_rels/workbook.xml.rels", RelsXml(sheetParts)}};
  if (!strings.empty()) parts.push_back({"xl/sharedStrings.xml", SharedStringsXml(strings)});
  for (const CraftedPart& s : sheets) parts.push_back(s);
  return parts;
}

// The bomb of the field report: one 4 MB shared string shown by every cell of a 1000-row,
// 5-column sheet (20 GB were the text copied into each cell), about 30 KB on disk.
inline std::string SharedStringBomb() {
  return ZipOfParts(BookParts({"worksheets/sheet1.xml"},
                              {{"xl/worksheets/sheet1.xml", SharedCellsSheetXml(1000, 5)}},
                              {std::string(4u << 20, 'x')}));
}

// Sets the uncompressed size the zip states for part `name` (in its local header and in the
// central directory) to `size`, leaving the data as it is.
inline bool RestateSize(std::string& zipBytes, const std::string& name, std::uint32_t size) {
  auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(zipBytes[at])) |
           static_cast<std::size_t>(static_cast<unsigned char>(zipBytes[at + 1])) << 8;
  };
  auto put32 = [&](std::size_t at) {
    for (int i = 0; i < 4; ++i) zipBytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  };
  int patched = 0;
  for (std::size_t at = 0; at + 46 < zipBytes.size(); ++at) {
    if (zipBytes.compare(at, 4, "PK\x03\x04", 4) == 0 && at + 30 < zipBytes.size() &&
        zipBytes.compare(at + 30, name.size(), name) == 0 && u16(at + 26) == name.size()) {
      put32(at + 22);
      ++patched;
    } else if (zipBytes.compare(at, 4, "PK\x01\x02", 4) == 0 &&
               zipBytes.compare(at + 46, name.size(), name) == 0 && u16(at + 28) == name.size()) {
      put32(at + 24);
      ++patched;
    }
  }
  return patched == 2;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vixa::test
