#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace aniframe {
namespace {

struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};

    CommandLine() {
        parser.setApplicationDescription(
            QStringLiteral("Editor for animated mouse cursors (.ani). The window is in Russian;\n"
                           "the cursor is written to the file named in it, relative to the\n"
                           "current folder (1.Ani by default)."));
        // Our own options rather than addHelpOption(), which would also offer --help-all.
        parser.addOption(help);
        parser.addOption(version);
    }

    std::optional<int> answer(const QStringList& arguments) {
        if (!parser.parse(arguments))
            return fail(parser.errorText());
        if (parser.isSet(help)) {
            std::fputs(qUtf8Printable(parser.helpText()), stdout);
            return 0;
        }
        if (parser.isSet(version)) {
            std::printf("%s %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                        qUtf8Printable(QCoreApplication::applicationVersion()));
            return 0;
        }
        if (!parser.positionalArguments().isEmpty())
            return fail(QStringLiteral("unexpected argument '%1'.")
                            .arg(parser.positionalArguments().constFirst()));
        return std::nullopt;
    }

    static int fail(const QString& message) {
        std::fprintf(stderr, "aniframe: %s\nTry 'aniframe --help'.\n", qUtf8Printable(message));
        return 1;
    }
};

} // namespace

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("aniframe"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ANIFRAME_VERSION));
}

QStringList withoutQtOptions(const QStringList& arguments) {
    // Those of QGuiApplication, QApplication and the X11 platform that Qt 6
    // takes from the command line; each may also be written with two dashes.
    static const QStringList withValue = {QStringLiteral("-platform"),
                                          QStringLiteral("-platformpluginpath"),
                                          QStringLiteral("-platformtheme"),
                                          QStringLiteral("-plugin"),
                                          QStringLiteral("-qwindowgeometry"),
                                          QStringLiteral("-qwindowicon"),
                                          QStringLiteral("-qwindowtitle"),
                                          QStringLiteral("-session"),
                                          QStringLiteral("-style"),
                                          QStringLiteral("-stylesheet"),
                                          QStringLiteral("-qmljsdebugger"),
                                          QStringLiteral("-display"),
                                          QStringLiteral("-geometry"),
                                          QStringLiteral("-title"),
                                          QStringLiteral("-icon"),
                                          QStringLiteral("-name"),
                                          QStringLiteral("-visual")};
    static const QStringList flags = {QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                                      QStringLiteral("-testability"), QStringLiteral("-nograb"),
                                      QStringLiteral("-dograb")};
    static const QStringList joined = {QStringLiteral("-style="), QStringLiteral("-stylesheet="),
                                       QStringLiteral("-qmljsdebugger=")};
    QStringList out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString arg = arguments[i];
        if (i == 0) { // the program's own name
            out << arg;
            continue;
        }
        if (arg == QStringLiteral("--")) { // what follows is no option at all
            out << arguments.mid(i);
            break;
        }
        if (arg.startsWith(QStringLiteral("--")))
            arg.remove(0, 1);
        if (withValue.contains(arg) && i + 1 < arguments.size())
            ++i;
        else if (!flags.contains(arg) &&
                 std::none_of(joined.begin(), joined.end(),
                              [&arg](const QString& j) { return arg.startsWith(j); }))
            out << arguments[i];
    }
    return out;
}

std::optional<int> answerCommandLine(const QStringList& arguments) {
    return CommandLine().answer(arguments);
}

} // namespace aniframe
