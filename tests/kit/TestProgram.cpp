// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestProgram.h"

#include "ContentKeys.h"
#include "ContentSchema.h"
#include "DatabaseCatalog.h"
#include "FieldCipher.h"
#include "Fonts.h"
#include "ReviewLog.h"
#include "SoundCodes.h"
#include "SqlConnection.h"
#include "StudyFrame.h"
#include "TAboutForm.h"
#include "TMainForm.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace velaro::test {

// Sets up a whole program in a temporary folder for tests, with a manual clock, scripted dialogs
// and either fake or SDL audio, and supplies the course data it runs on. A test writes or copies
// data and configuration into the folder, calls start to build the windows, opens pages, and then
// reads the spied plays, the opened links or the logged drills. The context is built on the audio,
// clock and dialog objects, and the startup object on the context, so they are taken down in the
// reverse order. The spy notes each reading sound at the moment it starts, with the volume and
// tempo then in force.
void SpyPlayer::playSound(Player p) {
    FakeAudioPlayer::playSound(p);
    if (p != Player::Reading) return;
    QByteArray bytes = loadedBytes.value(2);
    if (!loadedPath.value(2).isEmpty()) {
        QFile file(loadedPath.value(2));
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    }
    plays.append({QString::fromUtf8(bytes.mid(4)), bytes, clock ? clock->tickCount() : 0,
                  volume.value(2, 100), tempo.value(2, 0.0f)});
}

// Gives the codes in the order the sounds were started, repeats included.
QStringList SpyPlayer::playedCodes() const {
    QStringList codes;
    for (const Play& p : plays) codes << p.soundCode;
    return codes;
}

QString fixtureDataDir() {
    return QStringLiteral(VELARO_BINARY_DIR "/fixture-app/data");
}

