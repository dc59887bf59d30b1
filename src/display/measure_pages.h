// The measurement refresh: the nine home-page labels, the bypass, mains, output and battery
// pages (grid values and voltage chart) and the monitor version label, drawn from the live
// images. It only reads the images and never talks to the UPS. The type resolution that comes
// first is the main form's.
#pragma once

#include "link/app_state.h"
#include "model/controls/home_controls.h"
#include "model/controls/measure_controls.h"

namespace vixa {

// Names of the home-page labels.
inline constexpr const char* kHomeLabels[9] = {ctl::LabelByA,   ctl::LabelByB,   ctl::LabelByC,
                                               ctl::LabelMainA, ctl::LabelMainB, ctl::LabelMainC,
                                               ctl::LabelOutA,  ctl::LabelOutB,  ctl::LabelOutC};
inline constexpr const char* kLabelBattP = ctl::LabelBattP;
inline constexpr const char* kLabelBattN = ctl::LabelBattN;
inline constexpr const char* kLabelVersion = ctl::LabelVIXAVer;

// Every step below, in order. `now` is the current date-time in seconds since the epoch; the
// charts show it in local time.
void MeasureFlash(AppState& s, double now);

void HomeLabelsFlash(AppState& s);
void BypassPageFlash(AppState& s, double now);
void MainsPageFlash(AppState& s, double now);
void OutputPageFlash(AppState& s, double now);
void BattPageFlash(AppState& s, double now);
void VersionFlash(AppState& s);
// While the images hold no reading (AppState::link.ValuesStale) every value reads as the stale
// mark, the charts break their lines instead of falling to 0, and the home labels, grids and
// charts are greyed (not enabled); all of them are enabled again with the next reading.
void MeasureStaleFlash(AppState& s);

}  // namespace vixa
