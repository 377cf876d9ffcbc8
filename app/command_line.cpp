#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace aniframe {
namespace {

bool namesAnimation(const QString& argument) {
    return argument.endsWith(QStringLiteral(".ani"), Qt::CaseInsensitive);
}

struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    // Answered in main() before this parser runs; listed here for --help.
    QCommandLineOption xcursor{QStringLiteral("xcursor"),
                               QStringLiteral("'aniframe --xcursor IN OUT' converts IN (.ani, .cur "
                                              "or .ico)\ninto the Xcursor file OUT and exits.")};

    CommandLine() {
        parser.setApplicationDescription(
            QStringLiteral("Editor for animated mouse cursors (.ani). The window is in Russian;\n"
                           "the cursor is written to the file named in it, relative to the\n"
                           "current folder (1.Ani by default)."));
        // Our own options rather than addHelpOption(), which would also offer --help-all.
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(xcursor);
        parser.addPositionalArgument(
            QStringLiteral("FILE.ani"),
            QStringLiteral("An animated cursor to open: its frames are unpacked into a new\n"
                           "folder beside it and become the frame list, and \"Создать файл\"\n"
                           "writes it back in place."),
            QStringLiteral("[FILE.ani]"));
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
        if (parser.isSet(xcursor))
            return fail(QStringLiteral("--xcursor must be the first argument: aniframe --xcursor "
                                       "IN OUT"));
        const QStringList files = parser.positionalArguments();
        for (const QString& file : files)
            if (!namesAnimation(file))
                return fail(QStringLiteral("unexpected argument '%1'.").arg(file));
        if (files.size() > 1)
            return fail(QStringLiteral("one animation at a time: aniframe FILE.ani"));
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

namespace {

enum class QtOption { None, Alone, WithValue };

// Whether an argument is one of the options that QGuiApplication, QApplication
// and the X11 platform take from the command line in Qt 6, and whether the
// next argument is its value.
QtOption qtOption(QString arg) {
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
    static const QStringList alone = {QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                                      QStringLiteral("-testability"), QStringLiteral("-nograb"),
                                      QStringLiteral("-dograb")};
    static const QStringList joined = {QStringLiteral("-style="), QStringLiteral("-stylesheet="),
                                       QStringLiteral("-qmljsdebugger=")};
    if (arg.startsWith(QStringLiteral("--"))) // Qt takes "--style" as "-style"
        arg.remove(0, 1);
    if (withValue.contains(arg))
        return QtOption::WithValue;
    if (alone.contains(arg) || std::any_of(joined.begin(), joined.end(),
                                           [&arg](const QString& j) { return arg.startsWith(j); }))
        return QtOption::Alone;
    return QtOption::None;
}

} // namespace

QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList out = arguments.mid(0, 1); // the program's own name
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--")) { // what follows is no option at all
            out << arguments.mid(i);
            break;
        }
        const QtOption option = qtOption(arguments[i]);
        if (option == QtOption::WithValue && i + 1 < arguments.size())
            ++i;
        else if (option == QtOption::None)
            out << arguments[i];
    }
    return out;
}

std::optional<int> answerCommandLine(const QStringList& arguments) {
    return CommandLine().answer(arguments);
}

QString animationToOpen(const QStringList& arguments) {
    CommandLine line;
    if (!line.parser.parse(arguments) || line.parser.positionalArguments().isEmpty())
        return {};
    return line.parser.positionalArguments().constFirst();
}

} // namespace aniframe
