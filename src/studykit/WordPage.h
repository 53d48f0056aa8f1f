// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the two word drill pages (memorising and review) share, given the page's settings section:
// the strip and its handlers, the opening with its first mode, the resume question, the mode
// pictures, the word queue, the lesson hint and pointer, the prompts, the drill hold. GUI thread.
#pragma once

#include "ModeHost.h"
#include "ReviewRecorder.h"
#include "StudyFrame.h"
#include "WordQueue.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace velaro {

class Timer;

namespace config {
struct WordPageSection;
}

class WordPage : public StudyFrame, public virtual ModeHost {
    Q_OBJECT
public:
    // keys: the page's section; finishedNote: what the message after a completely learned lesson
    // (FinishProgress 2) says after the lesson's name.
    WordPage(AppContext& ctx, QWidget* parent, const config::WordPageSection& keys,
             QString finishedNote);
    ~WordPage() override;

    // Fills the strip from the settings, refills the content box and opens the first mode: the
    // first one, or with unfinished work the saved one (none when the stored number is not one
    // of the page's modes), or after a finished lesson the first one with every mode finished.
    void InitializationFrame() override;
    // Refills the content box for a lesson and selects its first item; empty for an unknown one.
    void ListLearnNR(const QString& LessonStr);
    // The picture a mode button shows: 0 normal, 1 current mode, 2 finished.
    int modePicture(int mode) const;

    // --- ModeHost: what both pages answer alike
    AppContext& context() const override { return ctx; }
    WordQueue& queue() override { return queue_; }
    QWidget* modePages() const override;
    QWidget* messageParent() override { return this; }
    bool initialising() const override { return init_BZ; }
    void playPrompt(const QString& file) override;
    QString lesson() const override { return Lesson; }
    QString lessonLine() const override;
    void pointAtLesson() override;

    // The mini word window has the reading player (true) or gave it back (false): the drill
    // waits, with its pending load and steps, and goes on where it was.
    void drillHeld(bool held);

    // --- fields
    bool init_BZ = false;
    int JGTime = 1;
    bool RandomOrder = false;
    bool Mute = false;
    int Tempo = 0;

    // --- controls: the settings strip (StudySettingsBar), the mode pages
    QFrame* sPanel1 = nullptr;
    QComboBox* sComboBox1 = nullptr;  // 学习内容
    QSpinBox* sSpinEdit1 = nullptr;   // 发音次数
    QSpinBox* sSpinEdit2 = nullptr;   // 间隔时间
    QSlider* sTrackBar1 = nullptr;    // 朗读速度
    QCheckBox* sCheckBox1 = nullptr;  // 随机顺序
    QCheckBox* sCheckBox2 = nullptr;  // 关闭声音
    QStackedWidget* sPageControl1 = nullptr;

    Timer* Timer1 = nullptr;      // the load: 1 ms at opening, 200 ms after a mode button
    Timer* Timer_Hint = nullptr;  // the lesson hint: 2 s after opening, 0.5 s after a lesson

public slots:
    virtual void Timer1Timer() = 0;
    void Timer_HintTimer();
    void sComboBox1Change();
    void sCheckBox1Click();
    void sCheckBox2Click();
    void sSpinEdit1Change();
    void sSpinEdit2Change();
    void sTrackBar1Change();

protected:
    // The strip is built and assigned: its handlers are connected and the lesson label ends
    // 5 px before its right edge, and the hint goes, at every resize.
    void connectSettingsStrip();
    // The mode buttons in the order of their modes, each drawn in its three pictures.
    void setModeButtons(const QList<QToolButton*>& buttons,
                        const std::function<QIcon(int mode, int picture)>& draw);
    // The entered mode's button shows picture 1, each other one 2 when its Learn_n key is
    // non-zero, else 0; allFinished: every button 2.
    void showModePictures(int current, bool allFinished = false);

    // The steps of the opening that differ: before the settings are read; once they are read and
    // the picker has the lesson, before the strip shows them; the mode numbered `number` opened
    // as its button opens it.
    virtual void pageOpens() {}
    virtual void settingsRead(int speakTimes) { Q_UNUSED(speakTimes); }
    virtual void openMode(int number) = 0;

    // Unfinished work of the page was saved (FinishProgress 1).
    bool savedWorkWaits() const;
    // How the resume question is put: "上次未学完…" (the read-after list), or the count of the
    // words left, always or only from five words on.
    enum class ResumeQuestion { WholeList, Always, FiveOrMore };
    // Asks whether to go on with the saved work; true for 是. Whatever the answer, and when it is
    // not asked, the work is offered no more (UnfinishedWZ 1, FinishProgress 0,
    // ResidualRecordCount 0, then resumeAnswered).
    bool askToResume(ResumeQuestion question);
    virtual void resumeAnswered(bool resumed) { Q_UNUSED(resumed); }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Whether the mini word window reads now (the page plays no word meanwhile).
    bool drillIsHeld() const { return drillHeld_; }
    // The shown step's own waits, held within the word run's hold and resumed before it.
    virtual void holdShownStep(bool held) { Q_UNUSED(held); }

    // The grades of the judged words; the queue reports to it.
    ReviewRecorder recorder_;
    WordQueue queue_;

private:
    const config::WordPageSection& keys_;
    QString finishedNote_;
    QList<QToolButton*> modeButtons_;
    QList<QList<QIcon>> modeIcons_;
    QList<int> modePictures_;
    bool drillHeld_ = false;
    bool loadHeld_ = false;
};

}  // namespace velaro
