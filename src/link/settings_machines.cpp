// Control command, write list and settings read sub-machines.
#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "link/transactions.h"

namespace vixa {

void MonitorLink::CtrlCmdStep() {
  auto& sch = s_.sch;
  if (sch.CtrlCmdState == 1) {
    PurgePort(s_);
    TxOneCtrlCmd(s_, sch.CtrlCmdRegister, sch.CtrlCmdValue);
    sch.WaitTicks = s_.link.WaitReload;
    sch.CtrlCmdState = 2;
    return;
  }
  CtrlCmdRx(s_);  // the reply is not examined: the command counts as delivered
  PurgePort(s_);
  sch.CtrlCmdState = 0;
  sch.CommState = kCommIdle;
  ControlStateRefresh(kCommIdle);
}

void MonitorLink::FinishWriteList() {
  auto& sch = s_.sch;
  sch.WriteList.Reset();
  sch.WriteListState = 0;
  StartSettingsRead();
  sch.CommState = kCommSettingRead;
}

void MonitorLink::WriteListStep() {
  auto& sch = s_.sch;
  auto& list = sch.WriteList;
  if (sch.WriteListState == 1) {
    if (!list.InRange()) {
      FinishWriteList();
      return;
    }
    // Only registers whose requested value differs from the value last read are sent.
    while (list.InRange()) {
      const WriteEntry& e = list.Current();
      const bool known = SettingImageT::Contains(e.reg);
      if (!known || s_.img.SettingImage[e.reg] != s_.img.SettingEditImage[e.reg]) {
        TxOneSetData(s_, e.reg, e.value);
        sch.WaitTicks = s_.link.WaitReload;
        sch.WriteListState = 2;
        return;
      }
      list.Accept();
    }
    return;  // nothing sent: the next tick finds the index past the end
  }
  if (RxOneSetData(s_) == RxStatus::Accepted) {
    list.Accept();
  } else {
    list.Reject();
  }
  if (list.InRange()) {
    sch.WriteListState = 1;
  } else {
    FinishWriteList();
  }
}

void MonitorLink::FinishSettingsRead() {
  auto& sch = s_.sch;
  sch.SettingBlocks.Reset();
  sch.SettingReadState = 0;
  sch.CommState = kCommIdle;
  ControlStateRefresh(kCommIdle);
  if (s_.hooks) s_.hooks->SettingDisplay();
}

void MonitorLink::SettingReadStep() {
  auto& sch = s_.sch;
  auto& list = sch.SettingBlocks;
  if (sch.SettingReadState == 1) {
    if (!list.InRange()) {
      FinishSettingsRead();
      return;
    }
    SettingDownload(s_, list.Current());
    sch.WaitTicks = s_.link.WaitReload;
    sch.SettingReadState = 2;
    return;
  }
  const Block b = list.Current();
  const BlockReply reply = SettingRx(s_, b);
  if (reply.status == RxStatus::Accepted) {
    StoreBlock(s_.img.SettingImage, b.start, reply.words);
    list.Accept();
  } else {
    list.Reject();
  }
  if (list.InRange()) {
    sch.SettingReadState = 1;
  } else {
    FinishSettingsRead();
  }
}

}  // namespace vixa
