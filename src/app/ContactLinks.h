// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The distribution's contact details (section Contact of Config.ini, with example defaults) and
// the web and mail links of the home page's contact area and the help group.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QUrl>

namespace velaro {

class AppContext;

class ContactLinks {
public:
    explicit ContactLinks(AppContext& ctx) : ctx_(ctx) {}

    QString webAddress() const;
    QString mailAddress() const;
    QString messengerAddress() const;
    QString mailGreeting() const;
    // The messenger address as shown (without its scheme).
    QString shownMessenger() const;

    // The link to open for contact entry 0 (web), 1 (mail) or 2 (messenger).
    QUrl contactUrl(int which) const;
    // The feedback mail link of the help group, for today's date.
    QUrl feedbackUrl(const QDate& today) const;

    // The feedback mail link, every part percent-encoded.
    static QByteArray feedbackMailLink(const QString& address, const QString& greeting,
                                       const QDate& today);
    // The mail link of the contact area.
    static QByteArray contactMailLink(const QString& address, const QString& greeting);

private:
    AppContext& ctx_;
};

}  // namespace velaro
