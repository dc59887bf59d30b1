#include "app/link_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace vixa::app {

namespace {

// Plug body with two prongs pointing right, its cable leaving to the left; drawn in a 32 x 32
// design grid with its left edge at x.
void DrawPlug(QPainter& p, qreal x) {
  p.setPen(QPen(QColor(40, 40, 40), 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(1, 16), QPointF(x, 16));  // cable
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 60, 60));
  p.drawRoundedRect(QRectF(x, 10, 8, 12), 2, 2);  // body
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(QRectF(x + 8, 12, 5, 2));  // prongs
  p.drawRect(QRectF(x + 8, 18, 5, 2));
}

// Socket standing on the right: a block with two holes facing left.
void DrawSocket(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 245, 245));
  p.drawRoundedRect(QRectF(22, 7, 8, 18), 2, 2);
  p.setBrush(QColor(60, 60, 60));
  p.drawRect(QRectF(22, 12, 2, 2));
  p.drawRect(QRectF(22, 18, 2, 2));
}

QPixmap Draw(int size, const QColor& disc, bool connected) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  p.setPen(QPen(disc.darker(140), 1.0));
  p.setBrush(disc);
  p.drawEllipse(QRectF(0.5, 0.5, 31, 31));
  if (connected) {
    DrawPlug(p, 11);
    DrawSocket(p);  // over the prongs: they are inside it
  } else {
    DrawSocket(p);
    DrawPlug(p, 4);  // pulled out, a gap before the socket
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 9), QPointF(21, 15));
    p.drawLine(QPointF(21, 9), QPointF(15, 15));
  }
  return pm;
}

}  // namespace

QPixmap ConnectedPicture(int size) { return Draw(size, QColor(46, 160, 67), true); }

QPixmap DisconnectedPicture(int size) { return Draw(size, QColor(207, 34, 46), false); }

}  // namespace vixa::app
