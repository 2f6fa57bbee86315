/*
 * Gives the application a fixed light look with Chinese texts and fills the title font and brushes
 * that the pages share. `ApplyApplicationLook` works on the application object, which must exist.
 * The shared objects are separate: they are empty until created and are emptied again on deletion.
 */
#include "window/look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QToolTip>
#include <QTranslator>

#include "window/icons.h"

QFont g_fontTitle;
QBrush g_brWhite;
QBrush g_brSideStrip;
QBrush g_brTitle;

namespace {

constexpr int kTextPixels = 13;
/// The glyph size that gives a line 24 pixels high.
constexpr int kTitlePixels = 20;

QStringList ChineseFamilies() {
    // Qt tries the families in this order.
    return {"WenQuanYi Micro Hei", "Noto Sans CJK SC"};
}

QPalette LightPalette() {
    const QColor face(240, 240, 240);
    const QColor shadow(160, 160, 160);
    const QColor greyedText(128, 128, 128);
    // The arguments are window text, button, light, dark, mid, text, bright text, base and window.
    QPalette palette(Qt::black, face, Qt::white, shadow, QColor(184, 184, 184), Qt::black,
                     Qt::white, Qt::white, face);
    palette.setColor(QPalette::Highlight, QColor(49, 106, 197));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, greyedText);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    // The constructor fills all colour groups alike, so the disabled colours must be set after it.
    // A disabled field takes on the colour of the window's face.
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, greyedText);
    }
    return palette;
}

void InstallChineseTexts() {
    // Installing does not pass ownership, so the application is made the parent and keeps the
    // translator alive. If no translation is found, Qt's own texts stay as they are.
    auto* translator = new QTranslator(qApp);
    if (translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

}  // namespace

void ApplyApplicationLook() {
    QApplication::setApplicationName("Korvintal");
    QApplication::setWindowIcon(LoadIcon("application"));
    QApplication::setStyle("Fusion");
    QApplication::setPalette(LightPalette());
    // Tooltips have a palette of their own.
    QToolTip::setPalette(LightPalette());
    QFont font(ChineseFamilies());
    font.setPixelSize(kTextPixels);
    QApplication::setFont(font);
    InstallChineseTexts();
}

void CreateSharedGdiResources() {
    // Arial comes first for Latin text; the Chinese families supply the characters it lacks.
    g_fontTitle = QFont(QStringList("Arial") + ChineseFamilies());
    g_fontTitle.setPixelSize(kTitlePixels);
    g_brWhite = QColor(Qt::white);
    g_brSideStrip = QColor(139, 166, 255);
    g_brTitle = QColor(238, 186, 45);
}

void DeleteSharedGdiResources() {
    // Assigning empty objects releases the resources now and not when the globals are destroyed at
    // exit.
    g_fontTitle = QFont();
    g_brWhite = g_brSideStrip = g_brTitle = QBrush();
}
