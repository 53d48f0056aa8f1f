// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShellWindows.h"

#include "AppContext.h"
#include "Geometry.h"
#include "HelpViewer.h"

#include <QDate>
#include <QScreen>
#include <QWidget>

namespace velaro {

namespace {
// The secondary windows have no parent widget (they outlive page changes), so window-modality
// would block nothing: they block the whole program while they show.
void showModal(QWidget* window) {
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
}
}  // namespace

void centreOnItsScreen(QWidget* window) {
    const QScreen* s = window->screen();
    if (!s) return;
    const QRect screenRect = s->geometry();
    const QSize frame = window->frameGeometry().size();
    window->move(screenRect.x() + (screenRect.width() - frame.width()) / 2,
                 screenRect.y() + (screenRect.height() - frame.height()) / 2);
}

ShellWindows::ShellWindows(AppContext& context, QWidget* mainWindow,
                           SecondaryWindows::Factory statistics)
    : ctx(context),
      mainWindow_(mainWindow),
      statistics_(std::move(statistics)),
      contact_(context) {}

void ShellWindows::centreOverWorkArea(QWidget* window) const {
    const QPoint origin = workArea_->mapToGlobal(QPoint(0, 0));
    const QSize own = window->frameGeometry().size();
    window->move(origin.x() + halfRoundedEven(workArea_->width() - own.width()),
                 origin.y() + halfRoundedEven(workArea_->height() - own.height()));
}

void ShellWindows::showMini() {
    QWidget* mini = ctx.windows().MiniForm;
    if (!AppContext::isUsable(mini)) return;
    mini->adjustSize();
    const QScreen* s = mini->screen() ? mini->screen() : mainWindow_->screen();
    const QRect screenRect = s ? s->geometry() : QRect(0, 0, 1280, 800);
    mini->move(screenRect.x() + halfRoundedEven(screenRect.width() - mini->frameGeometry().width()),
               screenRect.y());
    mini->show();
    mainWindow_->hide();
}

void ShellWindows::showCentred(QWidget* window) {
    if (!AppContext::isUsable(window)) return;
    centreOverWorkArea(window);
    showModal(window);
}

void ShellWindows::showStatistics() {
    // Made afresh each time: it reads the log when shown and is gone when closed.
    QWidget* w = statistics_ ? statistics_(ctx) : nullptr;
    if (!w) return;
    w->setParent(mainWindow_, w->windowFlags() | Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    centreOverWorkArea(w);
    showModal(w);
}

void ShellWindows::showHelp() {
    if (!helpViewer_) {
        helpViewer_ = new HelpViewer(ctx.openUrl, mainWindow_);
        helpViewer_->setWindowIcon(mainWindow_->windowIcon());
    }
    helpViewer_->openPage(ctx.folder().path(QStringLiteral("Help/Main.htm")));
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
}

void ShellWindows::showAbout() {
    if (!about_) return;
    // It centres itself over the work area and closes after 4000 ms; the program waits.
    about_->setWindowModality(Qt::ApplicationModal);
    about_->show();
}

void ShellWindows::openContact(int which) {
    if (ctx.openUrl) ctx.openUrl(contact_.contactUrl(which));
}

void ShellWindows::sendFeedback() {
    if (ctx.openUrl) ctx.openUrl(contact_.feedbackUrl(QDate::currentDate()));
}

}  // namespace velaro
