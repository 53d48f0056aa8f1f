// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContactLinks.h"

#include "AppContext.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "Utf8.h"

namespace velaro {

namespace {

// Turns the contact settings into the links and label text that the program opens or shows. The
// four getters read the settings anew on each call, and contactUrl() and feedbackUrl() hand the
// results to two static builders that depend on their arguments alone. Those builders return bytes
// that are already percent-encoded, which is why their callers use QUrl::fromEncoded() instead of
// the QUrl constructor.
QByteArray enc(const QString& s) {
    return QUrl::toPercentEncoding(s);
}

// An address is encoded part by part; the '@' between them stays a delimiter.
QByteArray encodeAddress(const QString& address) {
    // The last '@' is the delimiter, so an earlier one is encoded: x@y@z gives x%40y@z.
    const int at = address.lastIndexOf(QLatin1Char('@'));
    if (at < 0) return enc(address);
    return enc(address.left(at)) + '@' + enc(address.mid(at + 1));
}

}  // namespace

QString ContactLinks::webAddress() const {
    return config::Contact.WebSite.read(ctx_.settings());
}

QString ContactLinks::mailAddress() const {
    return config::Contact.Email.read(ctx_.settings());
}

QString ContactLinks::messengerAddress() const {
    return config::Contact.Messenger.read(ctx_.settings());
}

QString ContactLinks::mailGreeting() const {
    return config::Contact.Greeting.read(ctx_.settings());
}

QString ContactLinks::shownMessenger() const {
    const QString messenger = messengerAddress();
    const int colon = messenger.indexOf(QLatin1Char(':'));
    // A colon at position 0 does not end a scheme, so such text is shown whole.
    return colon > 0 ? messenger.mid(colon + 1) : messenger;
}

QUrl ContactLinks::contactUrl(int which) const {
    if (which == 0) return QUrl(webAddress());
    if (which == 1) return QUrl::fromEncoded(contactMailLink(mailAddress(), mailGreeting()));
    // Any number other than 0 and 1 ends up here. Without a scheme QUrl would take the text for a
    // relative reference, hence the default prefix.
    QString messenger = messengerAddress();
    if (!messenger.contains(QLatin1Char(':'))) messenger.prepend(QStringLiteral("xmpp:"));
    return QUrl(messenger);
}

QUrl ContactLinks::feedbackUrl(const QDate& today) const {
    return QUrl::fromEncoded(feedbackMailLink(mailAddress(), mailGreeting(), today));
}

QByteArray ContactLinks::feedbackMailLink(const QString& address, const QString& greeting,
                                          const QDate& today) {
    // Already encoded, so it is appended without enc(), which would turn each '%' into %25.
    const QByteArray crlf = "%0D%0A";
    const QString date = QStringLiteral("%1年%2月%3日")
                             .arg(today.year(), 4, 10, QLatin1Char('0'))
                             .arg(today.month(), 2, 10, QLatin1Char('0'))
                             .arg(today.day(), 2, 10, QLatin1Char('0'));
    QByteArray link = "mailto:" + encodeAddress(address);
    link += "?subject=" + enc(S("《Ortavo—Velaro「修订版」》用户反馈信息"));
    link += "&body=" + enc(greeting) + crlf + crlf;
    link += enc(S("     日    期：") + date) + crlf;
    link += enc(S("     软件名称：") + kProductBuildName) + crlf;
    link += enc(S("     反馈问题：")) + crlf;
    return link;
}

QByteArray ContactLinks::contactMailLink(const QString& address, const QString& greeting) {
    QByteArray link = "mailto:" + encodeAddress(address);
    link += "?subject=" + enc(S("《Ortavo—Velaro「修订版」》用户来信"));
    link += "&body=" + enc(greeting);
    for (int i = 0; i < 6; ++i) link += "%0D%0A";
    return link;
}

}  // namespace velaro
