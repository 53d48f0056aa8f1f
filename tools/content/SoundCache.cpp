// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SoundCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "SafeFile.h"

namespace velaro {

SoundCache::SoundCache(QString dir) : m_dir(QDir(dir).absolutePath()) {}

bool SoundCache::prepare(QString* error) {
    if (QDir().mkpath(m_dir)) return true;
    *error = QStringLiteral("cannot create the synthesis cache folder %1").arg(m_dir);
    return false;
}

static QString hashOf(const QStringList& parts) {
    return QString::fromLatin1(
        QCryptographicHash::hash(parts.join(QChar(0x1F)).toUtf8(), QCryptographicHash::Sha1)
            .toHex());
}

QString SoundCache::soundKey(const QString& text, const SpeechSettings& settings) const {
    QStringList parts{QString::fromLatin1(kSynthesisVersion),
                      espeakVersion(),
                      QStringLiteral("sound"),
                      settings.voice,
                      QString::number(settings.rate),
                      QString::number(kCourseSoundRate),
                      QStringLiteral("vbr %1").arg(kCourseSoundVbrQuality),
                      text};
    // Sounds at the default pitch keep the keys they had before voices had a pitch, so that a
    // cache made then still serves them.
    if (settings.pitch != kDefaultPitch)
        parts << QStringLiteral("pitch") << QString::number(settings.pitch);
    return hashOf(parts);
}

QString SoundCache::ipaKey(const QString& text, const QString& voice) const {
    return hashOf({espeakVersion(), QStringLiteral("espeak ipa"), voice, text});
}

QString SoundCache::soundFile(const QString& key) const {
    return m_dir + QLatin1Char('/') + key + QStringLiteral(".mp3");
}

bool SoundCache::hasSound(const QString& key) const {
    const QFileInfo info(soundFile(key));
    return info.isFile() && info.size() > 0;
}

std::optional<QString> SoundCache::ipa(const QString& key) const {
    QFile file(m_dir + QLatin1Char('/') + key + QStringLiteral(".ipa"));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

void SoundCache::storeIpa(const QString& key, const QString& ipa) {
    // A cache entry that cannot be written is simply made again next time; a partly written one
    // must never be left behind.
    writeFileAtomically(m_dir + QLatin1Char('/') + key + QStringLiteral(".ipa"), ipa.toUtf8());
}

}  // namespace velaro
