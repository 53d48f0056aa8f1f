// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReadAfterMode.h"

#include "AppContext.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "FrequencyRecordPanel.h"
#include "PageKit.h"
#include "Query.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "WordQueue.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

// Presents one word between its two neighbours and pairs it with a recording panel, so the learner
// can hear it, repeat it and mark it. startRun copies the words into GD_LearnStrList and shows and
// plays the starting row. From then on the step buttons only move the queue's cursor and set their
// own enabled state, and recordChanged does the rest: it drops the old recording, refills the
// labels and plays the word. The mark lives in the row's GD_Flag field and Image1 mirrors it. The
// recorder is started in pageOpens and stopped in pageCloses, and once more in the destructor.
ReadAfterMode::ReadAfterMode(WordModeHost& owner) : WordMode(owner, "sTabSheet2") {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    MainDispPanel = whitePanel(this, "MainDispPanel");
    auto* disp = new QVBoxLayout(MainDispPanel);
    disp->setContentsMargins(4, 4, 4, 4);
    disp->setSpacing(0);
    const QFont neighbour = pixelFont(QStringLiteral("MS Reference Sans Serif"), 19);
    GD_YiXueLabel = named(new QLabel(MainDispPanel), "GD_YiXueLabel");
    GD_WeiXueLabel = named(new QLabel(MainDispPanel), "GD_WeiXueLabel");
    // The fixed height keeps the word in the middle at its place whether a neighbour is present,
    // blank or long enough to wrap.
    for (QLabel* l : {GD_YiXueLabel, GD_WeiXueLabel}) {
        l->setFont(neighbour);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedHeight(40);
        l->setStyleSheet(QStringLiteral("color: #8A8A8A;"));
    }
    GD_YiXueLabel->setToolTip(QStringLiteral("上一个单词"));
    GD_WeiXueLabel->setToolTip(QStringLiteral("下一个单词"));
    sPanel11 = new WordBands(MainDispPanel, "sPanel11", "LeaPanel", "RomanPanel", "ChinesePanel");
    GD_DispLabel = bandLabel(sPanel11->top, "GD_DispLabel",
                             pixelFont(QStringLiteral("MS Reference Sans Serif"), 29), "#17375E");
    GD_RomanLabel = bandLabel(sPanel11->middle, "GD_RomanLabel",
                              pixelFont(QStringLiteral("ZtFrench Phonetic"), 21), "#5A3E8A");
    GD_ChineseLabel = bandLabel(sPanel11->bottom, "GD_ChineseLabel",
                                pixelFont(QStringLiteral("宋体"), 24, true), "#3A3A3A");
    disp->addWidget(GD_YiXueLabel);
    disp->addWidget(sPanel11, 1);
    disp->addWidget(GD_WeiXueLabel);
    layout->addWidget(MainDispPanel, 1);

    CtrlPanel = named(new QFrame(this), "CtrlPanel");
    CtrlPanel->setFixedHeight(127);
    CtrlPanel->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(CtrlPanel);
    bar->setContentsMargins(8, 6, 8, 6);
    bar->setSpacing(12);

    auto* position = new QVBoxLayout;
    GD_JSLabel = named(new QLabel(CtrlPanel), "GD_JSLabel");
    GD_JSLabel->setFont(pixelFont(QStringLiteral("Arial"), 19));
    GD_JSLabel->setAlignment(Qt::AlignCenter);
    GD_JSLabel->setMinimumWidth(90);
    GD_JSLabel->setToolTip(QStringLiteral("当前单词 / 单词总数"));
    Image1 = named(new QLabel(CtrlPanel), "Image1");
    Image1->setPixmap(markPixmap(true, 40));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setToolTip(QStringLiteral("已跟读"));
    Image1->setFixedHeight(44);
    // Hidden until a row whose GD_Flag is "1" is shown, or until the learner marks the current
    // word.
    Image1->hide();
    position->addWidget(GD_JSLabel);
    position->addWidget(Image1);
    position->addStretch(1);
    bar->addLayout(position);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(6);
    sSpeedButton15 = makeToolButton(CtrlPanel, "sSpeedButton15", QStringLiteral("上一个"),
                                    StudyIcon::Previous, QStringLiteral("上一个"), QSize(84, 40));
    sSpeedButton16 = makeToolButton(CtrlPanel, "sSpeedButton16", QStringLiteral("下一个"),
                                    StudyIcon::Next, QStringLiteral("下一个"), QSize(84, 40));
    sSpeedButton17 =
        makeToolButton(CtrlPanel, "sSpeedButton17", QStringLiteral("标记，已跟读"),
                       StudyIcon::Right, QStringLiteral("标记，已跟读"), QSize(128, 40));
    sSpeedButton15->setEnabled(false);
    sBitBtn7 = makePageButton(CtrlPanel, "sBitBtn7", QStringLiteral("发 音"), StudyIcon::Listen,
                              QStringLiteral("再听一遍这个单词"));
    // enter() puts the focus on this button, so it has to accept keyboard focus; the space bar
    // then plays the word again.
    sBitBtn7->setFocusPolicy(Qt::StrongFocus);
    // Picture buttons with their captions as hints: the bar keeps room for the recording panel.
    for (QToolButton* b : {sSpeedButton15, sSpeedButton16, sSpeedButton17}) {
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIconSize(QSize(26, 26));
        b->setFixedSize(56, 40);
    }
    buttons->addWidget(sSpeedButton15, 0, 0);
    buttons->addWidget(sSpeedButton16, 0, 1);
    buttons->addWidget(sSpeedButton17, 0, 2);
    buttons->addWidget(sBitBtn7, 1, 0, 1, 3, Qt::AlignCenter);
    bar->addLayout(buttons);

    // The recording panel, spectrum variant: the strip above the record and listen buttons, the
    // lists and the volume slider at the right.
    recordPanel =
        named(new FrequencyRecordPanel({"sSpeedButton13", "sSpeedButton14"}, ctx.recorder(),
                                       ctx.dialogs(), ctx.skin(), CtrlPanel),
              "recordPanel");
    recordPanel->setFrameShape(QFrame::NoFrame);
    recordPanel->setStripSize(QSize(275, 25));
    recordPanel->placeStripAboveButtons();
    // Both buttons are made by the panel; these members are just pointers to them, valid as long
    // as the panel exists.
    sSpeedButton13 = recordPanel->recordButton();
    sSpeedButton14 = recordPanel->listenButton();
    bar->addStretch(1);
    bar->addWidget(recordPanel);
    layout->addWidget(CtrlPanel);

    connect(sSpeedButton15, &QToolButton::clicked, this, &ReadAfterMode::sSpeedButton15Click);
    connect(sSpeedButton16, &QToolButton::clicked, this, &ReadAfterMode::sSpeedButton16Click);
    connect(sSpeedButton17, &QToolButton::clicked, this, &ReadAfterMode::sSpeedButton17Click);
    connect(sBitBtn7, &QPushButton::clicked, this, &ReadAfterMode::sBitBtn7Click);
    // After the panel's own handler (connected first): a capture that did not start is reported.
    connect(sSpeedButton13, &QPushButton::clicked, recordPanel,
            &FrequencyRecordPanel::reportFailedStart);
}

