// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The full-screen window over the word page's browse mode, through the real window and the main
// window's popup menu: what it shows on opening, ">" wrapping to the first word, and 自动播放 /
// 停止播放 driving the page's automatic speaking.
#include "BrowseMode.h"
#include "Query.h"
#include "TFullScreenForm.h"
#include "TMainForm.h"
#include "TWordFrame01.h"
#include "TextPages.h"
#include "WordShell.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velaro;

namespace {

QString code(int word) {
    return QStringLiteral("VLRO_D0100%1").arg(word, 2, 10, QLatin1Char('0'));
}

}  // namespace

class TstWordFullScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WordShell> w;
    TWordFrame01* page = nullptr;
    TFullScreenForm* fs = nullptr;

    // Lesson 1 (ten words) in browse mode on the given word, the window not yet shown.
    void open(int row = 1) {
        w = std::make_unique<WordShell>(std::function<void(SettingsFile&)>{},
                                        WordShell::sampleWords(), registerTextPages);
        page = w->openPage();
        QVERIFY(page);
        QCOMPARE(page->currentMode(), 1);
        fs = qobject_cast<TFullScreenForm*>(w->ctx->windows().FullScreenForm.data());
        QVERIFY(fs);
        page->ABSQuery_Temp->setRecNo(row);
        w->player.plays.clear();
    }

private slots:
    void cleanup() {
        page = nullptr;
        fs = nullptr;
        w.reset();
    }

    void openingShowsWordMeaningAndCounter() {
        open(4);
        QVERIFY(!fs->isVisible());
        page->browse()->sSpeedButton5->click();  // 全屏
        QVERIFY(fs->isVisible());
        QCOMPARE(fs->LessonLabel->text(), QStringLiteral("Velaro第1课"));
        QCOMPARE(fs->LL_DispLabel->text(), QStringLiteral("casa"));
        QCOMPARE(fs->LL_ChineseLabel->text(), QStringLiteral("[n.f.] 房子"));
        QCOMPARE(fs->LL_JLabel->text(), QStringLiteral("4/10"));
        QVERIFY(w->played().isEmpty());  // opening plays nothing

        // While it shows, the page's own moves reach it.
        page->browse()->sBitBtn5->click();
        QCOMPARE(fs->LL_DispLabel->text(), QStringLiteral("café"));
        QCOMPARE(fs->LL_ChineseLabel->text(), QStringLiteral("咖啡"));
        QCOMPARE(fs->LL_JLabel->text(), QStringLiteral("5/10"));
        QCOMPARE(w->played(), QStringList{code(5)});
    }

    void nextOnTheLastWordGoesToTheFirst_data() {
        QTest::addColumn<bool>("autoPlaying");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("idle, > button") << false << false;
        QTest::newRow("idle, Enter") << false << true;
        QTest::newRow("speaking, > button") << true << false;
    }

    void nextOnTheLastWordGoesToTheFirst() {
        QFETCH(bool, autoPlaying);
        QFETCH(bool, byKey);
        open(10);
        if (autoPlaying) page->browse()->sBitBtn1->click();
        page->browse()->sSpeedButton5->click();
        QCOMPARE(fs->LL_JLabel->text(), QStringLiteral("10/10"));
        w->player.plays.clear();

        if (byKey)
            QTest::keyClick(fs, Qt::Key_Return);
        else
            fs->sSpeedButton3->click();

        QCOMPARE(page->ABSQuery_Temp->recNo(), 1);
        QCOMPARE(w->played(), QStringList{code(1)});
        QCOMPARE(fs->LL_DispLabel->text(), QStringLiteral("olá"));
        QCOMPARE(fs->LL_ChineseLabel->text(), QStringLiteral("你好"));
        QCOMPARE(fs->LL_JLabel->text(), QStringLiteral("1/10"));
        QCOMPARE(page->browse()->LL_JSPanel->text(), QStringLiteral("1/10"));
        // Any automatic speaking has stopped: the end of that sound starts nothing more.
        QVERIFY(!w->ctx->AutoPlaying);
        w->finishSound();
        w->clock.advance(10000);
        QCOMPARE(w->played(), QStringList{code(1)});
    }

    void popupMenuDrivesThePage() {
        open();
        page->browse()->sSpeedButton5->click();
        TMainForm& main = w->main();
        QVERIFY(main.Menus->AutoPlayItem->isEnabled());
        QVERIFY(!main.Menus->StopPlayItem->isEnabled());

        main.Menus->AutoPlayItem->trigger();  // 自动播放
        QVERIFY(w->ctx->AutoPlaying);
        QVERIFY(page->browse()->sBitBtn2->isVisibleTo(page));  // the page's pause button stands
        QVERIFY(!main.Menus->AutoPlayItem->isEnabled());
        QVERIFY(main.Menus->StopPlayItem->isEnabled());
        QCOMPARE(w->played(), QStringList{code(1)});
        w->finishSound();
        w->clock.advance(1000);  // JGTime 1 s, the word spoken once
        QCOMPARE(w->played(), (QStringList{code(1), code(2)}));
        QCOMPARE(fs->LL_DispLabel->text(), QStringLiteral("obrigado"));
        QCOMPARE(fs->LL_JLabel->text(), QStringLiteral("2/10"));

        main.Menus->StopPlayItem->trigger();  // 停止播放
        QVERIFY(!w->ctx->AutoPlaying);
        QCOMPARE(page->browse()->sBitBtn1->text(), QStringLiteral("播放"));
        QVERIFY(page->browse()->sBitBtn1->isVisibleTo(page));
        QVERIFY(main.Menus->AutoPlayItem->isEnabled());
        QVERIFY(!main.Menus->StopPlayItem->isEnabled());
        QVERIFY(fs->isVisible());
        w->finishSound();
        w->clock.advance(10000);
        QCOMPARE(w->played().size(), 2);
        QCOMPARE(page->ABSQuery_Temp->recNo(), 2);
    }
};

QTEST_MAIN(TstWordFullScreen)
#include "tst_wordfullscreen.moc"
