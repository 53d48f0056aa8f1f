// The pages of the navigation bar's groups: large icon-over-text buttons from the top. In the
// first three the last pressed button stays down.
#pragma once

#include "LookBar.h"

namespace velaro {

// 葡语发音: 葡语语音, 葡语字母, 葡语音标.
class TBarFrame1 : public BarPage {
    Q_OBJECT
public:
    explicit TBarFrame1(QWidget* parent);
    QToolButton* BarButton1;
    QToolButton* BarButton2;
    QToolButton* BarButton3;
};

// 单词课文: 单词初记, 单词复习, 迷你单词, 单词连线, 阅读课文 (top to bottom).
class TBarFrame2 : public BarPage {
    Q_OBJECT
public:
    explicit TBarFrame2(QWidget* parent);
    QToolButton* BarButton1;
    QToolButton* BarButton2;
    QToolButton* BarButton3;
    QToolButton* BarButton5;
    QToolButton* BarButton4;
};

// 语音语法: MP3制作, 语音复读, 语法学习.
class TBarFrame3 : public BarPage {
    Q_OBJECT
public:
    explicit TBarFrame3(QWidget* parent);
    QToolButton* BarButton1;
    QToolButton* BarButton2;
    QToolButton* BarButton3;
};

// 系统设置.
class TBarFrame4 : public BarPage {
    Q_OBJECT
public:
    explicit TBarFrame4(QWidget* parent);
    QToolButton* BarButton1;
};

// 软件帮助: 软件帮助, 关    于, 软件主页, 用户反馈.
class TBarFrame6 : public BarPage {
    Q_OBJECT
public:
    explicit TBarFrame6(QWidget* parent);
    QToolButton* BarButton1;
    QToolButton* BarButton2;
    QToolButton* BarButton3;
    QToolButton* BarButton4;
};

}  // namespace velaro
