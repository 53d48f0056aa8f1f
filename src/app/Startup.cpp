// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Startup.h"

#include "Accessibility.h"
#include "AppContext.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "TAboutForm.h"
#include "TMainForm.h"
#include "TOutDirForm.h"
#include "TSetupForm.h"

#include <QWidget>

namespace velaro {

SecondaryWindows shellWindows() {
    SecondaryWindows w;
    // The full-screen display lives with the sentence page (registerTextPages); until that
    // library is part of the build a hidden, unfinished window stands in for it.
    w.fullScreen = [](AppContext&) {
        auto* window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window->setObjectName(QStringLiteral("FullScreenForm"));
        window->setProperty(AppContext::kWindowUnfinished, true);
        return window;
    };
    w.setup = [](AppContext& ctx) { return new TSetupForm(ctx); };
    w.outDir = [](AppContext& ctx) { return new TOutDirForm(ctx); };
    return w;
}

Startup::Startup(AppContext& context, const PageRegistry& pages, SecondaryWindows windows)
    : ctx(context), pages_(pages), windows_(std::move(windows)) {}

Startup::~Startup() {
    // A page still open goes while the windows it talks to are whole.
    if (mainForm_ && ctx.study().StudyPage) mainForm_->MyFreeAndNil(ctx.study().StudyPage);
    // Reverse order of creation; the splash, created first, goes last.
    while (!secondary_.empty()) secondary_.pop_back();
    ctx.windows().FullScreenForm = ctx.windows().MiniForm = ctx.windows().MP3OutForm =
        ctx.windows().SetupForm = ctx.windows().OutDirForm = nullptr;
    mainForm_.reset();
    aboutForm_.reset();
}

void Startup::begin() {
    createSplash();
    connect(aboutForm_.get(), &QDialog::finished, this, &Startup::splashFinished);
    aboutForm_->setWindowModality(Qt::ApplicationModal);
    aboutForm_->show();
}

void Startup::createSplash() {
    aboutForm_ = std::make_unique<TAboutForm>(ctx);
}

void Startup::createMainWindows() {
    bindContent();
    mainForm_ = std::make_unique<TMainForm>(ctx, pages_, windows_.statistics);
    mainForm_->setAboutWindow(aboutForm_.get());
    connect(mainForm_.get(), &TMainForm::closed, this, &Startup::quitRequested);
    const auto make = [this](const SecondaryWindows::Factory& factory, QPointer<QWidget>& slot) {
        QWidget* w = factory ? factory(ctx) : nullptr;
        slot = w;
        if (w) {
            nameControlsWhenShown(w);
            secondary_.emplace_back(w);
        }
    };
    make(windows_.fullScreen, ctx.windows().FullScreenForm);
    make(windows_.mini, ctx.windows().MiniForm);
    make(windows_.mp3Out, ctx.windows().MP3OutForm);
    make(windows_.setup, ctx.windows().SetupForm);
    make(windows_.outDir, ctx.windows().OutDirForm);
}

void Startup::bindContent() {
    // The content databases: bound in their fixed order; nothing is opened yet.
    try {
        ctx.setContentKeys(ContentKeys::load(ctx.folder().dataDir()));
    } catch (const DatabaseError& e) {
        ctx.dialogs().errorReport(aboutForm_.get(), e.message());
        ctx.setContentKeys(ContentKeys::builtIn());
    }
    ctx.catalog().bindContent(ctx.contentKeys());
}

QWidget* Startup::frontWindow() const {
    const auto showing = [](QWidget* w) { return w && w->isVisible() ? w : nullptr; };
    if (QWidget* mini = showing(ctx.windows().MiniForm)) return mini;
    if (QWidget* main = showing(mainForm_.get())) return main;
    return showing(aboutForm_.get());
}

void Startup::splashFinished(int result) {
    // Later showings are the About box.
    disconnect(aboutForm_.get(), &QDialog::finished, this, &Startup::splashFinished);
    if (result != QDialog::Accepted) {
        emit quitRequested();
        return;
    }
    createMainWindows();
    mainForm_->show();
    emit mainWindowShown();
}

}  // namespace velaro
