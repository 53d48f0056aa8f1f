// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A learner moves between the pages all afternoon: every page of this build opened and closed
// ten times must leave the program as it found it, with no more live objects, no more timers on
// the clock, no more connections on the objects that live for the whole run, and a heap that
// does not keep growing.
#include "AllPages.h"
#include "LiveObjects.h"
#include "Resident.h"
#include "TMainForm.h"
#include "TestProgram.h"

#include <QApplication>
#include <QPointer>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

#include <map>

using namespace velaro;

namespace {

// The objects that live for the whole run: the windows and everything in them while the home
// page shows, the audio engine and the application.
std::vector<QPointer<QObject>> longLivedObjects(test::TestProgram& program) {
    std::vector<QPointer<QObject>> objects{qApp, &program.player, &program.recorder};
    for (QWidget* window : QApplication::topLevelWidgets()) {
        objects.emplace_back(window);
        for (QObject* child : window->findChildren<QObject*>()) objects.emplace_back(child);
    }
    return objects;
}

// Connections on each long-lived object, by its class and name, for the message.
std::map<QString, int> connectionsOf(const std::vector<QPointer<QObject>>& objects) {
    std::map<QString, int> byObject;
    for (const QPointer<QObject>& object : objects) {
        if (!object) continue;
        const int n = test::connectionCount(object);
        if (n == 0) continue;
        const QString key =
            QStringLiteral("%1 \"%2\" %3")
                .arg(QLatin1String(object->metaObject()->className()), object->objectName())
                .arg(quintptr(object.data()), 0, 16);
        byObject[key] = n;
    }
    return byObject;
}

// The global thread pool starts a thread when work arrives and every thread it has is busy, and
// lets it go after half a minute idle: on a loaded machine a score computed in a later round can
// find the pool's threads still busy and add one, which is the pool's working set, not a page's
// growth. Start every thread the pool may use before counting, and keep them for the test.
void fillThreadPool() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const int n = pool->maxThreadCount();
    QSemaphore running, release, finished;
    for (int i = 0; i < n; ++i)
        pool->start([&] {
            running.release();
            release.acquire();
            finished.release();
        });
    running.acquire(n);
    release.release(n);
    finished.acquire(n);
}

}  // namespace

class TestPageRounds : public QObject {
    Q_OBJECT
private slots:
    void everyPageTenTimesKeepsNothing();
};

void TestPageRounds::everyPageTenTimesKeepsNothing() {
    fillThreadPool();
    test::TestProgram program;
    registerAllPages(program.pages, program.windows);
    program.copyData(test::fixtureDataDir());
    // With the program's own look: what the style and the style sheet keep for each widget is
    // part of what a page could leave behind.
    program.ctx->skin().attach(qApp);
    program.start();
    QStringList pages;
    for (const QString& page : PageRegistry::knownPageClasses())
        if (program.pages.has(page)) pages << page;
    QVERIFY(!pages.isEmpty());

    const auto round = [&] {
        for (const QString& page : pages) {
            QVERIFY2(program.openPage(page), qPrintable(page));
            program.clock.advance(500);  // the page's loads and first timers
            QCoreApplication::processEvents();
        }
        program.main().openHomePage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };

    // One round first: what the first visit of each page builds once for the run (the secondary
    // windows' contents, caches that fill once) is not growth.
    round();
    test::LiveObjects live;
    round();
    const qint64 objects = live.count();
    const int timers = program.clock.armedCount();
    const std::vector<QPointer<QObject>> lasting = longLivedObjects(program);
    const std::map<QString, int> connections = connectionsOf(lasting);
    const qint64 heap = soak::heapInUseBytes();

    for (int i = 0; i < 10; ++i) round();

    QVERIFY2(live.count() <= objects, qPrintable(QStringLiteral("%1 more live objects after ten "
                                                                "rounds of %2")
                                                     .arg(live.count() - objects)
                                                     .arg(pages.join(QLatin1Char(' ')))));
    QCOMPARE(program.clock.armedCount(), timers);
    // What is not an object: caches that each page fills and no later page reads. The allocator
    // keeps some slack, and a few caches of the run fill on their own time.
    const double heapGrowthMB = (double(soak::heapInUseBytes()) - double(heap)) / (1 << 20);
    QVERIFY2(heapGrowthMB < 1.0,
             qPrintable(QStringLiteral("the heap grew by %1 MB").arg(heapGrowthMB)));
    const std::map<QString, int> after = connectionsOf(lasting);
    QStringList grown;
    for (const auto& [object, n] : after) {
        const auto before = connections.find(object);
        const int was = before == connections.end() ? 0 : before->second;
        if (n > was) grown << QStringLiteral("%1: %2 -> %3").arg(object).arg(was).arg(n);
    }
    QVERIFY2(grown.isEmpty(), qPrintable(grown.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestPageRounds)
#include "tst_pagerounds.moc"
