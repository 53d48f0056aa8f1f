// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SynthPool.h"

#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace velaro {

namespace {

// Spreads synthesis jobs over worker processes and also holds the loop those workers run. The pool
// writes each job as a JSON line to a worker's standard input, and the worker answers with a line
// carrying the same id, the job's index in the list. Every answer makes room for another request,
// so faster workers take more jobs. For a sound, the worker forks a child that writes the MP3 file
// itself; only success or an error message travels back. Closing a worker's input is what ends it.
constexpr int kInFlightPerWorker = 3;

// Compact JSON escapes line breaks inside strings, so even a text of several lines stays one
// request line; the '\n' added at the end is the only real one.
QByteArray requestLine(int id, const SynthJob& job) {
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("op"),
             job.kind == SynthJob::Kind::Sound ? QStringLiteral("sound") : QStringLiteral("ipa"));
    o.insert(QStringLiteral("text"), job.text);
    o.insert(QStringLiteral("voice"), job.settings.voice);
    o.insert(QStringLiteral("rate"), job.settings.rate);
    o.insert(QStringLiteral("pitch"), job.settings.pitch);
    if (job.kind == SynthJob::Kind::Sound) o.insert(QStringLiteral("out"), job.outputFile);
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace

// A count of zero or less becomes one worker, since without any worker no job would be answered.
SynthPool::SynthPool(QString program, int workers)
    : m_program(std::move(program)), m_workers(std::max(1, workers)) {}

bool SynthPool::run(QList<SynthJob>& jobs, QString* error) {
    // The event loop is left only on an answer or a failure, so with no jobs it would never end.
    if (jobs.isEmpty()) return true;
    struct Worker {
        std::unique_ptr<QProcess> process;
        QByteArray pending;
        int inFlight = 0;
    };
    QEventLoop loop;
    QList<std::shared_ptr<Worker>> workers;
    // Index of the next job to hand out; jobs below it have been sent, though not necessarily
    // answered.
    int next = 0;
    int answered = 0;
    bool failed = false;

    // Only the first failure is kept, so the worker exits that follow from it cannot overwrite the
    // message.
    auto fail = [&](const QString& message) {
        if (failed) return;
        failed = true;
        *error = message;
        loop.quit();
    };
    // Tops a worker up to its limit, so that a request is already waiting in its input when it
    // finishes one. After a failure nothing more is sent.
    auto feed = [&](Worker& w) {
        while (!failed && w.inFlight < kInFlightPerWorker && next < jobs.size()) {
            w.process->write(requestLine(next, jobs[next]));
            ++next;
            ++w.inFlight;
        }
    };

    // Rounds up, so no worker starts without work: 7 jobs with 8 workers allowed give (7 + 2) / 3
    // = 3 workers, fed 3, 3 and 1 jobs.
    const int count =
        std::min<int>(m_workers, int((jobs.size() + kInFlightPerWorker - 1) / kInFlightPerWorker));
    for (int i = 0; i < count; ++i) {
        auto w = std::make_shared<Worker>();
        w->process = std::make_unique<QProcess>();
        w->process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Worker* raw = w.get();
        QObject::connect(raw->process.get(), &QProcess::readyReadStandardOutput, &loop, [&, raw] {
            // Output arrives in arbitrary pieces; an incomplete line stays in pending until the
            // rest comes.
            raw->pending += raw->process->readAllStandardOutput();
            qsizetype nl;
            while ((nl = raw->pending.indexOf('\n')) >= 0) {
                const QByteArray line = raw->pending.left(nl);
                raw->pending.remove(0, nl + 1);
                const QJsonObject o = QJsonDocument::fromJson(line).object();
                // A line that is not a JSON object, or has no id, gives -1 and is refused below,
                // as is a second answer to the same job, which would upset the count.
                const int id = o.value(QStringLiteral("id")).toInt(-1);
                if (id < 0 || id >= jobs.size() || jobs[id].done) {
                    fail(QStringLiteral("a synthesis worker gave an answer that makes no sense: %1")
                             .arg(QString::fromUtf8(line.left(200))));
                    return;
                }
                SynthJob& job = jobs[id];
                job.done = true;
                job.ok = o.value(QStringLiteral("ok")).toBool();
                job.ipa = o.value(QStringLiteral("ipa")).toString();
                job.error = o.value(QStringLiteral("error")).toString();
                --raw->inFlight;
                if (++answered == jobs.size()) {
                    loop.quit();
                    return;
                }
                feed(*raw);
            }
        });
        QObject::connect(raw->process.get(), &QProcess::finished, &loop,
                         [&, raw](int code, QProcess::ExitStatus status) {
                             if (answered == jobs.size()) return;
                             // A worker that exits with nothing in flight and no jobs left to hand
                             // out does no harm: the others still finish theirs.
                             if (raw->inFlight > 0 || next < jobs.size())
                                 fail(QStringLiteral("a synthesis worker stopped (%1 %2)")
                                          .arg(status == QProcess::CrashExit
                                                   ? QStringLiteral("crashed, signal/code")
                                                   : QStringLiteral("exit code"))
                                          .arg(code));
                         });
        // QProcess does not emit finished for a program that never started, so that case is caught
        // here; crashes are left to the handler above.
        QObject::connect(raw->process.get(), &QProcess::errorOccurred, &loop,
                         [&, raw](QProcess::ProcessError e) {
                             if (e == QProcess::FailedToStart)
                                 fail(QStringLiteral("cannot start the synthesis worker %1: %2")
                                          .arg(m_program, raw->process->errorString()));
                         });
        workers << w;
    }
    for (auto& w : workers) {
        w->process->start(m_program, {QStringLiteral("synth")});
        feed(*w);
    }
    // A start can fail before the loop runs, and quit() has no effect on a loop not yet entered,
    // so the flag is checked first.
    if (!failed) loop.exec();
    for (auto& w : workers) {
        // End of input ends the worker's read loop. One still busy after 5 seconds, as can happen
        // after a failure, is killed.
        w->process->closeWriteChannel();
        if (!w->process->waitForFinished(5000)) {
            w->process->kill();
            w->process->waitForFinished(1000);
        }
    }
    return !failed;
}

namespace {

// One course sound from text to MP3 file.
bool makeSound(EspeakSynth& synth, const QString& text, const SpeechSettings& settings,
               const QString& out, QString* error) {
    const auto raw = synth.synthesize(text, settings, error);
    if (!raw) return false;
    const auto shaped = shapeCourseSound(*raw, error);
    if (!shaped) return false;
    const QByteArray mp3 = encodeMp3Variable(*shaped, kCourseSoundVbrQuality);
    if (mp3.isEmpty()) {
        *error = QStringLiteral("the MP3 encoder failed");
        return false;
    }
    int failure = 0;
    if (!writeFileAtomically(out, mp3, &failure)) {
        *error = QStringLiteral("cannot write %1: %2")
                     .arg(out, QString::fromLocal8Bit(std::strerror(failure)));
        return false;
    }
    return true;
}

// espeak-ng carries state from one synthesis to the next (the phase of its pitch flutter, its
// noise source, a rate set for an earlier text), so in one long-lived worker the same text comes
// out a little differently depending on what the worker said before, and on which worker said
// it. Each sound is therefore made in a child of the worker, which starts from the state the
// worker had before any synthesis: the same source always gives the same sound, and the
// audibility check of the minimal pairs judges the same sounds on every build.
bool makeSoundInChild(EspeakSynth& synth, const QString& text, const SpeechSettings& settings,
                      const QString& out, QString* error) {
    // The pipe carries only the child's error text; success is told by the exit status.
    int fds[2];
    if (pipe(fds) != 0) {
        *error = QStringLiteral("cannot start the synthesis: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Empties the stdio buffers before the fork, so the child holds no copy of unwritten output
    // that it could write a second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        // Saved at once, because close() may change errno.
        const int failure = errno;
        close(fds[0]);
        close(fds[1]);
        *error = QStringLiteral("cannot start the synthesis: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(failure)));
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        QString why;
        const bool ok = makeSound(synth, text, settings, out, &why);
        if (!ok) {
            const QByteArray message = why.toUtf8();
            qsizetype written = 0;
            while (written < message.size()) {
                const ssize_t n =
                    write(fds[1], message.constData() + written, size_t(message.size() - written));
                if (n <= 0 && errno != EINTR) break;
                if (n > 0) written += n;
            }
        }
        // Leaves without running the exit handlers or flushing the stdio buffers inherited from
        // the worker.
        _exit(ok ? 0 : 1);
    }
    // read() reports the end only when every write end is closed, so keeping this one open would
    // block the loop below for good.
    close(fds[1]);
    QByteArray message;
    char buffer[512];
    for (;;) {
        // Read to the end before waiting: a child blocked on a full pipe would never exit.
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            message.append(buffer, n);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal fails this test too, usually with no message, and gets the
    // general text below.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    *error = message.isEmpty() ? QStringLiteral("the synthesis of '%1' ended abnormally").arg(text)
                               : QString::fromUtf8(message);
    return false;
}

}  // namespace

int runSynthWorker() {
    // The answers own standard output; anything a library prints goes to standard error.
    std::fflush(stdout);
    const int answerFd = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    FILE* answers = fdopen(answerFd, "w");
    if (!answers) return 2;
    EspeakSynth synth;
    // Started once here, before any synthesis: every sound's child begins from this state.
    QString startError;
    // A failed start does not end the worker: each sound request is then answered with this error,
    // and the pool gets its answers.
    const bool started = synth.initialize(&startError);
    std::string line;
    while (std::getline(std::cin, line)) {
        const QJsonObject req = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        QJsonObject reply;
        reply.insert(QStringLiteral("id"), req.value(QStringLiteral("id")).toInt(-1));
        const QString op = req.value(QStringLiteral("op")).toString();
        const QString text = req.value(QStringLiteral("text")).toString();
        SpeechSettings settings{req.value(QStringLiteral("voice")).toString(),
                                req.value(QStringLiteral("rate")).toInt(),
                                req.value(QStringLiteral("pitch")).toInt(kDefaultPitch)};
        QString error;
        bool ok = false;
        if (op == QLatin1String("ipa")) {
            if (auto ipa = synth.ipa(text, settings.voice, &error)) {
                reply.insert(QStringLiteral("ipa"), *ipa);
                ok = true;
            }
        } else if (op == QLatin1String("sound")) {
            const QString out = req.value(QStringLiteral("out")).toString();
            if (!started)
                error = startError;
            else
                ok = makeSoundInChild(synth, text, settings, out, &error);
        } else {
            // Still answered, since the pool counts one answer per request.
            error = QStringLiteral("unknown request");
        }
        reply.insert(QStringLiteral("ok"), ok);
        if (!ok) reply.insert(QStringLiteral("error"), error);
        const QByteArray bytes = QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), answers);
        // Without the flush the answer could stay in the buffer while the worker waits for its
        // next request and the pool waits for the answer.
        std::fflush(answers);
    }
    std::fclose(answers);
    return 0;
}

}  // namespace velaro
