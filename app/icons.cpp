/*
 * Draws the button icons and the pipette cursor with QPainter at run time. DrawButtonIcon paints
 * one shape per ButtonPicture on a 20-unit grid, scaled onto a transparent pixmap twice the
 * requested size. Every shape uses one round-capped pen in the given colour, so the same drawing
 * serves any size and theme. PipetteCursor paints a fixed 32 by 32 pixmap in black and white, with
 * its hot spot at the tip.
 */
#include "app/icons.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <tuple>

QIcon DrawButtonIcon(ButtonPicture picture, const QColor& colour, int size) {
    QPixmap pixmap(size * 2, size * 2);  // drawn at twice the size for sharp scaling
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Example: size 14 gives a 28-pixel pixmap and a scale of 1.4. The grid's 20 units fill it,
    // and since the pen is set after the scale, its 1.6 units become about 2.2 pixels.
    painter.scale(size * 2 / 20.0, size * 2 / 20.0);  // draw on a 20 x 20 grid
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (picture) {
        case ButtonPicture::Close:
            painter.drawLine(QPointF(5, 5), QPointF(15, 15));
            painter.drawLine(QPointF(15, 5), QPointF(5, 15));
            break;
        case ButtonPicture::Maximise:
            painter.drawRect(QRectF(5, 5, 10, 10));
            break;
        case ButtonPicture::Minimise:
            painter.drawLine(QPointF(5, 14), QPointF(15, 14));
            break;
        case ButtonPicture::Open: {
            QPainterPath folder;
            // The back outline is left open. It runs from the bottom-left corner up and over, then
            // stops where the front flap, drawn closed on top of it, begins.
            folder.moveTo(2, 16);
            folder.lineTo(2, 4);
            folder.lineTo(7, 4);
            folder.lineTo(9, 6);
            folder.lineTo(16, 6);
            folder.lineTo(16, 9);
            painter.drawPath(folder);
            QPainterPath front;
            front.moveTo(2, 16);
            front.lineTo(5, 9);
            front.lineTo(18, 9);
            front.lineTo(15, 16);
            front.closeSubpath();
            painter.drawPath(front);
            break;
        }
        case ButtonPicture::SaveAs:
            painter.drawRoundedRect(QRectF(3, 3, 14, 14), 1.5, 1.5);
            painter.drawRect(QRectF(6, 3, 8, 5));
            painter.drawRect(QRectF(6, 11, 8, 6));
            break;
        case ButtonPicture::Effects:  // a magic wand with a spark
            painter.drawLine(QPointF(4, 16), QPointF(13, 7));
            painter.drawLine(QPointF(14, 2), QPointF(14, 5));
            painter.drawLine(QPointF(17, 6), QPointF(14, 6));
            painter.drawLine(QPointF(11, 3), QPointF(12.5, 4.5));
            painter.drawLine(QPointF(17, 9), QPointF(15.5, 7.5));
            break;
        case ButtonPicture::Undo: {  // a curved arrow pointing left
            QPainterPath arc;
            arc.moveTo(5, 8);
            // The curve starts at the arrow's tip (5, 8), where both strokes of the head also
            // start.
            arc.cubicTo(11, 3, 18, 7, 15, 15);
            painter.drawPath(arc);
            painter.drawLine(QPointF(5, 8), QPointF(5, 3.5));
            painter.drawLine(QPointF(5, 8), QPointF(9.5, 9));
            break;
        }
        case ButtonPicture::Menu:
            for (int y : {6, 10, 14}) painter.drawLine(QPointF(4, y), QPointF(16, y));
            break;
        case ButtonPicture::ZoomIn:
        case ButtonPicture::ZoomOut:  // a magnifier with a plus or a minus
            painter.drawEllipse(QRectF(3, 3, 11, 11));
            painter.drawLine(QPointF(12.5, 12.5), QPointF(17, 17));
            // The horizontal stroke is shared by both pictures; ZoomIn adds the vertical one to
            // make a plus.
            painter.drawLine(QPointF(6, 8.5), QPointF(11, 8.5));
            if (picture == ButtonPicture::ZoomIn)
                painter.drawLine(QPointF(8.5, 6), QPointF(8.5, 11));
            break;
        case ButtonPicture::Zoom100:
            painter.drawRect(QRectF(3, 3, 14, 14));
            painter.drawLine(QPointF(7, 7), QPointF(7, 13));
            painter.drawLine(QPointF(13, 7), QPointF(13, 13));
            painter.drawPoint(QPointF(10, 8.5));
            painter.drawPoint(QPointF(10, 11.5));
            break;
        case ButtonPicture::Next:
            painter.drawLine(QPointF(7, 4), QPointF(13, 10));
            painter.drawLine(QPointF(13, 10), QPointF(7, 16));
            break;
        case ButtonPicture::Previous:
            painter.drawLine(QPointF(13, 4), QPointF(7, 10));
            painter.drawLine(QPointF(7, 10), QPointF(13, 16));
            break;
        case ButtonPicture::Fullscreen:
            for (const auto& [x, y, dx, dy] :
                 {std::tuple{3, 3, 1, 1}, std::tuple{17, 3, -1, 1}, std::tuple{3, 17, 1, -1},
                  std::tuple{17, 17, -1, -1}}) {
                painter.drawLine(QPointF(x, y), QPointF(x + 4 * dx, y));
                painter.drawLine(QPointF(x, y), QPointF(x, y + 4 * dy));
            }
            break;
        case ButtonPicture::NextFrame:
        case ButtonPicture::PreviousFrame: {  // a film frame with a small arrow
            painter.drawRect(QRectF(3, 5, 14, 10));
            for (double x : {5.5, 9.0, 12.5}) {
                // The perforation dots sit at x 6.5, 10 and 13.5, above and below the frame.
                painter.drawPoint(QPointF(x + 1, 3));
                painter.drawPoint(QPointF(x + 1, 17));
            }
            // The arrow points right for NextFrame (tip 12.5, tail 8.5) and left for PreviousFrame
            // (tip 7.5, tail 11.5).
            const double tip = picture == ButtonPicture::NextFrame ? 12.5 : 7.5;
            const double tail = picture == ButtonPicture::NextFrame ? 8.5 : 11.5;
            painter.drawLine(QPointF(tail, 7.5), QPointF(tip, 10));
            painter.drawLine(QPointF(tip, 10), QPointF(tail, 12.5));
            break;
        }
        case ButtonPicture::Selector: {
            QPen dashed = painter.pen();
            dashed.setDashPattern({2, 2});
            // Flat caps keep the 2-on, 2-off dashes apart; round caps would lengthen each dash
            // into the gap.
            dashed.setCapStyle(Qt::FlatCap);
            painter.setPen(dashed);
            painter.drawRect(QRectF(4, 4, 12, 12));
            // The pen is cleared so the corner squares are solid fills without an outline.
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            for (const auto& [x, y] :
                 {std::tuple{4, 4}, std::tuple{16, 4}, std::tuple{4, 16}, std::tuple{16, 16}})
                painter.drawRect(QRectF(x - 1.5, y - 1.5, 3, 3));
            break;
        }
        case ButtonPicture::Copy:
            painter.drawRect(QRectF(7, 7, 9, 10));
            // The back sheet is only two strokes, an L above and to the left of the front
            // rectangle.
            painter.drawLine(QPointF(4, 13), QPointF(4, 3));
            painter.drawLine(QPointF(4, 3), QPointF(12, 3));
            break;
        case ButtonPicture::Grip:
            for (int i = 0; i < 3; ++i)
                painter.drawLine(QPointF(17, 7 + i * 4), QPointF(7 + i * 4, 17));
            break;
    }
    return QIcon(pixmap);
}

QCursor PipetteCursor() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A dark outline under a light body keeps the pipette visible on any picture.
    for (const auto& [colour, width] :
         {std::pair{QColor(0, 0, 0), 4.0}, std::pair{QColor(255, 255, 255), 2.0}}) {
        // The black pass is drawn first and 2 pixels wider, leaving 1 pixel of black on each side
        // of the white.
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(2, 29), QPointF(14, 17));   // the glass tube
        painter.drawLine(QPointF(12, 13), QPointF(18, 19));  // the collar
        painter.drawLine(QPointF(16, 15), QPointF(23, 8));   // the bulb's neck
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0));
    // The bulb is a black disc of radius 5 under a white one of radius 3.5, which leaves a
    // 1.5-pixel ring.
    painter.drawEllipse(QPointF(25, 6), 5, 5);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(QPointF(25, 6), 3.5, 3.5);
    // Painting is ended before the pixmap is handed to QCursor.
    painter.end();
    // The hot spot (2, 29) is the lower end of the tube.
    return QCursor(pixmap, 2, 29);
}