// The panel is a child widget and is deleted by the base class destructor, which runs after this
// body, so the pointer is still good here.
ReadAfterMode::~ReadAfterMode() {
    // Nothing keeps capturing once the page is gone (the panel lets go of the spectrum view).
    recordPanel->stopRecorder();
}

void ReadAfterMode::clearLabels() {
    for (QLabel* l : {GD_YiXueLabel, GD_DispLabel, GD_RomanLabel, GD_ChineseLabel, GD_WeiXueLabel})
        l->clear();
}

void ReadAfterMode::clearDisplay() {
    clearLabels();
}

void ReadAfterMode::enter() {
    sBitBtn7->setFocus();
}

// Positions count from 1 and the list from 0, so word() subtracts 1 and returns an empty string
// outside the list. At position 3 of 5 the labels get the entries at index 1 and 3; at 5 of 5 the
// upper one gets index 3 and the lower one is cleared.
void ReadAfterMode::YX_JX_Disp(int GD_RecNo, int GD_RecCount) {
    const auto word = [this](int position) {
        return position >= 1 && position <= GD_LearnStrList.size()
                   ? GD_LearnStrList.at(position - 1)
                   : QString();
    };
    // Tested before the last-position case, so a list of one word lands here: the upper label is
    // cleared and word(2) is out of range, which leaves the lower one blank too.
    if (GD_RecNo <= 1) {
        GD_YiXueLabel->clear();
        GD_WeiXueLabel->setText(word(2));
    } else if (GD_RecNo >= GD_RecCount) {
        GD_YiXueLabel->setText(word(GD_RecCount - 1));
        GD_WeiXueLabel->clear();
    } else {
        GD_YiXueLabel->setText(word(GD_RecNo - 1));
        GD_WeiXueLabel->setText(word(GD_RecNo + 1));
    }
}

void ReadAfterMode::showNeighbours() {
    // The setting is read at each word. When it is off nothing is written, and the neighbours stay
    // blank because the callers clear all labels beforehand.
    if (config::WordCJ.GD_YX_WX_Disp.read(ctx.settings()))
        YX_JX_Disp(queue.rows().recNo(), queue.count());
}

