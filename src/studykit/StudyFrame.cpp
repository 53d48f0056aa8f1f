// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudyFrame.h"

#include "AppContext.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Geometry.h"
#include "Query.h"

#include <QCursor>

namespace velaro {

StudyFrame::StudyFrame(AppContext& context, QWidget* parent) : QFrame(parent), ctx(context) {}

StudyFrame::~StudyFrame() = default;

StudyHost& StudyFrame::host() const {
    Q_ASSERT(ctx.host);
    return *ctx.host;
}

bool StudyFrame::loadReportingErrors(bool& loading, Query& temp,
                                     const std::function<void()>& load) {
    loading = true;
    try {
        load();
    } catch (const DatabaseError& e) {
        if (temp.controlsDisabled()) temp.enableControls();
        loading = false;
        ctx.dialogs.errorReport(this, e.message());
        return false;
    }
    loading = false;
    return true;
}

FullScreenDisplay* StudyFrame::fullScreenShowing() const {
    FullScreenDisplay* fs = host().fullScreen();
    return fs && fs->isShowing() ? fs : nullptr;
}

void StudyFrame::popupLessonMenuAtCursor() {
    ctx.dialogs.hideBalloon();
    host().popupLessonMenu(QCursor::pos());
}

void StudyFrame::showLessonHint(QLabel* lessonLabel) {
    if (!lessonLabel || fullScreenShowing()) return;
    // The balloon lies below a point a third into the label and reaches to the right.
    const QPoint anchor =
        lessonLabel->mapToGlobal(QPoint(roundHalfEven(lessonLabel->width() / 3.0), 0));
    ctx.dialogs.balloon(this, anchor, QStringLiteral("提示："),
                        QStringLiteral("点击这里，选择学习课程！"), BalloonDirection::Up, 5000);
}

QString StudyFrame::pageClass() const {
    QString name = QString::fromLatin1(metaObject()->className());
    const int colons = name.lastIndexOf(QLatin1String("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

}  // namespace velaro
