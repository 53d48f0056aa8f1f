// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Costs of the database facade: opening a protected file (its key set and checked) against a
// lookup on a connection kept open, the field decipher, and filling a working table.
#include "ContentKeys.h"
#include "ContentQueries.h"
#include "DatabaseCatalog.h"
#include "FieldCipher.h"
#include "Query.h"
#include "SqlConnection.h"
#include "WorkingTables.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

using namespace velaro;

namespace {

// Measures four database costs with Google Benchmark on data generated here. The open and lookup
// benchmarks share one password-protected file of 2000 sounds, filled by this constructor in a
// temporary directory that is deleted along with the fixture. The decipher and table-filling
// benchmarks do not use that file and prepare their own input.
struct SoundFixture {
    QTemporaryDir dir;
    QString path;
    SoundFixture() {
        path = dir.filePath(QStringLiteral("data/VLROData01.dat"));
        auto db = SqlConnection::openFile(path, ContentKeys::builtIn().password,
                                          SqlConnection::Mode::Create);
        db->exec(
            QStringLiteral("CREATE TABLE Word01 (SoundCode TEXT, Sound BLOB);"
                           "CREATE INDEX Word01Code ON Word01 (SoundCode)"));
        // One transaction covers the whole fill; otherwise each of the 2000 inserts would be
        // committed by itself, slowing the set-up.
        db->beginTransaction();
        SqlStatement insert = db->prepare(QStringLiteral("INSERT INTO Word01 VALUES (?, ?)"));
        const QByteArray sound(20000, 'x');  // about a second of a word at 128 kbit/s
        for (int i = 0; i < 2000; ++i) {
            // Pads the number to five digits, so 7 becomes VLRO_D0100007 and 1999 becomes
            // VLRO_D0101999; BM_SoundLookupWarm builds its codes the same way.
            insert.bind(1, QStringLiteral("VLRO_D01%1").arg(i, 5, 10, QLatin1Char('0')));
            insert.bind(2, sound);
            insert.step();
            insert.reset();
        }
        db->commit();
    }
};

SoundFixture& soundFixture() {
    // Built at the first call, so a run filtered to other benchmarks skips the cost; callers fetch
    // it before their timed loop.
    static SoundFixture fixture;
    return fixture;
}

void BM_OpenProtectedFile(benchmark::State& state) {
    const QString path = soundFixture().path;
    const QByteArray password = ContentKeys::builtIn().password;
    for (auto _ : state) {
        // The handle goes out of scope at the end of the pass, so its time includes the closing.
        auto db = SqlConnection::openFile(path, password, SqlConnection::Mode::ReadOnly);
        benchmark::DoNotOptimize(db.get());
    }
}
BENCHMARK(BM_OpenProtectedFile)->Unit(benchmark::kMillisecond);

void BM_SoundLookupWarm(benchmark::State& state) {
    SoundFixture& fixture = soundFixture();
    DatabaseCatalog catalog(fixture.dir.path(), fixture.dir.path());
    catalog.bindContent(ContentKeys::builtIn());
    lookupSound(catalog, QStringLiteral("VLRO_D0100000"));  // opens the file once
    int i = 0;
    for (auto _ : state) {
        // Walks the fixture's codes in order and wraps: after 01999 comes 00000 again. The modulus
        // must not exceed the rows inserted, or lookups would miss.
        const QByteArray sound = lookupSound(
            catalog, QStringLiteral("VLRO_D01%1").arg(i++ % 2000, 5, 10, QLatin1Char('0')));
        benchmark::DoNotOptimize(sound.constData());
    }
}
BENCHMARK(BM_SoundLookupWarm)->Unit(benchmark::kMicrosecond);

void BM_DecipherField(benchmark::State& state) {
    const QByteArray keyText = ContentKeys::builtIn().keyText;
    const QByteArray stored = FieldCipher::encipher(
        QStringLiteral("Eu moro em Lisboa há três anos e gosto muito da cidade."), keyText,
        CodePage::Western1252);
    for (auto _ : state) {
        const QString text = FieldCipher::decipher(stored, keyText, CodePage::Western1252);
        benchmark::DoNotOptimize(text.constData());
    }
}
BENCHMARK(BM_DecipherField)->Unit(benchmark::kMicrosecond);

void BM_FillWordTemp(benchmark::State& state) {
    QTemporaryDir dir;
    DatabaseCatalog catalog(dir.path(), dir.path());
    Query query(catalog);
    query.setDatabaseName(DatabaseCatalog::memoryAlias());
    for (auto _ : state) {
        query.sql() = wordTempScript();
        query.execScript();
        query.disableControls();
        // One pass is a whole fill, so with the registered argument the reported time is for the
        // script plus 200 rows, not per row.
        for (int i = 0; i < state.range(0); ++i) {
            query.append();
            query.setField(QStringLiteral("DanCi"), QStringLiteral("palavra"));
            query.setField(QStringLiteral("CiYi"), QStringLiteral("词语"));
            query.setField(QStringLiteral("SoundCode"), QStringLiteral("VLRO_D0101001"));
            query.post();
        }
        query.first();
        query.enableControls();
    }
}
BENCHMARK(BM_FillWordTemp)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
