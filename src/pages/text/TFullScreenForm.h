// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The full-screen display: the current sentence or word of the live page in large white type on
// black over the whole screen, for reading at a distance, with its own previous, play and next
// controls and keys. It owns no data: it shows what the page shows and presses the page's own
// buttons through the page's FullScreenSource. It serves the study page only while CurrentModule
// is 1 (the word memorising page's browse mode) or 9 (the sentence page).
#pragma once

#include "StudyHost.h"

#include <QWidget>

class QFrame;
class QLabel;
class QToolButton;

namespace velaro {

class AppContext;
class StudyFrame;

class TFullScreenForm : public QWidget, public FullScreenDisplay {
    Q_OBJECT
public:
    explicit TFullScreenForm(AppContext& ctx, QWidget* parent = nullptr);
    ~TFullScreenForm() override;

    // The page that the controls drive: StudyPage while CurrentModule is 1 or 9, otherwise none.
    FullScreenSource* servedSource() const;

    // --- FullScreenDisplay
    void openFor(FullScreenSource& source) override;
    bool isShowing() const override { return isVisible(); }
    void showItem(const FullScreenSource& source) override;
    void showLesson(const QString& lesson) override;
    void takeFocus() override;

    QFrame* LessonPanel = nullptr;
    QLabel* LessonLabel = nullptr;
    QFrame* LearnPanel = nullptr;
    QLabel* LL_DispLabel = nullptr;
    QFrame* ChinesePanel = nullptr;
    QLabel* LL_ChineseLabel = nullptr;
    QFrame* CtrlPanel = nullptr;
    QWidget* CtrlBlock = nullptr;          // the 280 x 83 block kept centred in CtrlPanel
    QToolButton* sSpeedButton1 = nullptr;  // play
    QToolButton* sSpeedButton2 = nullptr;  // "<"
    QToolButton* sSpeedButton3 = nullptr;  // ">"
    QLabel* LL_JLabel = nullptr;           // counter

    static constexpr int kLessonPanelHeight = 36;
    static constexpr int kCtrlPanelHeight = 85;
    static constexpr int kCtrlBlockWidth = 280;
    static constexpr int kCtrlBlockHeight = 83;

public slots:
    void sSpeedButton1Click();
    void sSpeedButton2Click();
    void sSpeedButton3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void layoutPanels();
    void coverScreen();
    void popupMenu(const QPoint& globalPos);

    AppContext& ctx;
};

}  // namespace velaro
