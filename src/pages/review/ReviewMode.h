// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the three modes of the word review page share: each mode is the widget of its tab of
// sPageControl1 with its own controls, handlers and the timers it starts, over the page's word
// queue. The page enters a mode, starts its runs (each load) and hands it the record changes.
#pragma once

#include "ReviewModeHost.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QToolButton;

namespace velaro {

class AppContext;
class WordQueue;
class WordRun;

class ReviewMode : public QWidget {
    Q_OBJECT
public:
    ReviewMode(ReviewModeHost& page, const char* objectName);

    // Every mode button blanks the positions, counters and inputs of all three modes.
    virtual void clearDisplay() = 0;
    // A load finished (fresh or resumed): the run's first word or question. order holds the
    // positions of the run in asking order (1-based records of WordTemp; after a resume, the
    // pending ones).
    virtual void startRun(WordRun& run, const QStringList& order, bool resumed) = 0;
    // The current record of the word queue changed while the mode shows.
    virtual void recordChanged() {}
    // The run ends (a reload, another mode): whatever the mode awaited is awaited no longer.
    virtual void endRun() {}

protected:
    ReviewModeHost& page;
    AppContext& ctx;
    WordQueue& queue;
};

inline const QString kDoneCaption = QStringLiteral("完成:");
inline const QString kTotalCaption = QStringLiteral("总共:");

// A member control and its object name, for the builders below.
struct NamedLabel {
    QLabel** member;
    const char* name;
};

// The light panel with a word, its transcription and its meaning on three centred rows: the word
// and the meaning take 35 % of the height each, the transcription the rest.
QFrame* wordRows(QWidget* parent, const char* panelName, NamedLabel word, NamedLabel roman,
                 NamedLabel chinese);
// A button of a mode's lower strip: a caption without focus, of a fixed size.
QToolButton* textButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& tip, QSize size = QSize(96, 32));

}  // namespace velaro
