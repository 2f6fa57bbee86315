/*
 * Converts text and colours between the program's types and Qt's, with narrow strings as UTF-8.
 */
#pragma once

#include <string>
#include <string_view>

#include <QColor>
#include <QString>

#include "base/color.h"

inline QString ToQString(std::string_view utf8) {
    /* The length is passed because a view need not end in a null. */
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToStdString(const QString& text) {
    return text.toStdString();
}

inline QColor ToQColor(Color color) {
    return QColor(color.red, color.green, color.blue);
}
