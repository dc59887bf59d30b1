/*
 * Reads a legacy workbook through freexl in a forked child and passes the result back to this
 * process over a pipe. ReadXls first checks that the path is a regular file within
 * kXlsMaxFileBytes. ReadBookIsolated then forks. In the child, ReadHere walks each sheet's used
 * rows and columns into an XlsxBook, and Encode turns that book and the error text into one byte
 * string. The parent reads that string under a deadline and a size cap, then waits for the child.
 * Decode rebuilds the book, so a crash or hang inside the library ends only the child.
 */
#include "datafiles/xls_reader.h"

#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/input_file.h"

namespace vixa {

namespace {

// Maps a freexl return code to the short reason placed after the path. A crafted-file report and
// any code not listed here both read as a damaged workbook.
const char* FreexlErrorText(int rc) {
  switch (rc) {
    case FREEXL_FILE_NOT_FOUND: return "file not found";
    case FREEXL_INSUFFICIENT_MEMORY: return "not enough memory";
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE: return "not a legacy workbook";
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR: return "file cut short or unreadable";
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "no workbook stream";
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX: return "damaged string table";
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET: return "text in an unreadable character set";
    case FREEXL_CRAFTED_FILE: return "damaged workbook";
    default: return "damaged workbook";
  }
}

// Closes the freexl handle on every way out.
struct Handle {
  // Filled by freexl_open through its address. It stays null when the open fails, so the
  // destructor then closes nothing.
  const void* h = nullptr;
  ~Handle() {
    if (h != nullptr) freexl_close(h);
  }
};

// Clears any sheets already gathered, so a failure never leaves a partial book. It also puts the
// path in front of the reason; LoadSnapshotLegacyWorkbook strips that prefix again before the
// reason is shown.
bool Fail(XlsxBook& book, std::string* error, const std::string& path, const std::string& why) {
  book = XlsxBook{};
  if (error) *error = path + ": " + why;
  return false;
}

// The child's answer: ok flag, error, then each sheet (name, cells as row, column, number flag,
// text), all sizes as 32-bit little-endian counts.
void PutU32(std::string& out, std::uint32_t v) {
  // Lowest byte first: 300 is written as 0x2C, 0x01, 0x00, 0x00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void PutStr(std::string& out, const std::string& s) {
  // The length goes before the bytes, so text holding any byte value, zero included, travels
  // whole.
  PutU32(out, static_cast<std::uint32_t>(s.size()));
  out += s;
}

// The error travels even on success, and the sheets travel even on failure. Decode reads the
// fields in exactly this order, so a change here needs the same change there.
std::string Encode(bool ok, const XlsxBook& book, const std::string& error) {
  std::string out;
  PutU32(out, ok ? 1 : 0);
  PutStr(out, error);
  PutU32(out, static_cast<std::uint32_t>(book.sheets.size()));
  for (const XlsxSheet& sheet : book.sheets) {
    PutStr(out, sheet.name);
    PutU32(out, static_cast<std::uint32_t>(sheet.cells.size()));
    for (const auto& [at, cell] : sheet.cells) {
      PutU32(out, static_cast<std::uint32_t>(at.first));
      PutU32(out, static_cast<std::uint32_t>(at.second));
      PutU32(out, cell.number ? 1 : 0);
      PutStr(out, cell.text());
    }
  }
  return out;
}

// Reads `in` from position `at`. Each getter checks how many bytes are left before touching them,
// so a short answer or a forged length makes it return false instead of reading past the end.
struct Decoder {
  const std::string& in;
  std::size_t at = 0;
  bool GetU32(std::uint32_t& v) {
    // Subtracting rather than adding keeps this check from overflowing. `at` never passes the
    // size, so the difference cannot wrap.
    if (in.size() - at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 4;
    return true;
  }
  bool GetStr(std::string& s) {
    std::uint32_t n = 0;
    if (!GetU32(n) || in.size() - at < n) return false;
    s.assign(in, at, n);
    at += n;
    return true;
  }
};

// Any short field or leftover byte rejects the whole answer. `book` may already hold some sheets
// when this returns false, which is why ReadBookIsolated clears it again.
bool Decode(const std::string& in, bool& ok, XlsxBook& book, std::string& error) {
  Decoder d{in};
  std::uint32_t flag = 0, sheets = 0;
  if (!d.GetU32(flag) || !d.GetStr(error) || !d.GetU32(sheets)) return false;
  // Only exactly 1 counts as success; any other flag value reads as a failure that carries the
  // error text.
  ok = flag == 1;
  for (std::uint32_t k = 0; k < sheets; ++k) {
    XlsxSheet sheet;
    std::uint32_t cells = 0;
    if (!d.GetStr(sheet.name) || !d.GetU32(cells)) return false;
    for (std::uint32_t i = 0; i < cells; ++i) {
      std::uint32_t row = 0, col = 0, number = 0;
      std::string text;
      if (!d.GetU32(row) || !d.GetU32(col) || !d.GetU32(number) || !d.GetStr(text)) {
        return false;
      }
      sheet.cells.emplace(std::make_pair(static_cast<int>(row), static_cast<int>(col)),
                          XlsxCell(std::move(text), number == 1));
    }
    book.sheets.push_back(std::move(sheet));
  }
  // Trailing bytes after the last sheet mean the answer is not what Encode produced, so the answer
  // is refused.
  return d.at == in.size();
}

// Loops because a pipe write may take only part of the data. An answer larger than the pipe's
// buffer goes out in pieces while the parent reads.
bool WriteFully(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, so the loop cannot spin without making progress.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Declared here so that ReadXls can name it; the definition comes further down.
bool ReadHere(const std::string& path, XlsxBook& book, std::string* error);

}  // namespace

bool ReadBookIsolated(const BookReader& read, XlsxBook& book, std::string* error, int seconds,
                      std::size_t maxBytes) {
  // Cleared first, so every false return leaves `book` empty.
  book = XlsxBook{};
  int fds[2];
  // O_CLOEXEC keeps both pipe ends out of any program that either process might exec.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    if (error) *error = std::string("cannot start the reader: ") + std::strerror(errno);
    return false;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    if (error) *error = std::string("cannot start the reader: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // The child: read, answer, and leave without running the parent's exit handlers.
    ::close(fds[0]);
    XlsxBook childBook;
    std::string childError;
    const bool ok = read(childBook, &childError);
    // _exit also skips flushing the stdio buffers the child inherited from the parent, which would
    // otherwise be written twice. A failed write gives exit status 1, and the parent reports that
    // as a reader that stopped.
    _exit(WriteFully(fds[1], Encode(ok, childBook, childError)) ? 0 : 1);
  }
  ::close(fds[1]);
  // The parent closed its copy of the write end just above, so read() sees end of file once the
  // child exits. With that end still open, the loop would wait until the deadline.
  std::string answer;
  bool tooBig = false, timedOut = false;
  // One deadline covers the whole read. Each poll waits only for the time left, so many small
  // writes cannot stretch it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  char buf[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    // A poll result of 0 means the time left ran out with nothing to read.
    if (r == 0) {
      timedOut = true;
      break;
    }
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // Zero is end of file: the child has finished writing and closed its end.
    if (n <= 0) break;
    // Checked before appending, so the answer held never exceeds maxBytes.
    if (answer.size() + static_cast<std::size_t>(n) > maxBytes) {
      tooBig = true;
      break;
    }
    answer.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  // The child is killed before the wait because a hung child would block waitpid forever. The
  // parent reads before waiting because a child with more than a pipe's worth to send blocks until
  // someone reads.
  if (timedOut || tooBig) ::kill(pid, SIGKILL);
  int status = 0;
  // Reaps the child in every case, so no zombie is left behind; an EINTR retries.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut || tooBig) {
    if (error) *error = timedOut ? "the reader did not finish in time" : "the reader gave too much data";
    return false;
  }
  // Covers a child killed by a signal, such as a crash in the library, and a child whose write
  // failed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (error) *error = "the reader stopped on a damaged workbook";
    return false;
  }
  bool ok = false;
  std::string childError;
  if (!Decode(answer, ok, book, childError)) {
    book = XlsxBook{};
    if (error) *error = "the reader gave a damaged answer";
    return false;
  }
  // The child ran, but its reader reported failure. Its text, with the path prefix added by Fail,
  // becomes the error.
  if (!ok) {
    book = XlsxBook{};
    if (error) *error = childError;
    return false;
  }
  return true;
}

// Examples: 230.0 passes the whole-number test and prints "230", and -0.0 prints "0". 0.1 fails
// the test, and %.15g gives "0.1". 1e20 is whole but not below 1e15, so %.15g gives "1e+20". NaN
// and infinities also take the %.15g branch.
std::string XlsNumberText(double value) {
  char buf[40];
  // The 1e15 bound keeps %.0f to at most 15 digits, well within the 40-byte buffer.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    // Whole numbers as plain digits; 0 rather than "-0".
    std::snprintf(buf, sizeof buf, "%.0f", value == 0.0 ? 0.0 : value);
  } else {
    std::snprintf(buf, sizeof buf, "%.15g", value);
  }
  return buf;
}

