// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Mp3ExportJob.h"

#include <QThread>

namespace velaro {

// Runs each export in a QThread made by start(); the worker fills m_result, and threadEnded(),
// queued to this object's thread, reads it only after wait(), so the result needs no lock.
Mp3ExportJob::Mp3ExportJob(QObject* parent) : QObject(parent) {
    qRegisterMetaType<velaro::Mp3ExportResult>();
}

Mp3ExportJob::~Mp3ExportJob() {
    if (!m_thread) return;
    m_stop = true;
    m_thread->disconnect(this);
    m_thread->wait();
    delete m_thread;
}

bool Mp3ExportJob::start(const Mp3ExportRequest& request) {
    if (m_thread) return false;
    m_stop = false;
    m_result = Mp3ExportResult();
    m_thread = QThread::create([this, request] {
        m_result = runMp3Export(request, m_stop,
                                [this](int done, int total) { emit progress(done, total); });
    });
    m_thread->setObjectName(QStringLiteral("Mp3Export"));
    connect(m_thread, &QThread::finished, this, &Mp3ExportJob::threadEnded, Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void Mp3ExportJob::stop() {
    m_stop = true;
}

void Mp3ExportJob::threadEnded() {
    // Cleared before finished() is emitted, so that a slot on that signal can already call start()
    // again.
    QThread* thread = std::exchange(m_thread, nullptr);
    // QThread emits its signal shortly before it really ends, and deleting a running thread is
    // fatal.
    thread->wait();
    delete thread;
    emit finished(m_result);
}

}  // namespace velaro
