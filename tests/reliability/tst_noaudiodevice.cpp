// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program on the real SDL engine where there is no sound device to open: it starts, its
// pages open, and their sounds play silently for their length instead of failing or crashing.

#include "AppContext.h"
#include "BrowseMode.h"
#include "SdlAudioEngine.h"
#include "TTextFrame01.h"
#include "TWordFrame01.h"
#include "TestProgram.h"
#include "TextPages.h"
#include "WordsPages.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <SDL.h>

using namespace velaro;

class TestNoAudioDevice : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The engine falls back to the dummy driver by an overriding hint, which lasts for the
        // process; each case starts again from the driver its environment names.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    void cleanup() {
        qunsetenv("SDL_AUDIODRIVER");
        qunsetenv("SDL_DISKAUDIOFILE");
    }

    void pagesOpenAndPlaySilently_data() {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<bool>("unwritableDiskFile");
        QTest::newRow("no such driver") << QByteArray("velaro-no-such-driver") << false;
        QTest::newRow("disk output that cannot be created") << QByteArray("disk") << true;
    }
    void pagesOpenAndPlaySilently() {
        QFETCH(QByteArray, driver);
        QFETCH(bool, unwritableDiskFile);
        QTemporaryDir outside;
        // A file under a plain file cannot be created, whatever the permissions.
        const QString blocker = outside.filePath(QStringLiteral("not-a-folder"));
        if (unwritableDiskFile) {
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
            qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(blocker + QStringLiteral("/out.raw")));
        }
        qputenv("SDL_AUDIODRIVER", driver);

        test::TestProgram p(test::TestProgram::Engine::Sdl);
        registerTextPages(p.pages, p.windows);
        registerWordsPages(p.pages, p.windows);
        p.copyData(test::fixtureDataDir());
        p.start();
        QVERIFY(p.sdlPlayer->runsWithoutDevice());

        auto* text = qobject_cast<TTextFrame01*>(p.openPage(QStringLiteral("TTextFrame01")));
        QVERIFY(text);
        text->sBitBtn1->click();
        QVERIFY(p.ctx->AutoPlaying);
        QCOMPARE(p.sdlPlayer->getPlayerStatus(Player::Reading),
                 1);  // the sound runs, without a device
        QVERIFY(text->findChild<QPushButton*>(QStringLiteral("sBitBtn3"))->isEnabled());
        text->findChild<QPushButton*>(QStringLiteral("sBitBtn3"))->click();
        QVERIFY(!p.ctx->AutoPlaying);

        auto* words = qobject_cast<TWordFrame01*>(p.openPage(QStringLiteral("TWordFrame01")));
        QVERIFY(words);
        p.clock.advance(200);  // the load of its first mode
        words->browse()->sBitBtn1->click();
        QCOMPARE(p.sdlPlayer->getPlayerStatus(Player::Reading), 1);
        // The end of a silent sound comes from the engine's own clock, as from a device.
        QSignalSpy done(p.sdlPlayer.get(), &AudioPlayer::soundDone);
        QVERIFY(done.wait(10000));

        // Silence is the default here, not a fault: no message for the learner.
        for (const ScriptedDialogs::Shown& box : p.dialogs.shown)
            QFAIL(qPrintable(QStringLiteral("unexpected message: ") + box.text));
        QVERIFY(!QFile::exists(blocker + QStringLiteral("/out.raw")));
        p.stop();
    }
};

QTEST_MAIN(TestNoAudioDevice)
#include "tst_noaudiodevice.moc"
