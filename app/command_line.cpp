/*
 * Settles the ordinary command line before any display is opened. withoutQtOptions strips Qt's own
 * options and their values, answerCommandLine parses what is left with a QCommandLineParser to
 * answer help and version or refuse misuse, and fileToOpen picks out the positional file. The
 * parser sees text decoded from the locale, but files() reads the file name from the raw bytes, so
 * a name that is not valid text reaches the caller unchanged. --version prints the name and
 * version that nameApplication sets.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace aniframe {
namespace {

// Each argument, including the program name that QCommandLineParser skips, is decoded with the
// locale's 8-bit codec. Bytes the locale cannot represent may not survive this, which is why file
// names come from files() instead.
QStringList texts(const Arguments& arguments) {
    QStringList out;
    for (const std::string& argument : arguments)
        out << QString::fromLocal8Bit(argument);
    return out;
}

// What the parser takes for a positional argument, told from the bytes, whose
// text may have lost what is not valid in the locale: everything after "--",
// "-" itself, and whatever does not start with '-'. Our options take no value.
std::vector<std::string> files(const Arguments& arguments) {
    std::vector<std::string> out;
    bool optionsEnded = false;
    // Starts at 1 to skip the program name. For example, {"aniframe", "-x", "a.ani", "--", "-b"}
    // gives {"a.ani", "-b"}: "-x" is taken for an option, and "-b" is a file because it follows
    // "--".
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Only the first "--" ends the options, so a second "--" after it is kept as a file name.
        if (!optionsEnded && a == "--")
            optionsEnded = true;
        else if (optionsEnded || a == "-" || !a.starts_with('-'))
            out.push_back(a);
    }
    return out;
}

// The parser and its options live together because isSet must be asked with the same option
// objects that were added to the parser.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    // Answered in main() before this parser runs; listed here for --help.
    QCommandLineOption xcursor{
        QStringLiteral("xcursor"),
        QStringLiteral("'aniframe --xcursor IN OUT' converts IN (.ani, .cur or .ico)\n"
                       "into the Xcursor file OUT and exits. OUT holds the sizes\n"
                       "24, 32, 48, 64 and 96 and every size IN holds; a size IN\n"
                       "lacks is made from its nearest larger image.")};
    QCommandLineOption installCursor{
        QStringLiteral("install-cursor"),
        QStringLiteral("'aniframe --install-cursor IN --theme NAME --role ROLE'\n"
                       "installs IN (.ani, .cur or .ico), with the sizes --xcursor\n"
                       "writes, as the pointer ROLE of the cursor theme NAME in\n"
                       "~/.local/share/icons and exits. For example:\n"
                       "aniframe --install-cursor busy.ani --theme mine --role wait")};
    QCommandLineOption installTheme{
        QStringLiteral("install-theme"),
        QStringLiteral("'aniframe --install-theme FOLDER [--theme NAME]\n"
                       "[--inf-encoding cp1251]' installs the Windows cursor scheme\n"
                       "that FOLDER's install.inf names as a cursor theme and exits.\n"
                       "For example: aniframe --install-theme ~/Downloads/Neon\n"
                       "--theme neon")};
    QCommandLineOption roles{QStringLiteral("roles"),
                             QStringLiteral("Lists the pointer roles a theme holds, with their\n"
                                            "other names, and exits.")};
    // This is the only option here that takes a value. It is parsed here only so that using it
    // without a conversion command can be reported.
    QCommandLineOption sizes{
        QStringLiteral("sizes"),
        QStringLiteral("With --xcursor, --install-cursor or --install-theme: exactly\n"
                       "these sizes instead, each from 8 to 256, e.g.\n"
                       "'aniframe --xcursor busy.ani wait --sizes 32,64'."),
        QStringLiteral("LIST")};

    // The application description and the option texts become the output of --help.
    CommandLine() {
        parser.setApplicationDescription(
            QStringLiteral("Editor for animated mouse cursors (.ani). The window is in Russian;\n"
                           "the cursor is written to the file named in it, relative to the\n"
                           "current folder (1.Ani by default)."));
        // Our own options rather than addHelpOption(), which would also offer --help-all.
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(xcursor);
        parser.addOption(xcursor);
        parser.addOption(installCursor);
        parser.addOption(installTheme);
        parser.addOption(roles);
        parser.addOption(sizes);
        parser.addPositionalArgument(
            QStringLiteral("FILE"),
            QStringLiteral("An animated cursor to open, whatever its name: its\n"
                           "frames are unpacked into a new folder beside it and\n"
                           "become the frame list, and \"Создать файл\" writes it\n"
                           "back in place."),
            QStringLiteral("[FILE]"));
    }

    // Checks run in a fixed order: parse errors first, then help, version, the options that are
    // only valid as the first argument, --sizes alone, and finally more than one file. The result
    // is an exit status, or nullopt when the window should open.
    std::optional<int> answer(const Arguments& arguments) {
        if (!parser.parse(texts(arguments)))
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
        // These commands are answered before this parser runs when they come first, so finding
        // them here means they appeared somewhere later in the command line.
        if (parser.isSet(xcursor))
            return fail(QStringLiteral("--xcursor must be the first argument: aniframe --xcursor "
                                       "IN OUT"));
        // names().constFirst() is the option's first name, for example "install-cursor", which
        // gives the message "--install-cursor must be the first argument".
        for (const QCommandLineOption* first : {&installCursor, &installTheme, &roles})
            if (parser.isSet(*first))
                return fail(QStringLiteral("--%1 must be the first argument")
                                .arg(first->names().constFirst()));
        if (parser.isSet(sizes))
            return fail(QStringLiteral("--sizes goes with --xcursor, --install-cursor or "
                                       "--install-theme: aniframe --xcursor IN OUT --sizes LIST"));
        // Files are counted from the raw bytes with files(), the same way fileToOpen picks them,
        // rather than from the parser's decoded positional arguments.
        if (files(arguments).size() > 1)
            return fail(QStringLiteral("one animation at a time: aniframe FILE"));
        return std::nullopt;
    }

    // Prints the message and a pointer to --help on stderr, and gives exit status 1 for answer to
    // return.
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

// None keeps the argument. Alone drops only the argument itself. WithValue drops the argument and
// the one after it.
enum class QtOption { None, Alone, WithValue };

// Whether an argument is one of the options that QGuiApplication, QApplication
// and the X11 platform take from the command line in Qt 6, and whether the
// next argument is its value.
QtOption qtOption(const std::string& argument) {
    QString arg = QString::fromLocal8Bit(argument);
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
    // Only one dash is removed, so "--style=fusion" becomes "-style=fusion" and then matches the
    // joined prefixes.
    if (arg.startsWith(QStringLiteral("--"))) // Qt takes "--style" as "-style"
        arg.remove(0, 1);
    if (withValue.contains(arg))
        return QtOption::WithValue;
    // The joined prefixes catch an option and its value written as one argument, such as
    // "-style=fusion", which leaves no separate value to skip.
    if (alone.contains(arg) || std::any_of(joined.begin(), joined.end(),
                                           [&arg](const QString& j) { return arg.startsWith(j); }))
        return QtOption::Alone;
    return QtOption::None;
}

} // namespace

// Keeps the program name, if there is one, and drops Qt's options. For example, {"aniframe",
// "-style", "fusion", "a.ani"} becomes {"aniframe", "a.ani"}. The min keeps an empty vector empty.
Arguments withoutQtOptions(const Arguments& arguments) {
    Arguments out(arguments.begin(),
                  arguments.begin() + std::min<std::size_t>(1, arguments.size()));
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // "--" and everything after it is copied as it is, so a file named "-style" placed after
        // "--" survives.
        if (arguments[i] == "--") { // what follows is no option at all
            out.insert(out.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i),
                       arguments.end());
            break;
        }
        const QtOption option = qtOption(arguments[i]);
        // A WithValue option given as the last argument has no value to skip. It is still dropped,
        // because only None is kept.
        if (option == QtOption::WithValue && i + 1 < arguments.size())
            ++i;
        else if (option == QtOption::None)
            out.push_back(arguments[i]);
    }
    return out;
}

// A fresh parser is built for each call, so no parse state carries over from an earlier call.
std::optional<int> answerCommandLine(const Arguments& arguments) {
    return CommandLine().answer(arguments);
}

// Returns the first raw-byte positional argument. answerCommandLine has already refused a command
// line naming more than one.
std::optional<std::string> fileToOpen(const Arguments& arguments) {
    const std::vector<std::string> named = files(arguments);
    if (named.empty())
        return std::nullopt;
    return named.front();
}

} // namespace aniframe
