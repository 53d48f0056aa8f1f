// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordPage.h"

#include "AppContext.h"
#include "AutoPlay.h"
#include "Clock.h"
#include "Dialogs.h"
#include "LessonPicker.h"
#include "PageKit.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "StudyHost.h"
#include "WordQueue.h"

#include <QEvent>
#include <QLabel>

#include <utility>

namespace velaro {

WordPage::WordPage(AppContext& context, QWidget* parent, QString section)
    : StudyFrame(context, parent), section_(std::move(section)) {
    Timer_Hint = named(new Timer(ctx.clock(), this), "Timer_Hint");
    Timer_Hint->setInterval(2000);
    connect(Timer_Hint, &Timer::timeout, this, &WordPage::Timer_HintTimer);
}

void WordPage::playPrompt(const QString& file) {
    if (!config::System.Sound_TS.read(ctx.settings())) return;
    host().PlayPromptSound(file);
}

void WordPage::pointAtLesson() {
    Timer_Hint->setInterval(500);
    Timer_Hint->start();
}

void WordPage::Timer_HintTimer() {
    Timer_Hint->stop();
    if (lessonPicker_) lessonPicker_->showHint();
}

void WordPage::setDrill(WordQueue& queue, Timer* load) {
    drillQueue_ = &queue;
    drillLoad_ = load;
    connect(&ctx.autoPlay(), &AutoPlay::pageHeld, this, &WordPage::drillHeld);
    drillHeld_ = ctx.autoPlay().pageIsHeld();
}

void WordPage::drillHeld(bool held) {
    if (held == drillHeld_) return;
    drillHeld_ = held;
    if (held) {
        loadHeld_ = drillLoad_->isActive();
        drillLoad_->stop();
        drillQueue_->holdRun();
        holdShownStep(true);
    } else {
        holdShownStep(false);
        drillQueue_->resumeRun();
        if (std::exchange(loadHeld_, false)) drillLoad_->start();
    }
}

bool WordPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && strip_ && watched == strip_) {
        if (SelLessonLabel)
            SelLessonLabel->resize(qMax(0, strip_->width() - SelLessonLabel->x() - 5),
                                   SelLessonLabel->height());
        ctx.dialogs().hideBalloon();
    }
    return StudyFrame::eventFilter(watched, event);
}

}  // namespace velaro
