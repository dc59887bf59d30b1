// History and maintenance-code downloads: one record per request, until the UPS reports no more.
#pragma once

#include <cstdint>
#include <string>

#include "link/codec.h"

#include "texts/caption_texts.h"

namespace vixa {

class MonitorLink;
struct Wire;

// How the last download of a kind ended.
enum class RecordEnd : std::uint8_t {
  None,       // none has ended since the program started (or one is running)
  Finished,   // past the count the UPS reported, or the UPS had no such record
  Cancelled,  // by the user
  Aborted,    // the UPS kept answering one record badly
  LinkLost,   // the line hung up or the port failed
};

// Consecutive bad replies after which a download gives up its record: more than this many end
// the download (the same count clears LinkOk).
inline constexpr int kRecordFailLimit = 10;

// The counters of one download: the record asked for next and the records the UPS has.
struct RecordCounters {
  std::uint8_t active = 0;  // 0 idle, 1 request step, 2 response step
  int next = 0;
  int total = 0;
  int failCount = 0;  // consecutive bad replies, 0..kRecordFailLimit
  RecordEnd end = RecordEnd::None;
  int abortedRecord = 0;  // the record given up on when end is Aborted
};

class RecordDownloads {
 public:
  explicit RecordDownloads(MonitorLink& link) : l_(link) {}

  bool StartHislogDownload();
  void CancelHislogDownload();
  bool StartSCodeDownload();
  void CancelSCodeDownload();
  void Stop();
  // The line hung up or the port failed: a running download ends at once with the rows it has,
  // its notice saying so (also as a message). False when none was running.
  bool LineLost();
  void StartReset() {
    hislog_ = {};
    scode_ = {};
  }

  bool HislogBusy() const { return hislog_.active != 0; }
  bool SCodeBusy() const { return scode_.active != 0; }
  void HislogStep();
  void SCodeStep();

  std::uint8_t HislogActive() const { return hislog_.active; }
  int HislogNext() const { return hislog_.next; }
  int HislogTotal() const { return hislog_.total; }
  int HislogFailCount() const { return hislog_.failCount; }
  RecordEnd HislogEnd() const { return hislog_.end; }
  int HislogAbortedRecord() const { return hislog_.abortedRecord; }
  std::uint8_t SCodeActive() const { return scode_.active; }
  int SCodeNext() const { return scode_.next; }
  int SCodeTotal() const { return scode_.total; }
  int SCodeFailCount() const { return scode_.failCount; }
  RecordEnd SCodeEnd() const { return scode_.end; }
  int SCodeAbortedRecord() const { return scode_.abortedRecord; }

 private:
  // What the two downloads do alike, told apart by the controls they drive and the busy state
  // they hold.
  struct Kind {
    RecordCounters& counters;
    int startTotal;  // records assumed until the UPS reports its count
    std::uint8_t commState;
    const char* progressBar;
    const char* button;
    TwoState buttonCaption;
    const char* notice;
    TwoState noticeCaption;
    std::string (*abortText)(int lang, int record);
    std::string (*lineLostText)(int lang);
    bool badRepliesClearLinkOk;  // the history's count of bad replies also clears LinkOk
  };
  Kind Hislog();
  Kind SCode();
  bool Start(const Kind& d);
  void Cancel(const Kind& d);
  void RequestStep(const Kind& d, void (*request)(const Wire&, int));
  // A bad reply: counts it and, past the limit, gives the download up.
  void ReplyFailed(const Kind& d, RxStatus status);
  // Back to polling with the buttons, bar and notice of an idle download.
  void EndDownload(const Kind& d, RecordEnd end, const std::string& notice);

  MonitorLink& l_;
  RecordCounters hislog_;
  RecordCounters scode_;
};

}  // namespace vixa
