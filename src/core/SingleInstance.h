// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One running copy of the program per writable folder (the learner's data folder of an installed
// copy, the program folder of a build), so that two processes never sweep the same Temp folder or
// write the same progress database. The first start holds a lock file in that folder and listens
// on a local socket in the per-user runtime folder; a later start finds the lock taken, asks the
// running copy to come to the front and ends. A lock left by a killed process is taken over.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace velaro {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // writableDir: the folder whose files this copy writes (ProgramFolder::writableDir()).
    // runtimeDir: where the socket goes; empty takes the per-user runtime folder.
    explicit SingleInstance(const QString& writableDir, const QString& runtimeDir = QString(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the running copy: it holds the lock and answers later starts.
    // A folder where no lock can be made at all (no permission) does not stop the program: then
    // there is nothing it could write either.
    bool claim();
    // Asks the running copy to come to the front; true once it has answered. Blocks for at most
    // timeoutMs (it runs before the event loop; a copy still starting is given that long to
    // begin listening).
    bool activateRunning(int timeoutMs) const;

    QString lockPath() const { return lockPath_; }
    QString serverName() const { return serverName_; }
    bool isListening() const;

    static constexpr const char* kLockFileName = "velaro.lock";

signals:
    // Another start of the program asked this one to come to the front.
    void activationRequested();

private:
    void answer();
    // A short hash of a folder's canonical path.
    static QString folderKey(const QString& dir);
    // The platform's name for the local server: a socket file in the runtime folder, or on
    // Windows a named pipe (the per-user folder's key in the name keeps users apart).
    static QString localServerName(const QString& name, const QString& runtimeDir);
    // Lets the running copy take the foreground when it answers (Windows gives the foreground
    // only to a process that the one in front allows).
    static void allowRunningCopyToComeForward();

    QString lockPath_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace velaro
