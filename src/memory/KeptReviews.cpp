// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeptReviews.h"

#include "DatabaseError.h"
#include "SafeFile.h"
#include "SqlConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace velaro {

// Reviews waiting for the log live in one ordered list of id and record pairs, which each add
// copies to the side file whole. At loading, entries whose ids kept_merged already lists are
// dropped. writeInto marks ids and inserts reviews in one go but leaves the list alone, so clear
// has to follow, and only once the caller's transaction has committed; until then the list and
// file are the only lasting copy.
std::vector<ReviewRecord> KeptReviews::reviews() const {
    std::vector<ReviewRecord> out;
    out.reserve(held_.size());
    for (const auto& [id, r] : held_) out.push_back(r);
    return out;
}

bool KeptReviews::add(const ReviewRecord& record) {
    held_.emplace_back(QUuid::createUuid().toString(QUuid::WithoutBraces), record);
    return save();
}

bool KeptReviews::save() const {
    QJsonArray list;
    for (const auto& [id, r] : held_)
        list.append(QJsonObject{{QStringLiteral("id"), id},
                                {QStringLiteral("word"), r.word},
                                {QStringLiteral("lesson"), r.lesson},
                                {QStringLiteral("reviewed_at"), double(r.reviewedAt)},
                                {QStringLiteral("grade"), int(r.grade)},
                                {QStringLiteral("source"), r.source}});
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return writeFileAtomically(path_, QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Entries are appended to whatever is already held, in file order. Text that is no JSON array
// parses to an empty list, so the method returns early and leaves that file where it is.
void KeptReviews::read(ReviewLog& log) {
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    f.close();  // Windows removes no open file, and the file may go below
    const QJsonArray list = QJsonDocument::fromJson(bytes).array();
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        ReviewRecord r;
        r.word = o.value(QStringLiteral("word")).toString();
        r.lesson = o.value(QStringLiteral("lesson")).toInt();
        r.reviewedAt = qint64(o.value(QStringLiteral("reviewed_at")).toDouble());
        const int grade = o.value(QStringLiteral("grade")).toInt();
        r.source = o.value(QStringLiteral("source")).toString();
        const QString id = o.value(QStringLiteral("id")).toString();
        // Absent or mistyped fields read as empty text or 0, so an entry without a grade gets 0
        // and is dropped here. The id must be present because it is the key looked up in
        // kept_merged.
        if (id.isEmpty() || r.word.isEmpty() || r.lesson < 0 || grade < 1 || grade > 4) continue;
        r.grade = Grade(grade);
        held_.emplace_back(id, r);
    }
    // Those merged before a stop that came before the side file was removed are in the log.
    if (held_.empty() || !log.open()) return;
    try {
        SqlStatement seen =
            log.connection()->prepare(QStringLiteral("SELECT 1 FROM kept_merged WHERE id = ?1"));
        std::vector<std::pair<QString, ReviewRecord>> left;
        for (auto& h : held_) {
            seen.reset();
            seen.bind(1, h.first);
            if (!seen.step()) left.push_back(std::move(h));
        }
        held_ = std::move(left);
    } catch (const DatabaseError&) {
    }
    if (held_.empty()) QFile::remove(path_);
}

void KeptReviews::writeInto(SqlConnection& conn,
                            const std::function<void(const ReviewRecord&)>& insert) const {
    if (held_.empty()) return;
    SqlStatement seen =
        conn.prepare(QStringLiteral("INSERT OR IGNORE INTO kept_merged(id) VALUES(?1)"));
    for (const auto& [id, r] : held_) {
        seen.reset();
        seen.bind(1, id);
        seen.step();
        // The count must be read before insert runs, since that callback's own statements would
        // change it. An ignored duplicate id leaves it at 0.
        if (conn.changes() == 0) continue;  // merged before
        insert(r);
    }
}

// A stop between the commit and this call leaves the file behind, and the ids in kept_merged then
// keep its reviews from being inserted again.
void KeptReviews::clear() {
    held_.clear();
    QFile::remove(path_);
}

}  // namespace velaro
