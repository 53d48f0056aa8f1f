// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageRegistry.h"

#include "StudyFrame.h"

namespace velaro {

// Keeps one factory per page class name and builds pages from them on request; registering a name
// again replaces its factory.
void PageRegistry::add(const QString& pageClass, Factory factory) {
    factories_.insert(pageClass, std::move(factory));
}

StudyFrame* PageRegistry::create(const QString& pageClass, AppContext& ctx, QWidget* parent) const {
    const auto it = factories_.constFind(pageClass);
    if (it == factories_.constEnd()) return nullptr;
    StudyFrame* page = (*it)(ctx, parent);
    // A name the page gave itself is kept; only an unnamed page is named after its class.
    if (page && page->objectName().isEmpty())
        page->setObjectName(pageClass.startsWith(QLatin1Char('T')) ? pageClass.mid(1) : pageClass);
    return page;
}

// A fixed list, independent of what is registered: a name here can still make create() return
// null.
QStringList PageRegistry::knownPageClasses() {
    return {QStringLiteral("TVoiceFrame1"),  QStringLiteral("TVoiceFrame2"),
            QStringLiteral("TVoiceFrame3"),  QStringLiteral("TWordFrame01"),
            QStringLiteral("TWordFrame02"),  QStringLiteral("TGameFrame1"),
            QStringLiteral("TTextFrame01"),  QStringLiteral("TVoiceRepeatFrame"),
            QStringLiteral("TGrammarFrame"), QStringLiteral("TPairFrame")};
}

}  // namespace velaro