bool ReadXls(const std::string& path, XlsxBook& book, std::string* error) {
  // Only a regular file within the cap goes to the child: a FIFO would hold it until its time
  // runs out, and a device or a huge file would be read for nothing.
  book = XlsxBook{};
  // This checks only the file's type and size. freexl reads the bytes later, in the child, from
  // the path.
  const platform::InputFileResult r = platform::CheckInputFile(path, kXlsMaxFileBytes);
  if (!r.ok()) {
    if (error) *error = platform::InputFileReason(r, kXlsMaxFileBytes);
    return false;
  }
  // The lambda captures the path by reference. The child is a copy of this process made during
  // this call, so the reference is still valid there.
  return ReadBookIsolated([&path](XlsxBook& b, std::string* e) { return ReadHere(path, b, e); },
                          book, error);
}

namespace {

// Runs in the child. Every failure goes through Fail, and every way out closes the handle through
// Handle.
bool ReadHere(const std::string& path, XlsxBook& book, std::string* error) {
  book = XlsxBook{};
  Handle handle;
  const int rc = freexl_open(path.c_str(), &handle.h);
  if (rc != FREEXL_OK) return Fail(book, error, path, FreexlErrorText(rc));

  unsigned int info = 0;
  // A failed query, or any answer other than a plain workbook, is refused, because an encrypted
  // workbook's cells cannot be read.
  if (freexl_get_info(handle.h, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK ||
      info != FREEXL_BIFF_PLAIN) {
    return Fail(book, error, path, "the workbook is encrypted or password-protected");
  }
  unsigned int sheetCount = 0;
  if (freexl_get_info(handle.h, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) {
    return Fail(book, error, path, "damaged workbook");
  }
  // This check also keeps each sheet index within the unsigned short that the sheet calls take.
  if (sheetCount > kXlsMaxSheets) {
    return Fail(book, error, path,
                "more than " + std::to_string(kXlsMaxSheets) + " sheets: not a snapshot workbook");
  }

  for (unsigned int k = 0; k < sheetCount; ++k) {
    const auto index = static_cast<unsigned short>(k);
    XlsxSheet sheet;
    const char* name = nullptr;
    // A sheet has to be made active before its dimensions and cells can be asked for.
    if (freexl_get_worksheet_name(handle.h, index, &name) != FREEXL_OK ||
        freexl_select_active_worksheet(handle.h, index) != FREEXL_OK) {
      return Fail(book, error, path, "damaged sheet " + std::to_string(k + 1));
    }
    sheet.name = name ? name : "";
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(handle.h, &rows, &cols) != FREEXL_OK) {
      return Fail(book, error, path, "damaged sheet " + std::to_string(k + 1));
    }
    // freexl gives the number of rows and columns in use, counted from the first.
    if (rows > kXlsMaxRows || cols > kXlsMaxCols) {
      return Fail(book, error, path,
                  "sheet " + std::to_string(k + 1) + " has " + std::to_string(rows) + " rows and " +
                      std::to_string(cols) + " columns, more than a snapshot workbook has");
    }
    // Every position inside the used range is queried, so at the limits a sheet costs at most
    // kXlsMaxRows × kXlsMaxCols calls.
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v{};
        if (freexl_get_cell_value(handle.h, r, c, &v) != FREEXL_OK) {
          return Fail(book, error, path, "damaged cell in sheet " + std::to_string(k + 1));
        }
        std::string text;
        bool number = false;
        switch (v.type) {
          // Integers keep their exact digits through to_string instead of passing through
          // XlsNumberText.
          case FREEXL_CELL_INT:
            text = std::to_string(v.value.int_value);
            number = true;
            break;
          case FREEXL_CELL_DOUBLE:
            text = XlsNumberText(v.value.double_value);
            number = true;
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            // Dates and times come as text ("YYYY-MM-DD HH:MM:SS"), as the grid shows them.
            if (v.value.text_value != nullptr) text = v.value.text_value;
            break;
          default:  // empty or blank
            break;
        }
        // Empty and blank cells leave no entry, and neither do text cells whose text is empty.
        if (text.empty()) continue;
        // freexl counts from 0 and the book counts from 1, so row 0, column 0 becomes (1, 1), the
        // cell ParseCellRef gives for "A1".
        sheet.cells.emplace(std::make_pair(static_cast<int>(r) + 1, static_cast<int>(c) + 1),
                            XlsxCell(std::move(text), number));
      }
    }
    book.sheets.push_back(std::move(sheet));
  }
  return true;
}

}  // namespace

}  // namespace vixa
