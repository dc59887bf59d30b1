#include "app/flow_view.h"

#include <QPainter>
#include <QPaintEvent>

#include "app/qt_convert.h"
#include "model/controls/home_page.h"
#include "shell/main_form.h"

namespace vixa::app {

namespace {

QColor ToColor(FlowColor c) {
  const FlowRgb rgb = FlowColorRgb(c);
  return QColor(rgb.r, rgb.g, rgb.b);
}

// The area a rectangle from (x1, y1) to (x2, y2) fills: a square from (x, y) to (x + 6, y + 6)
// is 6 by 6 pixels.
QRect ToRect(const FlowRect& r) { return QRect(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1); }

// Pictures: simple switch symbols of our own, drawn where the diagram's lines cross them.
// A closed switch is a line along the bar, an open one a blade lifted off it.
void DrawSwitch(QPainter& p, int x, int y, int width, bool closed, const QColor& color) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(x, y - 11, width, 22);
  p.setPen(QPen(color, 3));
  p.drawLine(x + 4, y, x + 8, y);
  p.drawLine(x + width - 8, y, x + width - 4, y);
  if (closed) {
    p.drawLine(x + 8, y, x + width - 8, y);
  } else {
    p.drawLine(x + 8, y, x + width - 10, y - 8);
  }
}

void DrawBlock(QPainter& p, const QRect& r, const QString& text) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(235, 240, 250));
  p.drawRect(r);
  p.drawText(r, Qt::AlignCenter, text);
}

void DrawBattery(QPainter& p, int x, int y) {
  p.setPen(QPen(Qt::black, 2));
  for (int k = 0; k < 3; ++k) {
    p.drawLine(x - 12, y + 8 * k, x + 12, y + 8 * k);
    p.drawLine(x - 6, y + 8 * k + 4, x + 6, y + 8 * k + 4);
  }
}

// Where each picture stands.
const QRect kMaintCbRect(330, 63, 40, 23);
const QRect kBypScrRect(400, 95, 44, 23);
const QRect kBattSwitchRect(272, 232, 40, 23);
const QRect kBypassBlockRect(300, 92, 60, 28);

}  // namespace

FlowView::FlowView(MainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName(QStringLiteral("FlowView"));
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FlowView::FrameChanged() {
  const FlowFrame& f = form_.Flow().Frame();
  const QString mains = ToQ(form_.Ui().Get(ctl::GroupBox5).caption);
  if (f.diagram != shownDiagram_ || mains != shownMainsCaption_) {
    update();
    return;
  }
  // The tracks carry the chains; a chain starting left of its bar's first pixel (the squares
  // enter the bar) is covered by widening each track by one square.
  QRegion region;
  for (const FlowRect& r : EraseAllFlow(f.diagram)) {
    region += ToRect(r).adjusted(-kFlowPitch, -kFlowPitch, kFlowSquare, kFlowSquare);
  }
  if (!(f.pictures == shownPictures_)) {
    region += kMaintCbRect;
    region += kBypScrRect;
    region += kBattSwitchRect;
    region += kBypassBlockRect;
  }
  update(region);
}

void FlowView::paintEvent(QPaintEvent* event) {
  ++paints_;
  const FlowFrame& f = form_.Flow().Frame();
  const FlowDiagramKind kind = DiagramOfType(form_.State().UpsType);
  shownDiagram_ = f.diagram;
  shownPictures_ = f.pictures;
  shownMainsCaption_ = ToQ(form_.Ui().Get(ctl::GroupBox5).caption);
  const bool cabinet = kind == FlowDiagramKind::Cabinet;

  QPainter p(this);
  p.setClipRegion(event->region());
  p.fillRect(event->rect(), palette().window());

  // Fixed bars: white inside, thin border.
  p.setPen(QPen(Qt::darkGray, 1));
  p.setBrush(Qt::white);
  for (const FlowRect& r : DiagramBars(kind)) p.drawRect(ToRect(r).adjusted(0, 0, -1, -1));

  // Blocks and labels.
  p.setPen(Qt::black);
  p.drawText(QRect(4, 176, 84, 24), Qt::AlignRight | Qt::AlignVCenter, shownMainsCaption_);
  if (cabinet) {
    DrawBlock(p, QRect(322, 170, 46, 38), QStringLiteral("REC\nINV"));
    DrawBattery(p, 351, 270);
    DrawSwitch(p, kMaintCbRect.x(), 77, kMaintCbRect.width(), f.pictures.maintCbClosed,
               ToColor(FlowColor::Red));
    DrawSwitch(p, kBypScrRect.x(), 109, kBypScrRect.width(), f.pictures.bypScrClosed,
               ToColor(FlowColor::Red));
  } else {
    DrawBlock(p, kBypassBlockRect, QString());
    p.setPen(QPen(f.pictures.bypFail ? ToColor(FlowColor::Red) : ToColor(FlowColor::Green), 3));
    const QPoint c = kBypassBlockRect.center();
    if (f.pictures.bypFail) {
      p.drawLine(c + QPoint(-8, -8), c + QPoint(8, 8));
      p.drawLine(c + QPoint(-8, 8), c + QPoint(8, -8));
    } else {
      p.drawLine(c + QPoint(-9, 0), c + QPoint(-3, 7));
      p.drawLine(c + QPoint(-3, 7), c + QPoint(9, -7));
    }
    DrawBlock(p, QRect(205, 172, 40, 30), ToQ(form_.Ui().Get(ctl::PanelRec).caption));
    DrawBlock(p, QRect(390, 172, 40, 30), ToQ(form_.Ui().Get(ctl::PanelInv).caption));
    DrawBattery(p, 264, 290);
    const QRect s = kBattSwitchRect;
    DrawSwitch(p, s.x(), s.center().y(), s.width(), !f.pictures.battDisconnected,
               ToColor(FlowColor::Green));
  }

  // The moving chains of the last frame (nothing before the first tick or while the type is
  // being detected).
  if (f.diagram != kind) return;
  for (const FlowLitPath& lit : f.lit) {
    const QColor color = ToColor(lit.color);
    for (const FlowChain& chain : lit.chains) {
      for (const FlowRect& sq : ChainSquares(chain)) p.fillRect(ToRect(sq), color);
    }
  }
}

}  // namespace vixa::app
