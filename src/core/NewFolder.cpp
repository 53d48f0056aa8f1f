// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NewFolder.h"

#include <QFileInfo>

namespace velaro {

QString newFolderCandidate(const QString& parent) {
    const QString base = parent.endsWith(QLatin1Char('/')) ? parent : parent + QLatin1Char('/');
    for (int i = 1;; ++i) {
        const QString candidate = base + QStringLiteral("新建文件夹") + QString::number(i);
        // exists() follows links: a dangling one would otherwise look free and make mkdir fail.
        const QFileInfo entry(candidate);
        if (!entry.exists() && !entry.isSymLink()) return candidate;
    }
}

}  // namespace velaro
