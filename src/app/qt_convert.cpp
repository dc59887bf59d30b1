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

}  // namespace vixa::app
