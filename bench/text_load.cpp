// How long the sentence page takes to load its sentences: the query on KeWen, the decipher of each
// sentence and translation, and the fill of TextTemp with the grid following it.
//   BM_LoadTextPart     the largest text part of the course
//   BM_LoadWholeLesson  the largest lesson, "全部内容"
// The texts are the course's own: the built data/VLROData.dat of this build when it exists,
// otherwise a text database made here from content/lessons/*/texts.tsv in the same layout.
#include "AppContext.h"
#include "Clock.h"
#include "ContentKeys.h"
#include "Dialogs.h"
#include "FakeAudio.h"
#include "FieldCipher.h"
#include "PageRegistry.h"
#include "Query.h"
#include "SqlConnection.h"
#include "Startup.h"
#include "TAboutForm.h"
#include "TFullScreenForm.h"
#include "TMainForm.h"
#include "TTextFrame01.h"
#include "TextPages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace velaro;

namespace {

// Writes KeWen and K_Lesson from the course sources, as the content build lays them out.
bool writeTextDatabase(const QString& sourceDir, const QString& path, const ContentKeys& keys) {
    auto db = SqlConnection::openFile(path, keys.password, SqlConnection::Mode::Create);
    db->exec(QStringLiteral(
        "CREATE TABLE DanCi (DanCi TEXT, YinBiao TEXT, CiXing TEXT, CiYi TEXT, Lesson TEXT, "
        "SoundCode TEXT);"
        "CREATE TABLE KeWen (JuZi TEXT, JuYi TEXT, Lesson TEXT, SoundCode TEXT);"
        "CREATE TABLE D_Lesson (Lesson TEXT); CREATE TABLE K_Lesson (Lesson TEXT);"
        "BEGIN;"));
    SqlStatement insert = db->prepare(
        QStringLiteral("INSERT INTO KeWen (JuZi, JuYi, Lesson, SoundCode) VALUES (?, ?, ?, ?)"));
    SqlStatement lessonRow =
        db->prepare(QStringLiteral("INSERT INTO K_Lesson (Lesson) VALUES (?)"));
    int rows = 0;
    for (int lesson = 1; lesson <= 20; ++lesson) {
        const QString name = QStringLiteral("Velaro第%1课").arg(lesson);
        lessonRow.reset();
        lessonRow.bind(1, name);
        lessonRow.step();
        QFile file(QStringLiteral("%1/lessons/%2/texts.tsv")
                       .arg(sourceDir)
                       .arg(lesson, 2, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        QTextStream in(&file);
        bool header = true;
        QHash<QString, int> rowInPart;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
            if (header) {
                header = false;
                continue;
            }
            const QStringList f = line.split(u'\t');
            if (f.size() < 3) continue;
            const QString part = f[0].trimmed();
            static const QRegularExpression digits(QStringLiteral("(\\d+)$"));
            const int partNo = part.isEmpty() ? 0 : digits.match(part).captured(1).toInt();
            const int n = ++rowInPart[part];
            insert.reset();
            insert.bind(1, QString::fromLatin1(
                               FieldCipher::encipher(f[1], keys.keyText, CodePage::Western1252)));
            insert.bind(2, QString::fromLatin1(
                               FieldCipher::encipher(f[2], keys.keyText, CodePage::Gbk936)));
            insert.bind(3, part.isEmpty() ? name : name + QLatin1Char(' ') + part);
            insert.bind(4, QStringLiteral("VLRO_K%1%2%3")
                               .arg(lesson, 2, 10, QLatin1Char('0'))
                               .arg(partNo, 2, 10, QLatin1Char('0'))
                               .arg(n, 3, 10, QLatin1Char('0')));
            insert.step();
            ++rows;
        }
    }
    db->exec(QStringLiteral("CREATE INDEX KeWen_Lesson ON KeWen (Lesson); COMMIT;"));
    return rows > 0;
}

// The page in a program of its own (fake player, manual clock), opened on the course's texts.
struct Program {
    QTemporaryDir dir;
    FakeAudioPlayer player;
    FakeAudioRecorder recorder;
    ManualClock clock;
    ScriptedDialogs dialogs;
    std::unique_ptr<AppContext> ctx;
    PageRegistry pages;
    SecondaryWindows windows;
    std::unique_ptr<TAboutForm> about;
    std::unique_ptr<TMainForm> main;
    std::unique_ptr<QWidget> fullScreen;
    TTextFrame01* page = nullptr;
    QString source;
    // The largest text part and the largest lesson, with their sentence counts.
    QString partLesson, partName, wholeLesson;
    int partRows = 0, wholeRows = 0;

    Program() {
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        QDir().mkpath(dir.filePath(QStringLiteral("Temp")));
        const QString built = QStringLiteral(VELARO_BINARY_DIR "/app/data/VLROData.dat");
        const QString target = dir.filePath(QStringLiteral("data/VLROData.dat"));
        ContentKeys keys = ContentKeys::builtIn();
        if (QFile::exists(built) && QFile::copy(built, target)) {
            const QString ini = QStringLiteral(VELARO_BINARY_DIR "/app/data/Content.ini");
            if (QFile::exists(ini)) {
                QFile::copy(ini, dir.filePath(QStringLiteral("data/Content.ini")));
                keys = ContentKeys::load(dir.filePath(QStringLiteral("data")));
            }
            source = built;
        } else {
            writeTextDatabase(QStringLiteral(VELARO_SOURCE_DIR "/content"), target, keys);
            source = QStringLiteral(VELARO_SOURCE_DIR "/content/lessons (texts.tsv)");
        }

        ctx = std::make_unique<AppContext>(ProgramFolder(dir.path()), player, recorder, clock,
                                           dialogs);
        windows = SecondaryWindows::defaults();
        registerTextPages(pages, windows);
        about = std::make_unique<TAboutForm>(*ctx);
        ctx->AboutForm = about.get();
        ctx->settings().writeInteger(QStringLiteral("System"), QStringLiteral("Hint_TS"), 3);
        main = std::make_unique<TMainForm>(*ctx, pages);
        ctx->MainForm = main.get();
        fullScreen.reset(windows.fullScreen(*ctx));
        ctx->FullScreenForm = fullScreen.get();
        main->show();
        main->openStudyPage(QStringLiteral("TTextFrame01"));
        clock.advance(1);
        page = qobject_cast<TTextFrame01*>(ctx->StudyPage.data());
        findLargest();
    }

    ~Program() {
        if (ctx->StudyPage) main->MyFreeAndNil(ctx->StudyPage);
        fullScreen.reset();
        main.reset();
        about.reset();
    }

    void findLargest() {
        Query q(ctx->catalog);
        q.setDatabaseName(QStringLiteral("PortugueseWordText"));
        q.addSql(QStringLiteral("select Lesson, count(*) as N from KeWen group by Lesson"));
        q.open();
        QHash<QString, int> perLesson;
        for (q.first(); !q.eof(); q.next()) {
            const QString lesson = q.fieldText(QStringLiteral("Lesson"));
            const int n = q.fieldText(QStringLiteral("N")).toInt();
            const QString name = lesson.section(u' ', 0, 0);
            const QString part = lesson.section(u' ', 1);
            perLesson[name] += n;
            // A bare lesson name is the whole lesson, not a part of it.
            if (!part.isEmpty() && n > partRows) {
                partRows = n;
                partLesson = name;
                partName = part;
            }
            if (q.recNo() == q.recordCount()) break;
        }
        for (auto it = perLesson.cbegin(); it != perLesson.cend(); ++it) {
            if (it.value() > wholeRows) {
                wholeRows = it.value();
                wholeLesson = it.key();
            }
        }
    }

    // Chooses lesson and item as the learner would, without loading.
    void choose(const QString& lesson, const QString& item) {
        page->Lesson = lesson;
        page->ListLearnNR(lesson);
        page->sComboBox1->setCurrentIndex(page->sComboBox1->findText(item));
    }
};

std::unique_ptr<Program> theProgram;

Program& program() {
    if (!theProgram) theProgram = std::make_unique<Program>();
    return *theProgram;
}

void runLoad(benchmark::State& state, const QString& lesson, const QString& item, int rows) {
    Program& p = program();
    p.choose(lesson, item);
    for (auto _ : state) {
        p.page->Timer1Timer();
        benchmark::DoNotOptimize(p.page->ABSQuery_Temp->recordCount());
    }
    if (p.page->ABSQuery_Temp->recordCount() != rows) state.SkipWithError("wrong row count");
    state.counters["sentences"] = rows;
    state.SetLabel((lesson + QLatin1Char(' ') + item).toStdString());
}

void BM_LoadTextPart(benchmark::State& state) {
    Program& p = program();
    runLoad(state, p.partLesson, p.partName, p.partRows);
}

void BM_LoadWholeLesson(benchmark::State& state) {
    Program& p = program();
    runLoad(state, p.wholeLesson, QStringLiteral("全部内容"), p.wholeRows);
}

BENCHMARK(BM_LoadTextPart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadWholeLesson)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::fprintf(stderr, "texts from %s\n", qPrintable(program().source));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theProgram.reset();  // while the application still exists
    return 0;
}
