// History and maintenance-code downloads: one record per request, until the UPS reports no more.
#include "link/record_machines.h"

#include <string>

#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "link/transactions.h"
#include "model/controls/record_controls.h"
#include "texts/link_texts.h"
#include "texts/record_texts.h"

namespace vixa {

// Kind pairs the download's counters with its constants. A history download starts with a total of
// 900 and a maintenance-code download with 100, and only the history download clears LinkOk when
// it gives up.
RecordDownloads::Kind RecordDownloads::Hislog() {
  return {hislog_,
          900,
          kCommHislog,
          ctl::ProgressBarDownload,
          ctl::ButtonDownload,
          TwoState::HislogButton,
          ctl::Label2,
          TwoState::HislogNotice,
          HislogAbortText,
          HislogLineLostText,
          true};
}

RecordDownloads::Kind RecordDownloads::SCode() {
  return {scode_,
          100,
          kCommSCode,
          ctl::ProgressBarSCode,
          ctl::ButtonSCodeDownload,
          TwoState::SCodeButton,
          ctl::LabelSCodeWait,
          TwoState::SCodeNotice,
          SCodeAbortText,
          SCodeLineLostText,
          false};
}

bool RecordDownloads::Start(const Kind& d) {
  if (!l_.App().PortOpen()) return false;
  // The start total stands as a ceiling until an accepted reply replaces it with the UPS's own
  // total. next 1 with active 1 makes the next step send the request for record 1.
  d.counters.total = d.startTotal;
  d.counters.next = 1;
  d.counters.active = 1;
  d.counters.failCount = 0;
  d.counters.end = RecordEnd::None;
  d.counters.abortedRecord = 0;
  l_.Sched().SetCommState(d.commState);
  l_.ControlStateRefresh(l_.Sched().CommState());
  return true;
}

void RecordDownloads::Cancel(const Kind& d) {
  // The counters are wiped before Cancelled is set, so the end reason survives the reset.
  d.counters = {};
  d.counters.end = RecordEnd::Cancelled;
  l_.Sched().SetCommState(kCommIdle);
  l_.ControlStateRefresh(l_.Sched().CommState());
}

void RecordDownloads::EndDownload(const Kind& d, RecordEnd end, const std::string& notice) {
  AppState& s = l_.App();
  RecordCounters& c = d.counters;
  // active 0 takes the download out of the scheduler's steps; next 0 marks that no record is
  // pending.
  c.active = 0;
  c.next = 0;
  c.end = end;
  s.ui[d.button].caption = std::string(TwoStateText(d.buttonCaption, s.LanguageIndex, 0));
  s.ui[d.notice].caption = notice;
  s.ui[d.progressBar].visible = false;
  l_.Sched().SetCommState(kCommIdle);
  l_.ControlStateRefresh(kCommIdle);
}

// Request step: asks for record `next`, or finishes once it is past the reported total.
void RecordDownloads::RequestStep(const Kind& d, void (*request)(const Wire&, int)) {
  AppState& s = l_.App();
  RecordCounters& c = d.counters;
  // Example: with total 3, next 4 skips the request and finishes the download.
  if (c.next <= c.total) {
    // Example: with next 2 of total 4 the bar shows 50; of the start total 900 it shows 0. A zero
    // total shows 0 instead of dividing.
    s.ui[d.progressBar].position = c.total > 0 ? c.next * 100 / c.total : 0;
    const Wire wire = l_.CurrentWire();
    PurgePort(wire);
    request(wire, c.next);
    l_.Sched().AwaitReply(l_.Conn().WaitReload());
    c.active = 2;
    return;
  }
  EndDownload(d, RecordEnd::Finished,
              std::string(TwoStateText(d.noticeCaption, s.LanguageIndex, 1)));
}

void RecordDownloads::ReplyFailed(const Kind& d, RxStatus status) {
  AppState& s = l_.App();
  RecordCounters& c = d.counters;
  bool givenUp = false;
  // Every bad reply counts, NoRecord included. Past kRecordFailLimit the counter restarts and the
  // download is given up.
  if (++c.failCount > kRecordFailLimit) {
    c.failCount = 0;
    if (d.badRepliesClearLinkOk) s.link.LinkOk = false;
    givenUp = true;
  }
  // The UPS has no such record: the next request step finishes the download.
  if (status == RxStatus::NoRecord) {
    // Pushing next past total makes the following request step end the download as Finished.
    // Because this returns first, a NoRecord that also passes the limit finishes the download
    // instead of aborting it.
    c.next = c.total + 1;
    return;
  }
  // Any other bad reply asks for the same record again, but not without end: a record the UPS
  // keeps answering badly would otherwise hold every other exchange off for good.
  if (givenUp) {
    // The record given up on is kept for the front ends.
    c.abortedRecord = c.next;
    const std::string text = d.abortText(s.LanguageIndex, c.next);
    EndDownload(d, RecordEnd::Aborted, text);
    s.ui.ShowMessage(text);
  }
}

bool RecordDownloads::StartHislogDownload() { return Start(Hislog()); }
void RecordDownloads::CancelHislogDownload() { Cancel(Hislog()); }
bool RecordDownloads::StartSCodeDownload() { return Start(SCode()); }
void RecordDownloads::CancelSCodeDownload() { Cancel(SCode()); }

bool RecordDownloads::LineLost() {
  bool ended = false;
  // Each kind is checked, and any active download ends with LinkLost and shows its notice.
  for (const Kind& d : {Hislog(), SCode()}) {
    if (d.counters.active == 0) continue;
    const std::string text = d.lineLostText(l_.App().LanguageIndex);
    EndDownload(d, RecordEnd::LinkLost, text);
    l_.App().ui.ShowMessage(text);
    ended = true;
  }
  return ended;
}

void RecordDownloads::Stop() {
  // Only active is cleared: next, total, end and the controls stay as they were.
  hislog_.active = 0;
  scode_.active = 0;
}

void RecordDownloads::HislogStep() {
  if (hislog_.active == 1) {
    RequestStep(Hislog(), hislogAcq);
    return;
  }
  // Response step.
  AppState& s = l_.App();
  const Wire wire = l_.CurrentWire();
  const HislogReply reply = HislogRx(wire);
  PurgePort(wire);
  // active returns to 1 before the reply is judged, so the next step asks again: for the next
  // record on success, and for the same record on failure unless the download was finished or
  // aborted.
  hislog_.active = 1;
  if (reply.status == RxStatus::Accepted) {
    s.link.LinkOk = true;
    // Every accepted reply refreshes the total, so the bar and the end of the download follow the
    // UPS's count.
    hislog_.total = reply.total;
    if (s.hooks) s.hooks->OneHislogDeal(reply.record);
    ++hislog_.next;
    hislog_.failCount = 0;
    return;
  }
  ReplyFailed(Hislog(), reply.status);
}

void RecordDownloads::SCodeStep() {
  if (scode_.active == 1) {
    RequestStep(SCode(), SCodeAcq);
    return;
  }
  AppState& s = l_.App();
  const Wire wire = l_.CurrentWire();
  const SCodeReply reply = SCodeRx(wire);
  PurgePort(wire);
  scode_.active = 1;
  if (reply.status == RxStatus::Accepted) {
    s.link.LinkOk = true;
    // The maintenance-code total comes from the first byte of each record.
    scode_.total = reply.record[0];
    if (s.hooks) s.hooks->OneSCodeDeal(reply.record);
    ++scode_.next;
    scode_.failCount = 0;
    return;
  }
  ReplyFailed(SCode(), reply.status);
}

}  // namespace vixa
