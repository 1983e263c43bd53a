/*
 * Paints the bolt as vector shapes scaled to the side asked for, and gathers one such picture for
 * each listed size into a QIcon.
 */
#include "gui/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lexivet::gui {

QImage programIconImage(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so they are cleared before painting.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Drawn on a 16-unit square; the dark edge keeps the bolt visible on light and dark bars.
  painter.scale(side / 16.0, side / 16.0);
  const QPointF bolt[] = {{10.5, 0.5}, {2.5, 9.0}, {7.0, 9.0}, {5.0, 15.5},
                          {13.5, 6.5}, {9.0, 6.5}, {12.0, 0.5}};
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(std::begin(bolt), std::end(bolt))));
  path.closeSubpath();
  painter.setPen(QPen(QColor(90, 60, 0), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(255, 204, 0));
  painter.drawPath(path);
  return image;
}

QIcon programIcon() {
  QIcon icon;
  // QPixmap needs a running QGuiApplication, unlike the QImage it is made from.
  for (int side : kProgramIconSizes) icon.addPixmap(QPixmap::fromImage(programIconImage(side)));
  return icon;
}

}  // namespace lexivet::gui
