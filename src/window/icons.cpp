/*
 * Loads SVG icons from the program's resources and derives grey versions of them.
 */
#include "window/icons.h"

#include <QImage>
#include <QPixmap>

#include "window/convert.h"

QIcon LoadIcon(IconName name) {
    return QIcon(":/icons/" + ToQString(name.text) + ".svg");
}

QIcon GreyIcon(const QIcon& icon) {
    QIcon result;
    for (const int size : {16, 20, 32, 64}) {
        // This format keeps colour apart from alpha, so transparent edges do not darken.
        QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                const int grey =
                    (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000;
                image.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(pixel)));
            }
        }
        result.addPixmap(QPixmap::fromImage(image));
    }
    return result;
}
