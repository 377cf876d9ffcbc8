#include "application_setup.h"

#include "program_pictures.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The pictures live in a static library, whose resources load only when asked.
static void loadResources() {
    Q_INIT_RESOURCE(aniframe);
}

namespace window {

void setUpApplication(QApplication& app) {
    loadResources();
    QApplication::setApplicationName(QStringLiteral("aniframe"));
    // The boxes were laid out for a small dialog font; a condensed 8-point face
    // keeps every caption inside its box.
    // Fontconfig lists DejaVu Sans Condensed as a style of DejaVu Sans.
    if (QFontDatabase::styles(QStringLiteral("DejaVu Sans"))
            .contains(QStringLiteral("Condensed"))) {
        QFont font(QStringLiteral("DejaVu Sans"), 8);
        font.setStretch(QFont::Condensed);
        QApplication::setFont(font);
    } else if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))) {
        QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    }
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    QApplication::setWindowIcon(programIcon({QStringLiteral(":/aniframe/icon-16.png"),
                                             QStringLiteral(":/aniframe/icon-32.png"),
                                             QStringLiteral(":/aniframe/icon-48.png")}));
}

} // namespace window
