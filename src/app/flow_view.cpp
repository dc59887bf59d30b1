#include "app/flow_view.h"

#include <QPainter>
#include <QPaintEvent>
#include <QRegion>

#include "app/qt_convert.h"
#include "model/controls/home_controls.h"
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

// How much of the diagram a stale state veils (of 255).
constexpr int kStaleVeilAlpha = 170;

}  // namespace

FlowView::FlowView(MainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName(QStringLiteral("FlowView"));
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FlowView::FrameChanged() {
  const FlowFrame& f = form_.Flow().Frame();
  const std::string& mains = form_.Ui().Get(ctl::GroupBox5).caption;
  if (!backgroundDrawn_ || f.diagram != shownDiagram_ || mains != backgroundKey_.mains ||
      f.stale != backgroundKey_.stale) {
    lastChains_ = QRegion();
    update();
    return;
  }
  // Only the strips where squares are now or were at the last frame change.
  const QRegion& chains = Composed(f).chains;
  QRegion region = chains + lastChains_;
  lastChains_ = chains;
  if (!(f.pictures == shownPictures_)) {
    region += kMaintCbRect;
    region += kBypScrRect;
    region += kBattSwitchRect;
    region += kBypassBlockRect;
  }
  update(region);
}

FlowView::ComposedFrame& FlowView::Composed(const FlowFrame& f) {
  for (ComposedFrame& c : composed_) {
    if (c.lit == f.lit) return c;
  }
  // A frame not seen since the lit paths last changed: the oldest one gives way.
  if (composed_.size() >= kComposedFrames) composed_.erase(composed_.begin());
  ComposedFrame& c = composed_.emplace_back();
  c.lit = f.lit;
  // Each chain's strip from its first to its last square.
  for (const FlowLitPath& lit : f.lit) {
    for (const FlowChain& chain : lit.chains) {
      const auto squares = ChainSquares(chain);
      if (squares.empty()) continue;
      c.chains += QRect(ToRect(squares.front()).topLeft(), ToRect(squares.back()).bottomRight());
    }
  }
  return c;
}

void FlowView::paintEvent(QPaintEvent* event) {
  ++paints_;
  const FlowFrame& f = form_.Flow().Frame();
  const UiModel& ui = form_.Ui();
  BackgroundKey key{DiagramOfType(form_.State().UpsType), f.pictures,
                    ui.Get(ctl::GroupBox5).caption, ui.Get(ctl::PanelRec).caption,
                    ui.Get(ctl::PanelInv).caption, f.stale};
  const FlowDiagramKind kind = key.kind;
  shownDiagram_ = f.diagram;
  shownPictures_ = f.pictures;
  // The bars, blocks, pictures and labels change seldom: they are drawn once into a picture of
  // the whole surface, and each tick copies back only the part it repaints.
  if (!backgroundDrawn_ || !(key == backgroundKey_) ||
      background_.size() != size() * devicePixelRatioF()) {
    DrawBackground(kind, f.pictures, ToQ(key.mains), ToQ(key.rec), ToQ(key.inv));
    // Without a reading the whole diagram is faded under a wash of the window's colour.
    if (key.stale) {
      QPainter wash(&background_);
      QColor veil = palette().window().color();
      veil.setAlpha(kStaleVeilAlpha);
      wash.fillRect(QRect(QPoint(0, 0), size()), veil);
    }
    backgroundKey_ = std::move(key);
    backgroundDrawn_ = true;
    composed_.clear();
  }
  // The moving chains of the last frame (nothing before the first tick or while the type is
  // being detected) over the background.
  const QPixmap* surface = &background_;
  if (f.diagram == kind && !f.lit.empty()) {
    ComposedFrame& c = Composed(f);
    if (c.surface.isNull()) {
      c.surface = background_;
      QPainter sp(&c.surface);
      for (const FlowLitPath& lit : f.lit) {
        const QColor color = ToColor(lit.color);
        for (const FlowChain& chain : lit.chains) {
          for (const FlowRect& sq : ChainSquares(chain)) sp.fillRect(ToRect(sq), color);
        }
      }
    }
    surface = &c.surface;
  }
  // Each strip of the repainted region is copied on its own: small copies stay on this thread,
  // where one copy of the region's bounding rectangle is large enough for the paint engine to
  // hand it to its worker threads and wake them every tick.
  QPainter p(this);
  const qreal dpr = devicePixelRatioF();
  for (const QRect& r : event->region()) {
    p.drawPixmap(QRectF(r), *surface,
                 QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
  }
}

void FlowView::DrawBackground(FlowDiagramKind kind, const FlowPictures& pictures,
                              const QString& mains, const QString& rec, const QString& inv) {
  const qreal dpr = devicePixelRatioF();
  background_ = QPixmap(size() * dpr);
  background_.setDevicePixelRatio(dpr);
  background_.fill(palette().window().color());
  QPainter p(&background_);
  const bool cabinet = kind == FlowDiagramKind::Cabinet;

  // Fixed bars: white inside, thin border.
  p.setPen(QPen(Qt::darkGray, 1));
  p.setBrush(Qt::white);
  for (const FlowRect& r : DiagramBars(kind)) p.drawRect(ToRect(r).adjusted(0, 0, -1, -1));

  // Blocks, pictures and labels.
  p.setPen(Qt::black);
  p.drawText(QRect(4, 176, 84, 24), Qt::AlignRight | Qt::AlignVCenter, mains);
  if (cabinet) {
    DrawBlock(p, QRect(322, 170, 46, 38), QStringLiteral("REC\nINV"));
    DrawBattery(p, 351, 270);
    DrawSwitch(p, kMaintCbRect.x(), 77, kMaintCbRect.width(), pictures.maintCbClosed,
               ToColor(FlowColor::Red));
    DrawSwitch(p, kBypScrRect.x(), 109, kBypScrRect.width(), pictures.bypScrClosed,
               ToColor(FlowColor::Red));
    return;
  }
  DrawBlock(p, kBypassBlockRect, QString());
  p.setPen(QPen(pictures.bypFail ? ToColor(FlowColor::Red) : ToColor(FlowColor::Green), 3));
  const QPoint c = kBypassBlockRect.center();
  if (pictures.bypFail) {
    p.drawLine(c + QPoint(-8, -8), c + QPoint(8, 8));
    p.drawLine(c + QPoint(-8, 8), c + QPoint(8, -8));
  } else {
    p.drawLine(c + QPoint(-9, 0), c + QPoint(-3, 7));
    p.drawLine(c + QPoint(-3, 7), c + QPoint(9, -7));
  }
  // The single unit's chains run the whole main line, so its rectifier and inverter stand above
  // it, joined to it by a short line.
  p.setPen(QPen(Qt::darkGray, 1));
  p.drawLine(225, 168, 225, 184);
  p.drawLine(410, 168, 410, 184);
  DrawBlock(p, QRect(205, 138, 40, 30), rec);
  DrawBlock(p, QRect(390, 138, 40, 30), inv);
  DrawBattery(p, 264, 290);
  const QRect s = kBattSwitchRect;
  DrawSwitch(p, s.x(), s.center().y(), s.width(), !pictures.battDisconnected,
             ToColor(FlowColor::Green));
}

}  // namespace vixa::app