// The order matters: the word list is built first, then the cursor is placed, and only then are
// position, texts, mark and neighbours read, since they all depend on the final row.
void ReadAfterMode::startRun(WordRun& run, bool resumed) {
    Q_UNUSED(run);
    clearLabels();
    Query& q = queue.rows();
    // The list of words for the neighbours, read from the rows without moving the cursor.
    GD_LearnStrList.clear();
    // The column is looked up once, outside the loop, and the rows are then read by index.
    const int cDanCi = q.fieldIndex(QStringLiteral("DanCi"));
    for (int row = 0; row < q.recordCount(); ++row) {
        const QVariant v = q.fieldValue(row, cDanCi);
        if (resumed && v.isNull()) continue;
        GD_LearnStrList << v.toString();
    }
    if (resumed) {
        const int recordWZ = config::WordCJ.RecordWZ.read(ctx.settings());
        q.first();
        // RecordWZ counts from 1 and first() already stands on row 1, so a saved 4 moves the
        // cursor by 3 to reach row 4. A value of 1 or less stays on the first row.
        if (recordWZ > 1) q.moveBy(recordWZ - 1);
    }
    GD_JSLabel->setText(QStringLiteral("%1/%2").arg(q.recNo()).arg(queue.count()));
    page.showWordTexts(GD_DispLabel, GD_RomanLabel, GD_ChineseLabel);
    Image1->setVisible(q.fieldText(QStringLiteral("GD_Flag")) == QLatin1String("1"));
    showNeighbours();
    sSpeedButton15->setEnabled(false);
    sSpeedButton16->setEnabled(true);
    // Plays the starting word through the listen button's slot, so a run begins with sound and
    // needs no click.
    sBitBtn7Click();
}

// Previous needs a row before the current one; next needs one after it, but stays enabled on row 1
// whatever the count. Row 5 of 5 gives previous on and next off, row 3 of 5 gives both on.
void ReadAfterMode::updateSteps() {
    const int row = queue.rows().recNo();
    const int count = queue.rows().recordCount();
    sSpeedButton15->setEnabled(row > 1);
    sSpeedButton16->setEnabled(row <= 1 || row < count);
}

void ReadAfterMode::recordChanged() {
    clearLabels();
    // The recording belongs to the word it was made for.
    recordPanel->discardRecording();
    Query& q = queue.rows();
    if (page.initialising() || q.isEmpty()) return;
    page.showWordTexts(GD_DispLabel, GD_RomanLabel, GD_ChineseLabel);
    GD_JSLabel->setText(QStringLiteral("%1/%2").arg(q.recNo()).arg(queue.count()));
    const QString flag = q.fieldText(QStringLiteral("GD_Flag"));
    if (flag == QLatin1String("0")) Image1->hide();
    if (flag == QLatin1String("1")) Image1->show();
    showNeighbours();
    updateSteps();
    // Played last, when the word, its mark and the step buttons already match the new row.
    page.playCurrent();
}

// Moves the cursor and leaves the display to recordChanged. The button state is read after the
// move: going from row 2 to row 1 turns previous off.
void ReadAfterMode::sSpeedButton15Click() {
    Query& q = queue.rows();
    if (q.isOpen()) q.prior();
    sSpeedButton15->setEnabled(q.recNo() > 1);
    sSpeedButton16->setEnabled(true);
}

void ReadAfterMode::sSpeedButton16Click() {
    Query& q = queue.rows();
    if (q.isOpen()) q.next();
    // Read after the move as well: stepping from row 4 to row 5 of 5 turns next off, while
    // previous is switched on in either case.
    sSpeedButton16->setEnabled(q.recNo() < q.recordCount());
    sSpeedButton15->setEnabled(true);
}

void ReadAfterMode::sSpeedButton17Click() {
    Query& q = queue.rows();
    if (!q.isOpen() || q.isEmpty()) return;
    // The mark is stored in the row at once. If the database refuses it, cancel() drops the
    // pending edit so the row is not left in edit state, the error is reported, and the return
    // keeps Image1 from showing a mark that was not saved.
    try {
        q.edit();
        q.setField(QStringLiteral("GD_Flag"), QStringLiteral("1"));
        q.post();
    } catch (const DatabaseError& e) {
        q.cancel();
        ctx.dialogs().errorReport(page.messageParent(), e.message());
        return;
    }
    Image1->show();
}

void ReadAfterMode::sBitBtn7Click() {
    page.playCurrent();
}

// Counterpart of pageCloses: the panel is started when the page opens, not in the constructor, so
// building the page alone does not start it.
void ReadAfterMode::pageOpens() {
    recordPanel->start();
}

void ReadAfterMode::pageCloses() {
    recordPanel->stopRecorder();
    // The copied words are not kept while the page is closed; startRun builds the list again from
    // the rows.
    GD_LearnStrList.clear();
}

// The panel was given the skin when it was built, so a later change has to be passed on to it.
void ReadAfterMode::skinChanged() {
    recordPanel->skinChanged();
}

}  // namespace velaro
