// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudyFrame.h"

#include "AppContext.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Query.h"

namespace velaro {

StudyFrame::StudyFrame(AppContext& context, QWidget* parent) : QFrame(parent), ctx(context) {}

StudyFrame::~StudyFrame() = default;

StudyHost& StudyFrame::host() const {
    Q_ASSERT(ctx.windows().host);
    return *ctx.windows().host;
}

bool StudyFrame::loadReportingErrors(bool& loading, Query& temp,
                                     const std::function<void()>& load) {
    loading = true;
    try {
        load();
    } catch (const DatabaseError& e) {
        // load may have failed between disabling and enabling the controls; the check keeps a
        // failure outside that stretch from enabling them once too often.
        if (temp.controlsDisabled()) temp.enableControls();
        // Cleared before the message, so whatever runs while it shows finds no load under way.
        loading = false;
        ctx.dialogs().errorReport(this, e.message());
        return false;
    }
    loading = false;
    return true;
}

FullScreenDisplay* StudyFrame::fullScreenShowing() const {
    FullScreenDisplay* fs = host().fullScreen();
    return fs && fs->isShowing() ? fs : nullptr;
}

QString StudyFrame::pageClass() const {
    // The meta-object is virtual, so a page gives its own class: "velaro::TTextFrame01" has its
    // last colons at 6, and mid(8) leaves "TTextFrame01". A page class without Q_OBJECT would give
    // its base's name.
    QString name = QString::fromLatin1(metaObject()->className());
    const int colons = name.lastIndexOf(QLatin1String("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

}  // namespace velaro