void writeCourse(const QString& dataDir, const Course& course) {
    const ContentKeys keys = ContentKeys::builtIn();
    QDir().mkpath(dataDir);
    const auto enciphered = [&keys](const QString& text, CodePage codePage) {
        // The ciphered bytes are stored as Latin-1 text, which maps each byte to one character, so
        // no byte is lost on the way into the column.
        return QString::fromLatin1(FieldCipher::encipher(text, keys.keyText, codePage));
    };
    // An empty text is stored as NULL, not as an empty string.
    const auto orNull = [](const QString& text) {
        return text.isEmpty() ? QVariant() : QVariant(text);
    };
    {
        auto db = SqlConnection::openFile(dataDir + QStringLiteral("/VLROData.dat"), keys.password,
                                          SqlConnection::Mode::Create);
        db->exec(schema::wordTextTables());
        // One transaction covers all the inserts, so the rows reach the file together at the
        // commit.
        db->beginTransaction();
        SqlStatement word =
            db->prepare(QStringLiteral("INSERT INTO DanCi (DanCi, YinBiao, CiXing, CiYi, Lesson, "
                                       "SoundCode) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const Course::Word& w : course.words) {
            // The statement is prepared once and used for every word, so it must be reset before
            // new values are bound. Parameters count from 1.
            word.reset();
            word.bind(1, enciphered(w.danCi, CodePage::Western1252));
            word.bind(2, orNull(w.yinBiao));
            word.bind(3, orNull(w.ciXing));
            word.bind(4, enciphered(w.ciYi, CodePage::Gbk936));
            word.bind(5, w.lesson);
            word.bind(6, w.soundCode);
            word.step();
        }
        SqlStatement sentence = db->prepare(QStringLiteral(
            "INSERT INTO KeWen (JuZi, JuYi, Lesson, SoundCode) VALUES (?, ?, ?, ?)"));
        for (const Course::Sentence& t : course.sentences) {
            sentence.reset();
            // The undecipherable sentence skips the cipher and goes in as plain text, while its
            // translation is enciphered as usual.
            sentence.bind(1, t.undecipherable ? QStringLiteral("zz")
                                              : enciphered(t.juZi, CodePage::Western1252));
            sentence.bind(2, enciphered(t.juYi, CodePage::Gbk936));
            sentence.bind(3, t.lesson);
            sentence.bind(4, t.soundCode);
            sentence.step();
        }
        for (const auto& [table, lessons] :
             {std::pair{QStringLiteral("D_Lesson"), &course.wordLessons},
              std::pair{QStringLiteral("K_Lesson"), &course.textLessons}}) {
            // A table name cannot be a bound parameter, so it is put into the statement text; the
            // lesson itself is bound.
            SqlStatement lesson =
                db->prepare(QStringLiteral("INSERT INTO %1 (Lesson) VALUES (?)").arg(table));
            for (const QString& l : *lessons) {
                lesson.reset();
                lesson.bind(1, l);
                lesson.step();
            }
        }
        db->commit();
    }
    // The sounds, file by file and table by table.
    QMap<QString, QMap<QString, QList<const Course::Sound*>>> byFile;
    for (const Course::Sound& sound : course.sounds) {
        QString file = sound.file, table = sound.table;
        // If either the file or the table is missing, both are worked out from the sound code. A
        // code that does not lead to a table is left out without a message.
        if (file.isEmpty() || table.isEmpty()) {
            SoundSource source;
            if (soundSourceFor(sound.soundCode, &source) != SoundCodeStatus::Table) continue;
            for (const AliasBinding& a : contentAliases())
                if (a.alias.compare(source.alias, Qt::CaseInsensitive) == 0)
                    file = QString(a.relativePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
            // Only the file name is kept, since the file is created directly in dataDir: a path
            // such as data\x.dat becomes data/x.dat and then x.dat.
            file = file.section(QLatin1Char('/'), -1);
            table = source.table;
        }
        byFile[file][table] << &sound;
    }
    for (auto f = byFile.cbegin(); f != byFile.cend(); ++f) {
        auto db = SqlConnection::openFile(dataDir + QLatin1Char('/') + f.key(), keys.password,
                                          SqlConnection::Mode::Create);
        db->beginTransaction();
        for (auto t = f->cbegin(); t != f->cend(); ++t) {
            db->exec(schema::soundTable(t.key()));
            SqlStatement insert = db->prepare(
                QStringLiteral("INSERT INTO %1 (SoundCode, Sound) VALUES (?, ?)").arg(t.key()));
            for (const Course::Sound* sound : *t) {
                insert.reset();
                insert.bind(1, sound->soundCode);
                insert.bind(2, sound->bytes);
                insert.step();
            }
        }
        db->commit();
    }
}

QStringList loggedDrills(AppContext& ctx) {
    QStringList drills;
    auto db = SqlConnection::openFile(ctx.folder().writablePath(ReviewLog::relativePath()),
                                      QByteArray(), SqlConnection::Mode::ReadOnly);
    // Sorting by rowid gives a fixed order even when several reviews have the same time.
    SqlStatement st = db->prepare(QStringLiteral("SELECT source FROM revlog ORDER BY rowid"));
    while (st.step()) drills << st.column(0).toString();
    return drills;
}

QString courseDataDir() {
    return QStringLiteral(VELARO_BINARY_DIR "/app/data");
}

TestProgram::TestProgram(Engine engine) {
    registerFontSubstitutions();
    QDir root(folder_.path());
    root.mkpath(QStringLiteral("Temp"));
    root.mkpath(QStringLiteral("data"));
    // The spy stamps its plays with this clock; without it every play would be at time 0.
    player.clock = &clock;
    AudioPlayer* usedPlayer = &player;
    AudioRecorder* usedRecorder = &recorder;
    if (engine == Engine::Sdl) {
        sdlPlayer = std::make_unique<SdlAudioPlayer>();
        // The SDL recorder is built on the SDL player, so the player must come first. With this
        // engine the fake player is bypassed, and its log and plays stay empty.
        sdlRecorder = std::make_unique<SdlAudioRecorder>(*sdlPlayer);
        usedPlayer = sdlPlayer.get();
        usedRecorder = sdlRecorder.get();
    }
    ctx = std::make_unique<AppContext>(ProgramFolder(folder_.path()), *usedPlayer, *usedRecorder,
                                       clock, dialogs);
    // Links are collected and reported as opened, so no browser starts. The function keeps a
    // pointer to this object, which must therefore stay at its address.
    ctx->openUrl = [this](const QUrl& url) {
        openedUrls << url;
        return true;
    };
}

TestProgram::~TestProgram() {
    // The startup object was given the context by reference, so it goes first; the context goes
    // next, while the audio, clock and dialogs it refers to still exist.
    stop();
    ctx.reset();
}

void TestProgram::copyData(const QString& dataDir) {
    const QString data = path(QStringLiteral("data"));
    for (const QString& name : QDir(dataDir).entryList(QDir::Files)) {
        const QString target = data + QLatin1Char('/') + name;
        // QFile::copy does not overwrite, so an earlier copy has to go first. Subfolders are not
        // copied.
        QFile::remove(target);
        QFile::copy(dataDir + QLatin1Char('/') + name, target);
        // A copy takes over the permissions of its source, so a read-only original would otherwise
        // give the program a file it cannot write.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

void TestProgram::writeConfig(const QString& text) {
    QFile f(path(QStringLiteral("Config.ini")));
    // Opening for writing empties the file, so the text replaces the whole configuration. A
    // failure ends the test program at once, before it can run on with other settings.
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write Config.ini");
    f.write(text.toUtf8());
}

QString TestProgram::readConfig() const {
    QFile f(path(QStringLiteral("Config.ini")));
    // A missing file and an empty one both read as an empty text.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

void TestProgram::start(const StartOptions& options) {
    // The windows are copied before being moved on, so the member keeps its set for another start.
    SecondaryWindows made = options.secondaryWindows ? windows : SecondaryWindows{};
    // When starting again, call stop first: the new object is built before the assignment destroys
    // the old one.
    startup_ = std::make_unique<Startup>(*ctx, pages, std::move(made));
    startup_->createSplash();
    if (!options.keepHints) {
        ctx->settings().writeInteger(QStringLiteral("System"), QStringLiteral("Hint_TS"), 3);
        ctx->settings().writeInteger(QStringLiteral("System"), QStringLiteral("FirstPageTS"), 3);
    }
    // This runs after the hint values are written and before the main windows exist, so a test can
    // override those values and the windows are created with its settings.
    if (options.beforeMain) options.beforeMain(ctx->settings());
    startup_->createMainWindows();
    if (options.show) startup_->mainForm()->show();
    // Clearing last drops the calls made during startup. It empties only the fake player's log;
    // the list of plays stays.
    if (options.clearAudioLog) player.clearLog();
}

void TestProgram::stop() {
    // The context and the folder remain, so start can follow with the same settings and data. A
    // second call does nothing.
    startup_.reset();
}

TMainForm& TestProgram::main() const {
    // Valid only between start and stop; the reference dies with the startup object.
    return *startup_->mainForm();
}

TAboutForm& TestProgram::about() const {
    return *startup_->aboutForm();
}

StudyFrame* TestProgram::openPage(const QString& pageClass) {
    main().openStudyPage(pageClass);
    // The manual clock does not move by itself, so without this step the page would be returned
    // before its load had run. Later times are 1 ms further on.
    clock.advance(1);  // the load runs in its 1 ms timer
    return page();
}

}  // namespace velaro::test
