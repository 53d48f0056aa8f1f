// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows only: the errno value that stands for a Windows error code, so that the file calls of
// both systems report failures the same way (describeFileError words them).
#pragma once

namespace velaro {

int errnoFromWindowsError(unsigned long error);

}  // namespace velaro
