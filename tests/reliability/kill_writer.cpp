// Saves settings in an endless loop, to be killed at a random moment by tst_killduringwrite.
//   velaro_kill_writer settings FOLDER
// Continues from the last write the folder's Config.ini holds; prints "ready" once it starts
// writing. Further writers (the progress database) are added here under their own names.

#include "SettingsChurn.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace velaro;

namespace {

int churnSettings(const QString& folder) {
    SettingsFile settings(QDir(folder).filePath(QStringLiteral("Config.ini")));
    qint64 n = churn::lastWrite(settings);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        if (!churn::applyWrite(settings, ++n)) {
            std::fprintf(stderr, "write %lld failed\n", static_cast<long long>(n));
            return 1;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("settings")) return churnSettings(args[2]);
    std::fputs("usage: velaro_kill_writer settings FOLDER\n", stderr);
    return 2;
}
