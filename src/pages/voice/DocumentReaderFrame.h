// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two reading pages, the introduction to pronunciation (TVoiceFrame1) and the grammar notes
// (TGrammarFrame): a table of contents as a tree in a side panel that folds away, and the chosen
// chapter as a formatted document beside it. Read-only; no sound.
#pragma once

#include "StudyFrame.h"

#include <QIcon>
#include <QString>

class QFrame;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velaro {

class Query;

class DocumentReaderFrame : public StudyFrame {
    Q_OBJECT
public:
    struct Tables {
        QString tree;      // Key, Parent, List
        QString document;  // Title, Data
        int openLevel;     // nodes at this level (0 = top) and deeper open a document
    };
    DocumentReaderFrame(AppContext& ctx, QWidget* parent, Tables tables);
    ~DocumentReaderFrame() override;

    void InitializationFrame() override;
    void releaseWork() override;
    void skinChanged(const Skin& skin) override;

    // --- handlers
    void DocDirectoryTreeView1Click();
    void sSpeedButton1Click();  // 收起目录
    void sSpeedButton2Click();  // 隐藏
    void sSpeedButton3Click();  // 展开目录
    // Opens the side panel again (its hot spot).
    void showGroupBar();
    // The document of a title, as the viewer shows it (empty when none).
    void openDocument(const QString& title);
    bool groupBarFolded() const;

    // --- controls
    QFrame* pnlGroupBar = nullptr;
    QToolButton* sSpeedButton1 = nullptr;
    QToolButton* sSpeedButton2 = nullptr;
    QToolButton* sSpeedButton3 = nullptr;
    QTreeWidget* DocDirectoryTreeView1 = nullptr;
    QTextBrowser* DBRichView1 = nullptr;
    QToolButton* hotSpot = nullptr;  // the folded panel's bar
    Query* ABSTable1 = nullptr;      // the tree table
    Query* ABSQuery1 = nullptr;      // the current document

private:
    void bindKeys();
    void loadTree();
    void applyPanelColour();
    void DocDirectoryTreeView1GetImageIndex(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void scrollToFirstLink();

    Tables tables_;
    QIcon pictures_[3];
    QFrame* foldedBar_ = nullptr;
};

// The introduction to Portuguese pronunciation (葡语语音).
class TVoiceFrame1 : public DocumentReaderFrame {
    Q_OBJECT
public:
    TVoiceFrame1(AppContext& ctx, QWidget* parent);
};

// The grammar notes (语法学习).
class TGrammarFrame : public DocumentReaderFrame {
    Q_OBJECT
public:
    TGrammarFrame(AppContext& ctx, QWidget* parent);
};

}  // namespace velaro
