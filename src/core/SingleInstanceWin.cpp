// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SingleInstance.h"

#include <windows.h>

namespace velaro {

QString SingleInstance::localServerName(const QString& name, const QString& runtimeDir) {
    // Pipe names take no folders: the runtime folder's key stands for it. The pipe is made for
    // the current user only (UserAccessOption).
    return runtimeDir.isEmpty() ? name : name + QLatin1Char('-') + folderKey(runtimeDir);
}

void SingleInstance::allowRunningCopyToComeForward() {
    ::AllowSetForegroundWindow(ASFW_ANY);
}

}  // namespace velaro
