// Every conversion between the core's plain types and Qt's types, in one place: UTF-8 texts,
// item lists, the grid cell colours and the status bar's date and time.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "model/ui_model.h"

namespace vixa::app {

// The core keeps every text as UTF-8.
inline QString ToQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStd(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

QStringList ToQList(const std::vector<std::string>& items);

// An entry's text as the core's entry rules read it: one byte per character, every character
// beyond ASCII as the byte 0x80 (no filter takes it; lengths still count characters).
inline std::string ToEntryChars(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) out.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x80');
  return out;
}

// The colour a grid cell is painted in; an invalid colour for CellColor::Default (the grid's own
// background).
QColor CellQColor(CellColor color);

// A date and time as the locale writes them: its short date, a blank, its long time (with
// seconds) without the time-zone name. The status bar shows the current time this way with
// QLocale::system().
QString LocaleDateTimeText(const QLocale& locale, const QDateTime& when);

}  // namespace vixa::app
