// Command line of the desktop program: preset the communication bar, connect at start, and a few
// helpers for looking at the window without a person at it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "model/ui_model.h"

namespace vixa::app {

struct LaunchOptions {
  std::optional<std::string> port;     // ComboBox2, as typed
  std::optional<int> baudItem;         // ComboBox1 item: 0..6 fixed rates, 7 automatic search
  std::optional<int> protoItem;        // ComboBoxProto item: 0 ASCII, 1 RTU
  std::optional<std::string> address;  // EditUpsAddr, as typed (the connect step checks it)
  std::optional<int> typeItem;         // ComboBoxUpsType item: 0 automatic, 1..9 types 0..8
  std::optional<int> language;         // LanguageIndex: 0 CN, 1 EN, 2 CHT
  std::optional<int> page;             // navigation node to select at start
  bool connect = false;                // press ButtonConnect once the window shows
  QString grabFile;                    // save a picture of the window to this PNG ...
  int grabAfterMs = 0;                 // ... this long after the start
  int quitAfterMs = -1;                // end the program after this long (-1: never)
  bool help = false;
};

// Parses the arguments (the program name first). On error returns nullopt and sets `error`.
std::optional<LaunchOptions> ParseLaunchOptions(const QStringList& arguments, QString& error);
QString LaunchUsage();

// Puts the presets into the communication bar's controls (before connecting).
void ApplyLaunchOptions(const LaunchOptions& options, UiModel& ui);

}  // namespace vixa::app
