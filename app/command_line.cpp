#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace aniframe {
namespace {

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
    }

    // The exit status when the command line alone settles the run, or nothing when the
    // window should open. `arguments` must no longer hold Qt's own options unless
    // `qtOptionsLeft` says so, in which case an unknown option is not yet an error.
    std::optional<int> answer(const QStringList& arguments, bool qtOptionsLeft) {
        if (!parser.parse(arguments)) {
            if (qtOptionsLeft)
                return std::nullopt;
            return fail(parser.errorText());
        }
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

std::optional<int> answerCommandLine(const QStringList& arguments, bool qtOptionsLeft) {
    return CommandLine().answer(arguments, qtOptionsLeft);
}

} // namespace aniframe
