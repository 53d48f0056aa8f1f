// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The name of a new folder made by a "新建文件夹" button: "新建文件夹" followed by the smallest
// number from 1 up that no entry of the parent folder holds yet.
#pragma once

#include <QString>

namespace velaro {

// parent + "/新建文件夹" + i for the smallest free i. A file, a folder or a link (also one whose
// target is gone) holds its name.
QString newFolderCandidate(const QString& parent);

}  // namespace velaro
