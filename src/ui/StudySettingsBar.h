// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings strip at the top of the study pages (sPanel1): 发音次数 and 间隔时间, two check
// boxes, the 朗读速度 slider, the 学习课程 line and the 学习内容 choice. The pages differ only in
// their captions and tips and in what they connect, so the strip is built here and the page
// keeps pointers to its controls under the usual names.
#pragma once

#include <QSlider>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QSpinBox;
class QWidget;

namespace velaro {

// The speed slider of a page (-50..50 around the natural speed, in steps of 5 on the ticks),
// showing its value while dragged. The caller places it and binds it to its setting.
QSlider* makeSpeedSlider(QWidget* parent, QSlider::TickPosition ticks);

struct StudySettingsBar {
    // What a page puts into the strip; everything else is the same on every page.
    struct Look {
        QString repeatTip;  // 发音次数
        QString pauseTip;   // 间隔时间
        QString firstCheck;
        QString firstCheckTip;
        QString muteTip;  // 关闭声音
        QSlider::TickPosition ticks = QSlider::TicksBelow;
        int sliderHeight = 34;
        int lessonWidth = 236;
        // The 学习内容 combo box and its tip; without it the page puts its own choice beside
        // the caption.
        bool contentCombo = true;
        QString contentTip;
    };

    QFrame* sPanel1 = nullptr;
    QSpinBox* sSpinEdit1 = nullptr;  // 发音次数
    QSpinBox* sSpinEdit2 = nullptr;  // 间隔时间
    QCheckBox* sCheckBox1 = nullptr;
    QCheckBox* sCheckBox2 = nullptr;  // 关闭声音
    QSlider* sTrackBar1 = nullptr;    // 朗读速度
    QLabel* SelLessonLabel = nullptr;
    QComboBox* sComboBox1 = nullptr;  // 学习内容; null without contentCombo

    // Builds the strip as a child of page. The page filters the strip's events and the lesson
    // line's clicks (it opens the lesson menu from there).
    static StudySettingsBar build(QWidget* page, const Look& look);

    // Hands the controls to a page that keeps them under the same member names (the combo box
    // only to a page that has one).
    template <class Page>
    void assignTo(Page& page) const {
        page.sPanel1 = sPanel1;
        page.sSpinEdit1 = sSpinEdit1;
        page.sSpinEdit2 = sSpinEdit2;
        page.sCheckBox1 = sCheckBox1;
        page.sCheckBox2 = sCheckBox2;
        page.sTrackBar1 = sTrackBar1;
        page.SelLessonLabel = SelLessonLabel;
        if constexpr (requires { page.sComboBox1; }) page.sComboBox1 = sComboBox1;
    }
};

}  // namespace velaro
