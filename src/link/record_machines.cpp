// History and maintenance-code downloads: one record per request, until the UPS reports no more.
#include "texts/caption_texts.h"
#include "texts/link_texts.h"
#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "link/transactions.h"

namespace vixa {

// The parts of the history and maintenance-code downloads that run alike: their counters, the
// controls they drive and the busy state they hold.
struct MonitorLink::RecordDownload {
  std::uint8_t& active;
  int& next;
  int& total;
  int startTotal;  // records assumed until the UPS reports its count
  std::uint8_t commState;
  const char* progressBar;
  const char* button;
  TwoState buttonCaption;
  const char* notice;
  TwoState noticeCaption;
};

MonitorLink::RecordDownload MonitorLink::HislogDownload() {
  auto& sch = s_.sch;
  return {sch.HislogActive, sch.HislogNext,        sch.HislogTotal,  900,
          kCommHislog,      "ProgressBarDownload", "ButtonDownload", TwoState::HislogButton,
          "Label2",         TwoState::HislogNotice};
}

MonitorLink::RecordDownload MonitorLink::SCodeDownload() {
  auto& sch = s_.sch;
  return {sch.SCodeActive,  sch.SCodeNext,        sch.SCodeTotal,        100,
          kCommSCode,       "ProgressBarSCode",   "ButtonSCodeDownload", TwoState::SCodeButton,
          "LabelSCodeWait", TwoState::SCodeNotice};
}

bool MonitorLink::StartRecordDownload(const RecordDownload& d) {
  if (!s_.PortOpen()) return false;
  d.total = d.startTotal;
  d.next = 1;
  d.active = 1;
  s_.sch.CommState = d.commState;
  ControlStateRefresh(s_.sch.CommState);
  return true;
}

void MonitorLink::CancelRecordDownload(const RecordDownload& d) {
  d.active = 0;
  d.total = 0;
  d.next = 0;
  s_.sch.CommState = kCommIdle;
  ControlStateRefresh(s_.sch.CommState);
}

// Request step: asks for record `next`, or finishes once it is past the reported total.
void MonitorLink::RecordRequestStep(const RecordDownload& d, void (*request)(AppState&, int)) {
  if (d.next <= d.total) {
    s_.ui[d.progressBar].position = d.total > 0 ? d.next * 100 / d.total : 0;
    PurgePort(s_);
    request(s_, d.next);
    s_.sch.WaitTicks = s_.link.WaitReload;
    d.active = 2;
    return;
  }
  d.active = 0;
  d.next = 0;
  const int lang = s_.LanguageIndex;
  s_.ui[d.button].caption = std::string(TwoStateText(d.buttonCaption, lang, 0));
  s_.ui[d.notice].caption = std::string(TwoStateText(d.noticeCaption, lang, 1));
  s_.ui[d.progressBar].visible = false;
  s_.sch.CommState = kCommIdle;
  ControlStateRefresh(kCommIdle);
}

bool MonitorLink::StartHislogDownload() {
  s_.sch.HislogFailCount = 0;
  return StartRecordDownload(HislogDownload());
}
void MonitorLink::CancelHislogDownload() { CancelRecordDownload(HislogDownload()); }
bool MonitorLink::StartSCodeDownload() { return StartRecordDownload(SCodeDownload()); }
void MonitorLink::CancelSCodeDownload() { CancelRecordDownload(SCodeDownload()); }

void MonitorLink::HislogStep() {
  auto& sch = s_.sch;
  if (sch.HislogActive == 1) {
    RecordRequestStep(HislogDownload(), hislogAcq);
    return;
  }
  // Response step.
  const HislogReply reply = HislogRx(s_);
  PurgePort(s_);
  sch.HislogActive = 1;
  if (reply.status == RxStatus::Accepted) {
    s_.link.LinkOk = true;
    sch.HislogTotal = reply.total;
    if (s_.hooks) s_.hooks->OneHislogDeal(reply.record);
    ++sch.HislogNext;
    sch.HislogFailCount = 0;
    return;
  }
  if (++sch.HislogFailCount > 10) {
    sch.HislogFailCount = 0;
    s_.link.LinkOk = false;
  }
  // The UPS has no such record: the next request step finishes the download.
  if (reply.status == RxStatus::NoRecord) sch.HislogNext = sch.HislogTotal + 1;
}

void MonitorLink::SCodeStep() {
  auto& sch = s_.sch;
  if (sch.SCodeActive == 1) {
    RecordRequestStep(SCodeDownload(), SCodeAcq);
    return;
  }
  const SCodeReply reply = SCodeRx(s_);
  PurgePort(s_);
  sch.SCodeActive = 1;
  if (reply.status == RxStatus::Accepted) {
    s_.link.LinkOk = true;
    sch.SCodeTotal = reply.record[0];
    if (s_.hooks) s_.hooks->OneSCodeDeal(reply.record);
    ++sch.SCodeNext;
  } else if (reply.status == RxStatus::NoRecord) {
    sch.SCodeNext = sch.SCodeTotal + 1;
  }
}

}  // namespace vixa
