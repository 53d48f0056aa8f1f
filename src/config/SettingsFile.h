// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file Config.ini: sections and keys matched without regard to case, every read
// with its default, every write straight to disk. Nothing is cached.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace velaro {

class SettingsFile {
public:
    explicit SettingsFile(const QString& path);

    QString path() const { return path_; }

    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    bool hasKey(const QString& section, const QString& key) const;

    // Each write replaces the file atomically (temporary file beside it, then rename), so a
    // crash or a full disk never leaves a half-written file; every other line is kept byte for
    // byte. A file that exists but cannot be read is never written over. Returns false when the
    // value could not be kept; the old file is then unchanged.
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool writeString(const QString& section, const QString& key, const QString& value);

    // Called once per failed write, with a readable message (for example to warn the learner
    // that settings cannot be saved).
    void setWriteFailureHandler(std::function<void(const QString&)> handler) {
        onWriteFailure_ = std::move(handler);
    }

    // Hook for tests: runs after the new content is written to the temporary file and before
    // it replaces the old one; returning false aborts the write as a crash would.
    void setBeforeCommitHook(std::function<bool()> hook) { beforeCommit_ = std::move(hook); }

private:
    enum class FileState { Missing, Present, Unreadable };
    FileState readRawLines(QList<QByteArray>* lines) const;
    static QString lineText(const QByteArray& raw, bool first);
    bool lookup(const QString& section, const QString& key, QString* value) const;

    QString path_;
    std::function<void(const QString&)> onWriteFailure_;
    std::function<bool()> beforeCommit_;
};

// Writes the default values of every section that the settings window's reset restores, in
// the fixed order the program has always used. Keys it does not name are left as they are.
void resetSettingsToDefaults(SettingsFile& settings);

// The default folder for exported MP3 files: VelaroMP3 in the user's home folder.
QString defaultOutPath();

// Default lesson and unit name used wherever a lesson setting is missing.
inline const QString kDefaultLesson = QStringLiteral("Velaro第1课");
inline const QString kDefaultUnitName = QStringLiteral("Velaro 第1单元");

}  // namespace velaro
