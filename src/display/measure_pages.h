// The measurement refresh: the nine home-page labels, the bypass, mains, output and battery
// pages (grid values and voltage chart) and the monitor version label, drawn from the live
// images. It only reads the images and never talks to the UPS. The type resolution that comes
// first is the main form's.
#pragma once

#include "link/app_state.h"

namespace vixa {

// Names of the home-page labels.
inline constexpr const char* kHomeLabels[9] = {"LabelByA",   "LabelByB",   "LabelByC",
                                               "LabelMainA", "LabelMainB", "LabelMainC",
                                               "LabelOutA",  "LabelOutB",  "LabelOutC"};
inline constexpr const char* kLabelBattP = "LabelBattP";
inline constexpr const char* kLabelBattN = "LabelBattN";
inline constexpr const char* kLabelVersion = "LabelVIXAVer";

// Every step below, in order. `now` is the current date-time in seconds since the epoch; the
// charts show it in local time.
void MeasureFlash(AppState& s, double now);

void HomeLabelsFlash(AppState& s);
void BypassPageFlash(AppState& s, double now);
void MainsPageFlash(AppState& s, double now);
void OutputPageFlash(AppState& s, double now);
void BattPageFlash(AppState& s, double now);
void VersionFlash(AppState& s);

}  // namespace vixa
