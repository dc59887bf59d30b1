// History and maintenance-code downloads: one record per request, until the UPS reports no more.
#pragma once

#include <cstdint>

#include "texts/caption_texts.h"

namespace vixa {

class MonitorLink;
struct Wire;

// The counters of one download: the record asked for next and the records the UPS has.
struct RecordCounters {
  std::uint8_t active = 0;  // 0 idle, 1 request step, 2 response step
  int next = 0;
  int total = 0;
};

class RecordDownloads {
 public:
  explicit RecordDownloads(MonitorLink& link) : l_(link) {}

  bool StartHislogDownload();
  void CancelHislogDownload();
  bool StartSCodeDownload();
  void CancelSCodeDownload();
  void Stop();
  void StartReset() {
    hislog_ = {};
    scode_ = {};
    hislogFailCount_ = 0;
  }

  bool HislogBusy() const { return hislog_.active != 0; }
  bool SCodeBusy() const { return scode_.active != 0; }
  void HislogStep();
  void SCodeStep();

  std::uint8_t HislogActive() const { return hislog_.active; }
  int HislogNext() const { return hislog_.next; }
  int HislogTotal() const { return hislog_.total; }
  int HislogFailCount() const { return hislogFailCount_; }
  std::uint8_t SCodeActive() const { return scode_.active; }
  int SCodeNext() const { return scode_.next; }
  int SCodeTotal() const { return scode_.total; }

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
  };
  Kind Hislog();
  Kind SCode();
  bool Start(const Kind& d);
  void Cancel(const Kind& d);
  void RequestStep(const Kind& d, void (*request)(const Wire&, int));

  MonitorLink& l_;
  RecordCounters hislog_;
  RecordCounters scode_;
  int hislogFailCount_ = 0;
};

}  // namespace vixa
