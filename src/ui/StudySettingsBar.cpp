// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudySettingsBar.h"

#include "PageKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QSpinBox>

namespace velaro {

// Builds a study page's settings panel: a frame of fixed height with two spin boxes, two check
// boxes, a speed slider, a lesson label and, if asked for, a combo box. Look supplies the texts
// and sizes that differ between pages. The frame is a child of the page, and the returned
// StudySettingsBar gives the caller pointers to the controls. Ranges are set here but no values,
// so both spin boxes start at 1 and the slider in the middle, at 0.
QSlider* makeSpeedSlider(QWidget* parent, QSlider::TickPosition ticks) {
    auto* slider = named(new QSlider(Qt::Horizontal, parent), "sTrackBar1");
    slider->setRange(-50, 50);
    slider->setTickInterval(5);
    slider->setTickPosition(ticks);
    slider->setPageStep(5);
    slider->setSingleStep(1);
    slider->setToolTip(QStringLiteral("朗读速度：向左变慢，向右变快"));
    showSliderValueWhileDragging(slider);
    return slider;
}

StudySettingsBar StudySettingsBar::build(QWidget* page, const Look& look) {
    StudySettingsBar bar;
    QFrame* panel = bar.sPanel1 = named(new QFrame(page), "sPanel1");
    panel->setFixedHeight(70);
    panel->setFrameShape(QFrame::StyledPanel);
    // The page's eventFilter sees the panel's events before the panel does.
    panel->installEventFilter(page);

    // Captions are owned by the panel and not returned, since nothing changes them later.
    const auto label = [panel](const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, panel);
        l->setGeometry(x, y, w, 24);
        l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    };

    label(QStringLiteral("发音次数:"), 10, 8, 82);
    bar.sSpinEdit1 = named(new QSpinBox(panel), "sSpinEdit1");
    bar.sSpinEdit1->setRange(1, 99);
    bar.sSpinEdit1->setGeometry(94, 7, 58, 26);
    bar.sSpinEdit1->setToolTip(look.repeatTip);
    label(QStringLiteral("间隔时间:"), 10, 38, 82);
    bar.sSpinEdit2 = named(new QSpinBox(panel), "sSpinEdit2");
    bar.sSpinEdit2->setRange(1, 9);
    bar.sSpinEdit2->setGeometry(94, 37, 58, 26);
    bar.sSpinEdit2->setToolTip(look.pauseTip);

    bar.sCheckBox1 = makeCheckBox(panel, "sCheckBox1", look.firstCheck, look.firstCheckTip);
    bar.sCheckBox1->setGeometry(172, 8, 104, 24);
    bar.sCheckBox2 = makeCheckBox(panel, "sCheckBox2", QStringLiteral("关闭声音"), look.muteTip);
    bar.sCheckBox2->setGeometry(172, 38, 104, 24);

    label(QStringLiteral("朗读速度"), 290, 4, 90);
    bar.sTrackBar1 = makeSpeedSlider(panel, look.ticks);
    // The slider starts at y 28 in a panel 70 high, so a sliderHeight above 42 would be cut off.
    bar.sTrackBar1->setGeometry(286, 28, 176, look.sliderHeight);

    label(QStringLiteral("学习课程:"), 482, 8, 82);
    bar.SelLessonLabel = makeLessonLabel(panel, QRect(566, 8, look.lessonWidth, 24), page);
    label(QStringLiteral("学习内容:"), 482, 38, 82);
    // Without contentCombo the caption stands alone and no combo box is created, so code shared
    // between pages must not count on sComboBox1.
    if (look.contentCombo) {
        bar.sComboBox1 = named(new QComboBox(panel), "sComboBox1");
        bar.sComboBox1->setGeometry(566, 37, 130, 26);
        bar.sComboBox1->setToolTip(look.contentTip);
    }
    return bar;
}

}  // namespace velaro
