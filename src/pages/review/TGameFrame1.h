// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word-linking game: up to seven words of a lesson on the left, their meanings shuffled on the
// right; the learner links each pair by clicking both ends and a line is drawn between them. A
// board has a countdown (which can be switched off); a won board brings the next seven words until
// the lesson is used up. Nothing is saved when the page goes. The board's rules are LinkBoard's;
// the page shows the board, speaks, plays the prompts and runs the timers.
#pragma once

#include "LinkBoard.h"
#include "StudyFrame.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QSlider;

namespace velaro {

class Query;
class Timer;

// The middle column of the board: draws the linked pairs as antialiased lines from the left edge
// at the height of the word's row to the right edge at the height of the meaning's row.
class LinkCanvas : public QWidget {
    Q_OBJECT
public:
    explicit LinkCanvas(QWidget* parent) : QWidget(parent) {}
    // The lines as (word row, meaning row) pairs; their ends are worked out at paint time, so a
    // resize redraws them at the new row positions.
    QList<std::pair<int, int>> pairs;
    std::function<qreal(bool wordSide, int row)> rowCentre;  // in this widget's coordinates
    qreal penWidth = 2;
    QList<QLineF> lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TGameFrame1 : public StudyFrame {
    Q_OBJECT
public:
    TGameFrame1(AppContext& ctx, QWidget* parent);
    ~TGameFrame1() override;

    QSize designSize() const override { return QSize(804, 626); }
    void InitializationFrame() override;
    void releaseWork() override;

    // Board cells: 0..6 words (LabText_01..07), 7..13 meanings (LabText_08..14).
    void LabTextClick(int cell);
    void DrawLine(const QString& Click_LabText_Name1, const QString& Click_LabText_Name2);
    void UpdataDrawLine();
    void Speak_Word(const QString& Speak_Str);
    void CiYi_Set(int CiYi_WZ, const QString& CiYi_Str, int BJ_Tag);
    void LabText_ClearStyle();
    void LabText_Init();
    void ICO_Clear();
    void ICO_Disp_Inti(bool BZ);

    int tag(int cell) const { return board.tag(cell); }
    bool isSelectedStyle(int cell) const;
    // The linked pairs' lines as drawn now (canvas coordinates).
    QList<QLineF> drawnLines() const;

    // --- fields
    LinkBoard board;  // the words, the meanings, the pairs and the time of the board shown
    bool init_BZ = false;
    bool SpeakForeignlanguage = true;
    bool ICOTS = true;
    bool SoundTS = true;
    bool RandomOrder = true;
    int Tempo = 0;
    int GameTime = 60;
    int RecCount = 0;

    // --- controls
    QFrame* sPanel1 = nullptr;
    QCheckBox* sCheckBox1 = nullptr;  // 朗读发音
    QCheckBox* sCheckBox2 = nullptr;  // 声音提示
    QCheckBox* sCheckBox3 = nullptr;  // 图标提示
    QCheckBox* sCheckBox4 = nullptr;  // 不限时间
    QSlider* sTrackBar1 = nullptr;    // 朗读速度
    QProgressBar* sGauge1 = nullptr;  // 计时
    QFrame* DanCi_sPanel = nullptr;
    QFrame* CiYi_sPanel = nullptr;
    LinkCanvas* Image1 = nullptr;
    std::array<QFrame*, 14> rowPanels{};
    std::array<QLabel*, 14> LabText{};  // objectName LabText_01 ... LabText_14
    std::array<QLabel*, 14> Image{};    // objectName Image_01 ... Image_14

    Timer* Timer1 = nullptr;  // new game
    Timer* Timer2 = nullptr;  // deal a board
    Timer* Timer3 = nullptr;  // pause before the next board
    Timer* Timer4 = nullptr;  // countdown, every second
    Timer* Timer5 = nullptr;  // lesson finished
    Timer* Timer_Hint = nullptr;
    Query* ABSQuery_DanCi = nullptr;  // the lesson's words
    Query* ABSQuery_Temp = nullptr;   // WordTemp, the deck
    Query* ABSQuery_Sound = nullptr;  // SoundTemp, word -> sound
    Query* ABSTable_ICO = nullptr;    // the pictures

public slots:
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Timer_HintTimer();
    void sCheckBox1Click();
    void sCheckBox2Click();
    void sCheckBox3Click();
    void sCheckBox4Click();
    // The picker's lessonChosen: the page's own part of a new lesson (refill, reload).
    void lessonPicked(const QString& lesson);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildSettingsBar();
    void buildBoard();
    void newGame();
    QImage picture(int record) const;
    QPixmap icon(int record) const;
    void setCellStyle(int cell, bool selected);
    void clearCanvas();
    void resetGauge();
    void scaleFonts();

    QList<QImage> pictures_;
};

}  // namespace velaro
