// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The listening training page (辨音练习): the contrasts of Portuguese that Chinese speakers
// confuse, each with its minimal pairs in several voices. A round of 20 items plays one word of a
// pair and the learner chooses which of the two he heard; training shows right or wrong at once,
// the test ("测试") gives no feedback and keeps its results apart. The rules of a round are
// PairRound's; this page shows it, plays the sounds and keeps the learner's progress (the memory
// model grades each training round of a contrast).
#pragma once

#include "PairRound.h"
#include "StudyFrame.h"

#include <QList>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTreeWidget;

namespace velaro {

class FrequencyRecordPanel;

class TPairFrame : public StudyFrame {
    Q_OBJECT
public:
    TPairFrame(AppContext& ctx, QWidget* parent);
    ~TPairFrame() override;

    struct Word {
        QString word, ipa, gloss;
    };
    struct Pair {
        int row = 0;
        Word word[2];
    };
    struct Contrast {
        QString code, name, ipa, note, lessons;
        int number = 0;
        QList<Pair> pairs;
    };

    // --- StudyFrame
    void InitializationFrame() override;
    TeardownSteps teardownSteps() const override {
        return {.player2 = true, .discardRecording = true, .sweepTemp = true};
    }
    void releaseWork() override;
    void skinChanged(const Skin& skin) override;

    // The item of a contrast in the memory model ("辨音:P04", lesson 0 in the review log).
    static QString reviewItem(const QString& code);

    const QList<Contrast>& contrasts() const { return contrasts_; }
    int voiceCount() const { return voiceNames_.size(); }
    PairRound* round() const { return round_; }
    const Contrast* currentContrast() const;
    // The sound code of word `side` of the current round's item `index`.
    QString soundCodeOf(const PairItem& item, int side) const;

    bool init_BZ = false;

    // --- controls
    QFrame* sPanel1 = nullptr;            // tempo and mute
    QSlider* sTrackBar1 = nullptr;        // 朗读速度
    QCheckBox* sCheckBox2 = nullptr;      // 关闭声音
    QTreeWidget* ContrastList = nullptr;  // the contrasts, accuracy, due
    QPushButton* TrainButton = nullptr;   // 开始练习
    QPushButton* TestButton = nullptr;    // 测 试
    QStackedWidget* Stack = nullptr;
    QLabel* ContrastInfo = nullptr;  // note, lessons, test results
    QLabel* CounterLabel = nullptr;  // 第 n / 20 题
    QPushButton* AnswerButton1 = nullptr;
    QPushButton* AnswerButton2 = nullptr;
    QPushButton* ReplayButton = nullptr;  // 再听一遍
    QLabel* FeedbackLabel = nullptr;
    QPushButton* HearButton1 = nullptr;  // the first word in the same voice
    QPushButton* HearButton2 = nullptr;
    QPushButton* NextButton = nullptr;  // 下一题
    QPushButton* QuitButton = nullptr;  // 结束本轮
    QLabel* ScoreLabel = nullptr;
    QTreeWidget* MissedList = nullptr;   // missed items: both words to hear
    QPushButton* AgainButton = nullptr;  // 再练一轮
    QPushButton* BackButton = nullptr;   // 返回列表
    FrequencyRecordPanel* recordPanel = nullptr;

public slots:
    void TrainButtonClick();
    void TestButtonClick();
    void answerClick(int side);
    void ReplayButtonClick();
    void hearClick(int side);
    void NextButtonClick();
    void QuitButtonClick();
    void AgainButtonClick();
    void BackButtonClick();
    void MissedListClick(int column);
    void sTrackBar1Change();
    void sCheckBox2Click();

private:
    void buildTop();
    void buildList();
    void buildQuestion(QWidget* page);
    void buildEnd(QWidget* page);
    void buildBottom();
    void loadContrasts();
    void fillList();
    // The row chosen in ContrastList, or -1.
    int listRow() const;
    void showInfo();
    // While a round runs, the list and its buttons cannot be used.
    void lockList(bool locked);
    void startRound(PairRound::Kind kind, const QList<PairItem>& items,
                    const QList<int>& answers = {});
    void itemShown(int index);
    void itemJudged(int index, bool right);
    void roundFinished();
    void play(const PairItem& item, int side, bool allowMute);
    void saveUnfinished();
    void offerResume();
    // The pair of the current round's contrast that item asks about, or null.
    const Pair* roundPair(const PairItem& item) const;
    QString wordText(const Word& w) const;

    QList<Contrast> contrasts_;
    QStringList voiceNames_;
    PairRound* round_ = nullptr;
    int roundContrast_ = -1;  // index into contrasts_
};

}  // namespace velaro
