// History and maintenance-code downloads: one record per request, until the UPS reports no more.
#include "display/texts/caption_texts.h"
#include "display/texts/link_texts.h"
#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "link/transactions.h"

namespace vixa {

void MonitorLink::HislogStep() {
  auto& sch = s_.sch;
  if (sch.HislogActive == 1) {
    if (sch.HislogNext <= sch.HislogTotal) {
      s_.ui["ProgressBarDownload"].position =
          sch.HislogTotal > 0 ? sch.HislogNext * 100 / sch.HislogTotal : 0;
      PurgePort(s_);
      hislogAcq(s_, sch.HislogNext);
      sch.WaitTicks = s_.link.WaitReload;
      sch.HislogActive = 2;
    } else {
      sch.HislogActive = 0;
      sch.HislogNext = 0;
      const int lang = s_.LanguageIndex;
      s_.ui["ButtonDownload"].caption = std::string(TwoStateText(TwoState::HislogButton, lang, 0));
      s_.ui["Label2"].caption = std::string(TwoStateText(TwoState::HislogNotice, lang, 1));
      s_.ui["ProgressBarDownload"].visible = false;
      sch.CommState = kCommIdle;
      ControlStateRefresh(kCommIdle);
    }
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
    if (sch.SCodeNext <= sch.SCodeTotal) {
      s_.ui["ProgressBarSCode"].position =
          sch.SCodeTotal > 0 ? sch.SCodeNext * 100 / sch.SCodeTotal : 0;
      PurgePort(s_);
      SCodeAcq(s_, sch.SCodeNext);
      sch.WaitTicks = s_.link.WaitReload;
      sch.SCodeActive = 2;
    } else {
      sch.SCodeActive = 0;
      sch.SCodeNext = 0;
      const int lang = s_.LanguageIndex;
      s_.ui["ButtonSCodeDownload"].caption =
          std::string(TwoStateText(TwoState::SCodeButton, lang, 0));
      s_.ui["LabelSCodeWait"].caption = std::string(TwoStateText(TwoState::SCodeNotice, lang, 1));
      s_.ui["ProgressBarSCode"].visible = false;
      sch.CommState = kCommIdle;
      ControlStateRefresh(kCommIdle);
    }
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
