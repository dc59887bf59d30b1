/*
 * CommBar keeps the communication bar in the shared UI model in step with the port and link state
 * held in AppState. InitControls fills the combo items and defaults, fills both port lists through
 * EnumComPorts, then draws the status bar and the link pictures once. TimerGetComPortTimer
 * re-enumerates both port lists but keeps the port text the user has. StsBarDeal and
 * StsConnectDeal rebuild the three status panels and the two link pictures from the link flag,
 * writing only when something differs.
 */
#include "link/comm_bar.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "link/app_state.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/main_form_controls.h"
#include "model/controls/program_controls.h"
#include "texts/caption_texts.h"
#include "texts/link_texts.h"

namespace vixa {

namespace {

// Orders port names without regard to case by comparing std::tolower of each character. The
// unsigned char cast keeps tolower defined for bytes above 127. For example, "com10" sorts before
// "COM2" because '1' < '2'.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

void CommBar::InitControls() {
  auto& ui = s_.ui;
  {
    auto& c = ui[ctl::ComboBoxUpsType];
    // Only an empty list gets the single "Auto" item; items already there are kept. Item 0 is
    // selected, which ButtonConnectClick treats as reading the type from the UPS.
    if (c.items.empty()) c.items = {"Auto"};
    c.itemIndex = 0;
  }
  {
    auto& c = ui[ctl::ComboBoxProto];
    c.items.assign(kProtoItems.begin(), kProtoItems.end());
    c.itemIndex = 0;
  }
  ui[ctl::EditUpsAddr].caption = "1";
  {
    auto& c = ui[ctl::ComboBox1];
    c.items.assign(kBaudItems.begin(), kBaudItems.end());
    // ButtonConnectClick reads items 0..6 as fixed rates and item 7 as the automatic baud search,
    // so the search is the default.
    c.itemIndex = 7;
  }
  ui[ctl::ComboBox2];
  ui[ctl::ComboBoxProgram];
  ui[ctl::ButtonConnect].caption =
      std::string(TwoStateText(TwoState::Connect, s_.LanguageIndex, 0));
  auto& bar = ui[ctl::StatusBar1];
  // The three panels are the link status, the nowText text and the reason; StsBarDeal's early
  // return requires exactly three items.
  bar.items.resize(3);
  // Both port lists are filled and their first item selected.
  for (const char* name : {ctl::ComboBox2, ctl::ComboBoxProgram}) {
    EnumComPorts(name);
    auto& c = ui[name];
    c.itemIndex = c.items.empty() ? -1 : 0;
    c.caption = c.items.empty() ? std::string() : c.items[0];
  }
  // StsBarDeal runs first because it clears LinkOk when no port is open, so StsConnectDeal then
  // shows the disconnected picture.
  StsBarDeal();
  StsConnectDeal();
}

void CommBar::EnumComPorts(const char* comboName) {
  std::vector<std::string> ports;
  // Without an enumPorts hook the list is left empty. The selection is reset to -1, and each
  // caller chooses the item to show.
  if (s_.enumPorts) ports = s_.enumPorts();
  std::sort(ports.begin(), ports.end(), LessIgnoringCase);
  auto& c = s_.ui[comboName];
  c.items = std::move(ports);
  c.itemIndex = -1;
}

void CommBar::TimerGetComPortTimer() {
  for (const char* name : {ctl::ComboBox2, ctl::ComboBoxProgram}) {
    // The text is copied before the list is replaced so the entry can be found again by name.
    const std::string text = s_.ui.Get(name).caption;
    EnumComPorts(name);
    auto& c = s_.ui[name];
    if (text.empty()) {
      c.itemIndex = c.items.empty() ? -1 : 0;
      c.caption = c.items.empty() ? std::string() : c.items[0];
    } else {
      // A port that vanished stays typed in.
      c.caption = text;
      // For example, a typed "COM7" that is no longer listed keeps its caption but gets itemIndex
      // -1.
      auto it = std::find(c.items.begin(), c.items.end(), text);
      c.itemIndex = it == c.items.end() ? -1 : static_cast<int>(it - c.items.begin());
    }
  }
}

void CommBar::StsBarDeal() {
  // A closed port forces the link flag down, so a link is never shown on a closed port.
  if (!s_.PortOpen()) s_.link.LinkOk = false;
  const std::string panel0 =
      std::string(TwoStateText(TwoState::LinkStatus, s_.LanguageIndex, s_.link.LinkOk ? 0 : 1));
  const std::string panel1 = s_.nowText ? s_.nowText() : std::string();
  // While the port is open and the link down, the reason panel and the tool tip say why, from
  // the link's counts.
  const std::string reason =
      s_.PortOpen() && !s_.link.LinkOk ? s_.diag.Reason(s_.LanguageIndex) : std::string();
  // The bar is rewritten only when a panel text or the hint differs from what it already shows.
  const Control* bar = s_.ui.Find(ctl::StatusBar1);
  if (bar && bar->items.size() == 3 && bar->items[0] == panel0 && bar->items[1] == panel1 &&
      bar->items[2] == reason && bar->hint == reason) {
    return;
  }
  auto& c = s_.ui[ctl::StatusBar1];
  c.items = {panel0, panel1, reason};
  c.hint = reason;
}

void CommBar::StsConnectDeal() {
  const bool ok = s_.link.LinkOk;
  // The Find checks make a missing picture count as a difference, so it is written as well.
  if (s_.ui.Get(ctl::ImageConned).visible == ok && s_.ui.Get(ctl::ImageDisConn).visible == !ok &&
      s_.ui.Find(ctl::ImageConned) && s_.ui.Find(ctl::ImageDisConn)) {
    return;
  }
  s_.ui[ctl::ImageConned].visible = ok;
  s_.ui[ctl::ImageDisConn].visible = !ok;
}

}  // namespace vixa
