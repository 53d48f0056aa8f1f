// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one error type of the database facade: a failed open, a failed statement or a misuse of a
// cursor. The message is readable Simplified Chinese and names the file or alias concerned.
#pragma once

#include <QString>
#include <stdexcept>

namespace velaro {

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace velaro
