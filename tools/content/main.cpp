// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// velaro-content: builds the course content from its sources, checks and dumps a built program
// folder, and exposes the field cipher for content authors.
#include "ContentBuilder.h"
#include "ContentChecker.h"
#include "ContentKeys.h"
#include "FieldCipher.h"
#include "SynthPool.h"
#include "TableDump.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <optional>

using namespace velaro;

namespace {

// Printed to standard output when help is asked for and to standard error after a wrong command
// line. The synth command is not listed; it is the one the worker processes are started with.
const char* const kUsage =
    "Usage:\n"
    "  velaro-content build SRC OUT [--cache DIR] [--jobs N]\n"
    "      Builds the content sources in SRC into the program folder OUT (data/, MuteData/,\n"
    "      prompt sounds, Help/). Sounds are synthesised in N worker processes (default 2) and\n"
    "      kept in the cache DIR (default: content-cache beside OUT).\n"
    "  velaro-content check OUT [--partial]\n"
    "      Checks a built program folder; lists every problem and exits with 1 if there is any.\n"
    "      --partial checks only the lessons, letters, symbols and trees that exist.\n"
    "  velaro-content dump OUT TABLE\n"
    "      Prints a content table, one JSON object per row, enciphered text deciphered.\n"
    "  velaro-content encipher [--key-text T] TEXT --codepage 1252|936\n"
    "  velaro-content decipher [--key-text T] HEX --codepage 1252|936\n"
    "      The field cipher (key text T, default: the built-in content key).\n";

// The options are keyed by their full spelling with the dashes, so a lookup has to ask for
// "--jobs", not "jobs".
struct Args {
    QStringList positional;
    QHash<QString, QString> options;
    QStringList flags;
};

// Options with a value: --cache, --jobs, --key-text, --codepage; flags: --partial.
std::optional<Args> parse(const QStringList& list, QTextStream& err) {
    // Options and positionals may be mixed in any order. Which options a command makes use of is
    // not checked here; main() reads the ones it needs.
    Args args;
    static const QStringList withValue{QStringLiteral("--cache"), QStringLiteral("--jobs"),
                                       QStringLiteral("--key-text"), QStringLiteral("--codepage")};
    static const QStringList flags{QStringLiteral("--partial")};
    for (int i = 0; i < list.size(); ++i) {
        const QString& a = list[i];
        if (withValue.contains(a)) {
            if (i + 1 >= list.size()) {
                err << a << " needs a value\n";
                return std::nullopt;
            }
            // The next argument is taken as the value whatever it looks like, even if it begins
            // with dashes. An option given twice keeps its last value.
            args.options.insert(a, list[++i]);
        } else if (flags.contains(a)) {
            args.flags << a;
        } else if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            // A bare "--" or a word with a single dash is not refused here and ends up among the
            // positionals.
            err << "unknown option " << a << '\n';
            return std::nullopt;
        } else {
            args.positional << a;
        }
    }
    return args;
}

// An absent --codepage reads as an empty string and fails like a wrong one, so encipher and
// decipher cannot run without it.
std::optional<CodePage> codePage(const Args& args, QTextStream& err) {
    const QString cp = args.options.value(QStringLiteral("--codepage"));
    if (cp == QLatin1String("1252")) return CodePage::Western1252;
    if (cp == QLatin1String("936")) return CodePage::Gbk936;
    err << "--codepage must be 1252 or 936\n";
    return std::nullopt;
}

}  // namespace

// Exit code 2 stands for a wrong command line. Otherwise the code comes from the function that ran
// the command, or for the cipher commands is 0 on success and 1 when the text cannot be
// enciphered.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList list = app.arguments().mid(1);
    if (list.isEmpty() || list.first() == QLatin1String("--help") ||
        list.first() == QLatin1String("-h")) {
        (list.isEmpty() ? err : out) << kUsage;
        return list.isEmpty() ? 2 : 0;
    }
    const QString command = list.takeFirst();
    // Handled before parse(), so a worker takes nothing from further arguments; its requests come
    // over standard input.
    if (command == QLatin1String("synth")) return runSynthWorker();

    const auto args = parse(list, err);
    if (!args) {
        err << kUsage;
        return 2;
    }
    const QStringList& pos = args->positional;
    // Returns the exit code as well, so a command can end with "return usage()".
    auto usage = [&] {
        err << kUsage;
        return 2;
    };

    if (command == QLatin1String("build")) {
        if (pos.size() != 2) return usage();
        BuildOptions options;
        options.sourceDir = pos[0];
        options.outDir = pos[1];
        // Without --cache this is an empty string.
        options.cacheDir = args->options.value(QStringLiteral("--cache"));
        // The workers are this same executable, started again with the synth command. The path is
        // available only while the QCoreApplication exists.
        options.workerProgram = QCoreApplication::applicationFilePath();
        if (args->options.contains(QStringLiteral("--jobs"))) {
            bool ok = false;
            // Text that is not a number clears ok, so "abc" is refused like 0 or 65. Without
            // --jobs the default in BuildOptions stays.
            options.jobs = args->options.value(QStringLiteral("--jobs")).toInt(&ok);
            if (!ok || options.jobs < 1 || options.jobs > 64) {
                err << "--jobs must be a number from 1 to 64\n";
                return 2;
            }
        }
        return runBuild(options, out, err);
    }
    if (command == QLatin1String("check")) {
        if (pos.size() != 1) return usage();
        return runCheck({pos[0], args->flags.contains(QStringLiteral("--partial"))}, out);
    }
    if (command == QLatin1String("dump")) {
        if (pos.size() != 2) return usage();
        return runDump(pos[0], pos[1], out, err);
    }
    if (command == QLatin1String("encipher") || command == QLatin1String("decipher")) {
        // The text must arrive as one argument, so text with spaces needs quoting in the shell.
        if (pos.size() != 1) return usage();
        const auto cp = codePage(*args, err);
        if (!cp) return 2;
        // Tests whether the option was given, not what it holds; the built-in key is used only
        // when --key-text is absent.
        const QByteArray key = args->options.contains(QStringLiteral("--key-text"))
                                   ? args->options.value(QStringLiteral("--key-text")).toUtf8()
                                   : ContentKeys::builtIn().keyText;
        if (command == QLatin1String("encipher")) {
            const QByteArray hex = FieldCipher::encipher(pos[0], key, *cp);
            // An empty result signals failure only if there was something to encipher; empty text
            // rightly gives an empty line and exit code 0.
            if (hex.isEmpty() && !pos[0].isEmpty()) {
                err << "the text holds characters the code page cannot store\n";
                return 1;
            }
            out << QString::fromLatin1(hex) << '\n';
        } else {
            out << FieldCipher::decipher(pos[0].toLatin1(), key, *cp) << '\n';
        }
        return 0;
    }
    err << "unknown command " << command << '\n';
    return usage();
}
