// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

namespace velaro {

namespace {
const QByteArray kRequest = "activate\n";
const QByteArray kReply = "ok\n";

}  // namespace

QString SingleInstance::folderKey(const QString& dir) {
    QFileInfo info(dir);
    const QString canonical = info.canonicalFilePath();
    const QString path = canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    return QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

SingleInstance::SingleInstance(const QString& writableDir, const QString& runtimeDir,
                               QObject* parent)
    : QObject(parent) {
    lockPath_ = QDir(writableDir).filePath(QLatin1String(kLockFileName));
    QString runtime = runtimeDir;
    if (runtime.isEmpty())
        runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The socket is named after the folder it guards; the runtime folder belongs to the user
    // alone, so nobody else can stand in for the running copy.
    serverName_ = localServerName(QStringLiteral("velaro-") + folderKey(writableDir), runtime);
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

bool SingleInstance::claim() {
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // Held for the whole run: never stale by age, only when the process that wrote it is gone.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0) && lock_->error() == QLockFile::LockFailedError) {
        // A lock in this process's own name was left by an earlier process that had the same
        // number (numbers come round again after a restart, and at once under Wine): this
        // process does not hold it, so nobody does.
        qint64 pid = 0;
        QString host, app;
        if (lock_->getLockInfo(&pid, &host, &app) && pid == QCoreApplication::applicationPid() &&
            host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0 &&
            lock_->removeStaleLockFile())
            lock_->tryLock(0);
    }
    if (!lock_->isLocked()) {
        if (lock_->error() == QLockFile::LockFailedError) return false;
        lock_.reset();
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a killed copy would refuse the name; the lock says it is ours now.
    QLocalServer::removeServer(serverName_);
    if (server_->listen(serverName_)) {
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
    } else {
        delete server_;
        server_ = nullptr;
    }
    return true;
}

bool SingleInstance::isListening() const {
    return server_ && server_->isListening();
}

void SingleInstance::answer() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) return;
            const QByteArray line = socket->readLine(64);
            if (line != kRequest) {
                socket->abort();
                return;
            }
            emit activationRequested();
            socket->write(kReply);
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::activateRunning(int timeoutMs) const {
    allowRunningCopyToComeForward();
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime())))) {
            socket.write(kRequest);
            if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
                continue;
            while (!socket.canReadLine() &&
                   socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            }
            return socket.canReadLine() && socket.readLine(64) == kReply;
        }
        // The running copy may hold the lock but not listen yet.
        QThread::msleep(50);
    }
    return false;
}

}  // namespace velaro
