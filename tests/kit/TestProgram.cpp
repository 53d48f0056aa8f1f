#include "TestProgram.h"

#include "Fonts.h"
#include "StudyFrame.h"
#include "TAboutForm.h"
#include "TMainForm.h"

#include <QDir>
#include <QFile>

namespace velaro::test {

void SpyPlayer::playSound(int p) {
    FakeAudioPlayer::playSound(p);
    if (p != 2) return;
    QByteArray bytes = loadedBytes.value(2);
    if (!loadedPath.value(2).isEmpty()) {
        QFile file(loadedPath.value(2));
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    }
    plays.append({QString::fromUtf8(bytes.mid(4)), bytes, clock ? clock->tickCount() : 0,
                  volume.value(2, 100), tempo.value(2, 0.0f)});
}

QStringList SpyPlayer::playedCodes() const {
    QStringList codes;
    for (const Play& p : plays) codes << p.soundCode;
    return codes;
}

QString fixtureDataDir() {
    return QStringLiteral(VELARO_BINARY_DIR "/fixture-app/data");
}

QString courseDataDir() {
    return QStringLiteral(VELARO_BINARY_DIR "/app/data");
}

TestProgram::TestProgram(Engine engine) {
    registerFontSubstitutions();
    QDir root(folder_.path());
    root.mkpath(QStringLiteral("Temp"));
    root.mkpath(QStringLiteral("data"));
    player.clock = &clock;
    AudioPlayer* usedPlayer = &player;
    AudioRecorder* usedRecorder = &recorder;
    if (engine == Engine::Sdl) {
        sdlPlayer = std::make_unique<SdlAudioPlayer>();
        sdlRecorder = std::make_unique<SdlAudioRecorder>(*sdlPlayer);
        usedPlayer = sdlPlayer.get();
        usedRecorder = sdlRecorder.get();
    }
    ctx = std::make_unique<AppContext>(ProgramFolder(folder_.path()), *usedPlayer, *usedRecorder,
                                       clock, dialogs);
    ctx->openUrl = [this](const QUrl& url) {
        openedUrls << url;
        return true;
    };
}

TestProgram::~TestProgram() {
    stop();
    ctx.reset();
}

void TestProgram::copyData(const QString& dataDir) {
    const QString data = path(QStringLiteral("data"));
    for (const QString& name : QDir(dataDir).entryList(QDir::Files)) {
        const QString target = data + QLatin1Char('/') + name;
        QFile::remove(target);
        QFile::copy(dataDir + QLatin1Char('/') + name, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

void TestProgram::writeConfig(const QString& text) {
    QFile f(path(QStringLiteral("Config.ini")));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write Config.ini");
    f.write(text.toUtf8());
}

QString TestProgram::readConfig() const {
    QFile f(path(QStringLiteral("Config.ini")));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

void TestProgram::start(const StartOptions& options) {
    SecondaryWindows made = options.secondaryWindows ? windows : SecondaryWindows{};
    startup_ = std::make_unique<Startup>(*ctx, pages, std::move(made));
    startup_->createSplash();
    if (!options.keepHints) {
        ctx->settings().writeInteger(QStringLiteral("System"), QStringLiteral("Hint_TS"), 3);
        ctx->settings().writeInteger(QStringLiteral("System"), QStringLiteral("FirstPageTS"), 3);
    }
    if (options.beforeMain) options.beforeMain(ctx->settings());
    startup_->createMainWindows();
    if (options.show) startup_->mainForm()->show();
    if (options.clearAudioLog) player.clearLog();
}

void TestProgram::stop() {
    startup_.reset();
}

TMainForm& TestProgram::main() const {
    return *startup_->mainForm();
}

TAboutForm& TestProgram::about() const {
    return *startup_->aboutForm();
}

StudyFrame* TestProgram::openPage(const QString& pageClass) {
    main().openStudyPage(pageClass);
    clock.advance(1);  // the load runs in its 1 ms timer
    return page();
}

}  // namespace velaro::test
