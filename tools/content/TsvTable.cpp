// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TsvTable.h"

#include <QFile>
#include <QStringDecoder>

namespace velaro {

QString SourceError::toString() const {
    if (place.line > 0)
        return QStringLiteral("%1:%2: %3").arg(place.file).arg(place.line).arg(message);
    if (!place.file.isEmpty()) return QStringLiteral("%1: %2").arg(place.file, message);
    return message;
}

// Opens path but names shownPath in the errors. Each failure adds one entry to *errors and returns
// nothing; an empty file is no failure and gives an empty text.
std::optional<QString> readUtf8File(const QString& path, const QString& shownPath,
                                    QList<SourceError>* errors) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors->append(
            {{shownPath, 0}, QStringLiteral("cannot read the file: %1").arg(file.errorString())});
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        // Name the first line holding the bad bytes.
        int line = 1;
        // Splitting the raw bytes is sound because in UTF-8 the byte of '\n' never occurs inside a
        // longer character. Each line gets a fresh decoder, so an error found belongs to that line
        // alone.
        for (const QByteArray& l : bytes.split('\n')) {
            QStringDecoder probe(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            (void)probe.decode(l);
            if (probe.hasError()) break;
            ++line;
        }
        errors->append({{shownPath, line}, QStringLiteral("the text is not valid UTF-8")});
        return std::nullopt;
    }
    // A mark left in place would stick to the first column name, which would then match no
    // declared column.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

// The first line that is neither blank nor a comment is the header; it settles which field feeds
// which declared column, and the later lines are read through that mapping. A bad header ends the
// read with nothing. A bad row is only reported and left out, and the table is still returned, so
// a caller must look at *errors as well as at the result.
std::optional<TsvTable> TsvTable::read(const QString& path, const QString& shownPath,
                                       const QList<TsvColumn>& columns,
                                       QList<SourceError>* errors) {
    const auto text = readUtf8File(path, shownPath, errors);
    if (!text) return std::nullopt;

    TsvTable table;
    table.m_shownPath = shownPath;
    const QStringList lines = text->split(QLatin1Char('\n'));
    bool haveHeader = false;
    int headerCount = 0;
    int headerLine = 0;
    QList<int> fieldOfColumn;  // per declared column: its field index or -1
    // The caller's list may already hold errors from other files, so the header is judged by
    // whether the list has grown since this point.
    const int errorsBefore = errors->size();

    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Lines ending in CR LF are split at the LF, which leaves the CR behind.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const int lineNo = i + 1;
        // Indented '#' lines count as comments too, and so does a row whose first value begins
        // with '#'. A line of nothing but tabs counts as blank.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#'))) continue;
        // The untrimmed line is split, so leading and trailing tabs still produce empty fields and
        // the values keep their positions.
        QStringList fields = line.split(QLatin1Char('\t'));
        for (QString& f : fields) f = f.trimmed();

        if (!haveHeader) {
            haveHeader = true;
            headerLine = lineNo;
            headerCount = fields.size();
            QHash<QString, int> seen;
            for (int f = 0; f < fields.size(); ++f) {
                const QString name = fields[f].toLower();
                auto it = std::find_if(columns.begin(), columns.end(), [&](const TsvColumn& c) {
                    return c.name.compare(name, Qt::CaseInsensitive) == 0;
                });
                if (it == columns.end()) {
                    QStringList known;
                    for (const TsvColumn& c : columns) known << c.name;
                    errors->append({{shownPath, lineNo},
                                    QStringLiteral("unknown column '%1' (the columns are: %2)")
                                        .arg(fields[f], known.join(QStringLiteral(", ")))});
                    continue;
                }
                if (seen.contains(it->name)) {
                    errors->append({{shownPath, lineNo},
                                    QStringLiteral("column '%1' appears twice").arg(it->name)});
                    continue;
                }
                // The key is the declared spelling, not the one in the file, so later lookups by
                // declared name work however the header is capitalised.
                seen.insert(it->name, f);
            }
            for (const TsvColumn& c : columns) {
                const int f = seen.value(c.name, -1);
                fieldOfColumn << f;
                if (f < 0 && c.headerRequired)
                    errors->append(
                        {{shownPath, lineNo},
                         QStringLiteral("missing column '%1' in the header line").arg(c.name)});
                // The index is the place within Row::fields, not within the line. Columns are
                // taken in declared order and absent ones skipped: with A, B, C declared and a
                // header "C, A", fieldOfColumn is 1, -1, 0 and m_index is A=0, C=1.
                if (f >= 0) table.m_index.insert(c.name, table.m_index.size());
            }
            // All header problems are gathered before giving up, so one run shows them together.
            if (errors->size() > errorsBefore) return std::nullopt;
            continue;
        }

        // Fewer fields than the header are accepted, more are not. A trailing tab counts: three
        // values followed by a tab make four fields.
        if (fields.size() > headerCount) {
            errors->append(
                {{shownPath, lineNo},
                 QStringLiteral("%1 fields, but the header names %2 columns (a stray tab?)")
                     .arg(fields.size())
                     .arg(headerCount)});
            continue;
        }
        Row row;
        row.line = lineNo;
        bool rowOk = true;
        for (int c = 0; c < columns.size(); ++c) {
            const int f = fieldOfColumn[c];
            // Skipping here must match the skipping when m_index was filled, or values would land
            // under the wrong column.
            if (f < 0) continue;
            const QString value = f < fields.size() ? fields[f] : QString();
            if (columns[c].valueRequired && value.isEmpty()) {
                errors->append({{shownPath, lineNo},
                                f < fields.size()
                                    ? QStringLiteral("column '%1' is empty").arg(columns[c].name)
                                    : QStringLiteral("missing column '%1' (the line has %2 fields)")
                                          .arg(columns[c].name)
                                          .arg(fields.size())});
                rowOk = false;
            }
            row.fields << value;
        }
        // A row that lacks a required value is dropped whole, after all its missing values have
        // been reported.
        if (rowOk) table.m_rows << row;
    }
    if (!haveHeader) {
        // An empty table is allowed: it simply has no rows.
        Q_UNUSED(headerLine);
        // Registers the required columns so that hasColumn() answers for them as it would after a
        // proper header.
        for (const TsvColumn& c : columns)
            if (c.headerRequired) table.m_index.insert(c.name, table.m_index.size());
    }
    return table;
}

// An unknown column name also gives an empty string, so a misspelt name in a caller looks the same
// as an empty value.
QString TsvTable::value(const Row& row, const QString& column) const {
    const int i = m_index.value(column, -1);
    return i >= 0 && i < row.fields.size() ? row.fields[i] : QString();
}

}  // namespace velaro
