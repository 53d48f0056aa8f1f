// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Automatic play in real time on the SDL engine (run it on SDL's dummy driver), for a developer:
//   velaro_soak_realtime [MINUTES]   (60 when not given)
// The time is shared between the sentence page reading aloud, the word page's browse cycle and
// the mini word strip, on the course of this build (build/app/data) or else on the test fixture.
// The program's timers run on the manual clock, which is moved on with the wall clock; the sounds
// are decoded, played and ended by SDL. Prints resident memory, objects, timers and Temp at the
// start and the end of each part; exits with 1 when any of them grew.

#include "AppContext.h"
#include "BrowseMode.h"
#include "Resident.h"
#include "TMainForm.h"
#include "TMiniForm.h"
#include "TTextFrame01.h"
#include "TWordFrame01.h"
#include "TestProgram.h"
#include "TextPages.h"
#include "WordsPages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <QToolButton>

#include <cstdio>

using namespace velaro;

namespace {

struct Snapshot {
    qint64 rss = 0;
    int objects = 0;
    int timers = 0;
    QStringList temp;
};

Snapshot snapshot(test::TestProgram& p) {
    Snapshot s;
    s.rss = soak::residentBytes();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        s.objects += int(w->findChildren<QObject*>().size());
        s.timers += int(w->findChildren<Timer*>().size());
    }
    s.temp = QDir(p.path(QStringLiteral("Temp"))).entryList(QDir::Files | QDir::Hidden);
    return s;
}

// Lets the program run for ms of wall time: events processed, the manual clock kept level with
// the wall clock.
void runFor(test::TestProgram& p, qint64 ms) {
    QElapsedTimer wall;
    wall.start();
    qint64 last = 0;
    while (last < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 now = wall.elapsed();
        p.clock.advance(now - last);
        last = now;
        QThread::msleep(2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const double minutes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 60.0;
    if (minutes <= 0) {
        std::fputs("usage: velaro_soak_realtime [MINUTES]\n", stderr);
        return 2;
    }
    const qint64 partMs = qint64(minutes * 60000 / 3);
    const qint64 warmUpMs = std::min<qint64>(partMs / 10, 120000);

    const QString data =
        QDir(test::courseDataDir()).exists() ? test::courseDataDir() : test::fixtureDataDir();
    test::TestProgram p(test::TestProgram::Engine::Sdl);
    registerTextPages(p.pages, p.windows);
    registerWordsPages(p.pages, p.windows);
    p.copyData(data);
    p.writeConfig(QStringLiteral("[Text]\nLoop=1\n[WordMini]\nSpeakTimes=1\nJGTime=1\n"));
    p.start();
    int sounds = 0;
    QObject::connect(p.sdlPlayer.get(), &AudioPlayer::soundDone, [&](Player) { ++sounds; });
    std::printf("course: %s; audio driver: %s; %.1f minutes\n", qPrintable(data),
                qPrintable(p.sdlPlayer->driverName()), minutes);

    const auto startPart = [&](const QString& part) -> bool {
        if (part == QLatin1String("sentence")) {
            auto* page = qobject_cast<TTextFrame01*>(p.openPage(QStringLiteral("TTextFrame01")));
            if (!page) return false;
            page->sBitBtn1->click();
        } else if (part == QLatin1String("word")) {
            auto* page = qobject_cast<TWordFrame01*>(p.openPage(QStringLiteral("TWordFrame01")));
            if (!page) return false;
            p.clock.advance(200);
            page->browse()->sBitBtn1->click();
        } else {
            p.main().MainPan->Main_SpeedButton_03->click();
            p.clock.advance(102);
            auto* mini = AppContext::window<TMiniForm>(p.ctx->windows().MiniForm);
            if (!mini || !mini->isVisible()) return false;
        }
        return p.ctx->AutoPlaying;
    };

    bool grew = false;
    for (const QString& part :
         {QStringLiteral("sentence"), QStringLiteral("word"), QStringLiteral("mini")}) {
        if (!startPart(part)) {
            std::printf("%s: the automatic play did not start\n", qPrintable(part));
            return 1;
        }
        runFor(p, warmUpMs);
        const Snapshot before = snapshot(p);
        const int soundsBefore = sounds;
        runFor(p, partMs - warmUpMs);
        const Snapshot after = snapshot(p);
        std::printf(
            "%-8s %5d sounds  RSS %lld -> %lld KiB  objects %d -> %d  timers %d -> %d  "
            "Temp [%s] -> [%s]  messages %d\n",
            qPrintable(part), sounds - soundsBefore, before.rss / 1024, after.rss / 1024,
            before.objects, after.objects, before.timers, after.timers,
            qPrintable(before.temp.join(u' ')), qPrintable(after.temp.join(u' ')),
            int(p.dialogs.shown.size()));
        std::fflush(stdout);
        grew = grew || after.rss - before.rss > 4 * 1048576 || after.objects > before.objects ||
               after.timers > before.timers || after.temp.size() > before.temp.size();
    }
    p.stop();
    return grew ? 1 : 0;
}
