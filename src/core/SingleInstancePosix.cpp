// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SingleInstance.h"

#include <QDir>

namespace velaro {

QString SingleInstance::localServerName(const QString& name, const QString& runtimeDir) {
    // The runtime folder belongs to the user alone, so nobody else can stand in for the copy.
    return runtimeDir.isEmpty() ? name : QDir(runtimeDir).filePath(name);
}

void SingleInstance::allowRunningCopyToComeForward() {}

}  // namespace velaro
