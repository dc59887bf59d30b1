#include "app/qt_convert.h"

namespace vixa::app {

QStringList ToQList(const std::vector<std::string>& items) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& item : items) out.push_back(ToQ(item));
  return out;
}

QColor CellQColor(CellColor color) {
  switch (color) {
    case CellColor::Red:
      return QColor(255, 0, 0);
    case CellColor::Grey:
      return QColor(128, 128, 128);
    case CellColor::Fixed:
      return QColor(212, 208, 200);  // the face colour of fixed (title) cells
    case CellColor::Value:
      return QColor(192, 220, 192);
    case CellColor::Grid:
      return QColor(61, 149, 255);
    case CellColor::Default:
      break;
  }
  return QColor();
}

namespace {

// The locale's long time format without its time-zone field ("t" … "tttt"); quoted literal
// text stays as it is.
QString TimeFormatWithoutZone(const QString& format) {
  QString out;
  bool quoted = false;
  for (const QChar ch : format) {
    if (ch == QLatin1Char('\'')) quoted = !quoted;
    if (!quoted && ch == QLatin1Char('t')) continue;
    out.append(ch);
  }
  return out.simplified();
}

}  // namespace

QString LocaleDateTimeText(const QLocale& locale, const QDateTime& when) {
  const QString date = locale.toString(when.date(), QLocale::ShortFormat);
  const QString time =
      locale.toString(when.time(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
  return date + QLatin1Char(' ') + time;
}

}  // namespace vixa::app
