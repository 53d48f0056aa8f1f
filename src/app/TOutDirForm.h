// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The output-folder window of the settings: a folder tree rooted at the file-system root and the
// home folder, where the learner picks or creates ("新建...") the folder for exported MP3 files
// and renames a folder in place. It reads the path from the settings window's edit box when it
// shows and writes the chosen path back to it; the setting itself is written by the settings
// window's OK. Created at start-up, shown by the settings window.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velaro {

class AppContext;

class TOutDirForm : public QDialog {
    Q_OBJECT
public:
    explicit TOutDirForm(AppContext& ctx, QWidget* parent = nullptr);

    // The edit box the window reads from and writes to (the settings window's sComboEdit1).
    void setPathEdit(QLineEdit* edit);

    // The folder path of a tree node, and the node of a path (expanding the way to it); null
    // when the path is not in the tree.
    static QString nodePath(const QTreeWidgetItem* node);
    QTreeWidgetItem* openAt(const QString& path);
    // Reads the sub-folders of a node again.
    void refreshNode(QTreeWidgetItem* node);

    // --- controls
    QLabel* sLabel1 = nullptr;  // 选择导出位置:
    QTreeWidget* sShellTreeView1 = nullptr;
    QPushButton* sBitBtn3 = nullptr;  // 新建...
    QPushButton* sBitBtn1 = nullptr;  // 确定
    QPushButton* sBitBtn2 = nullptr;  // 取消

public slots:
    void FormShow();
    void sBitBtn1Click();
    void sBitBtn2Click();
    void sBitBtn3Click();
    void sShellTreeView1Expanding(QTreeWidgetItem* node);
    void sShellTreeView1Edited(QTreeWidgetItem* node, int column);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTreeWidgetItem* addFolderNode(QTreeWidgetItem* parent, const QString& path,
                                   const QString& caption);
    void fillChildren(QTreeWidgetItem* node);
    void repathChildren(QTreeWidgetItem* node);

    AppContext& ctx;
    QPointer<QLineEdit> pathEdit_;
    bool filling_ = false;
};

}  // namespace velaro
