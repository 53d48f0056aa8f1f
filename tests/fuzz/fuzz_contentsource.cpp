// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The content sources of velaro-content with one file replaced by anything at all: the reader
// either gives a course or names the problems, never both, never a crash.

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "SourceReader.h"

#include <QDirIterator>
#include <QFile>

using namespace velaro;

namespace {

struct Fixture {
    QString root;
    QStringList files;  // relative paths, sorted: the first input byte picks one
    QList<QByteArray> original;
};

const Fixture& fixture() {
    static const Fixture f = [] {
        Fixture out;
        out.root = fuzz::scratchDir() + QStringLiteral("/content");
        const QString from = QStringLiteral(VELARO_FIXTURES_DIR "/content");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) out.files << QDir(from).relativeFilePath(it.next());
        out.files.sort();
        for (const QString& rel : out.files) {
            QFile in(from + QLatin1Char('/') + rel);
            in.open(QIODevice::ReadOnly);
            out.original << in.readAll();
            QDir().mkpath(QFileInfo(out.root + QLatin1Char('/') + rel).absolutePath());
        }
        return out;
    }();
    return f;
}

void put(const QString& path, QByteArrayView bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Fixture& f = fixture();
    const int chosen = data[0] % f.files.size();
    for (int i = 0; i < f.files.size(); ++i) {
        put(f.root + QLatin1Char('/') + f.files[i],
            i == chosen
                ? QByteArrayView(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1))
                : QByteArrayView(f.original[i]));
    }
    QList<SourceError> errors;
    const std::optional<CourseSource> course = readCourseSource(f.root, &errors);
    FUZZ_CHECK(course.has_value() == errors.isEmpty());
    for (const SourceError& e : errors) FUZZ_CHECK(!e.toString().isEmpty());
    return 0;
}
