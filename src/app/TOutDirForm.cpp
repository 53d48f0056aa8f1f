// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TOutDirForm.h"

#include "AppContext.h"
#include "Dialogs.h"
#include "NewFolder.h"
#include "PageKit.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

namespace velaro {

namespace {

// Full path of the node's folder, with forward slashes. The caption is only for display, so every
// disk operation goes by this value.
constexpr int kPathRole = Qt::UserRole;
// True once the sub-folders have been read into the tree. It stays true for an empty folder too,
// which tells "read, nothing there" from "not read yet".
constexpr int kFilledRole = Qt::UserRole + 1;

// Windows file names are the same in any case.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif

// Ends a folder path with exactly one slash for joining or prefix tests. "/" stays "/", so a child
// becomes "/home" and not "//home". "/home/ann" becomes "/home/ann/", which "/home/anna" does not
// start with.
QString withSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Blocks the tree's change handler while the program itself edits nodes.
struct FillingGuard {
    explicit FillingGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    // Puts back the earlier value rather than false, so a guard ending inside another one does not
    // unblock the handler too soon.
    ~FillingGuard() { flag_ = old_; }
    bool& flag_;
    bool old_;
};

}  // namespace

// Lays out the controls at fixed positions, adds the top-level nodes and connects the signals
// last. No sub-folder is read here and no path is selected; that waits for FormShow.
TOutDirForm::TOutDirForm(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ctx(context) {
    setObjectName(QStringLiteral("OutDirForm"));
    setWindowTitle(QStringLiteral("输出位置"));
    setFixedSize(334, 437);

    sLabel1 = named(new QLabel(QStringLiteral("选择导出位置:"), this), "sLabel1");
    sLabel1->setGeometry(12, 12, 200, 26);
    sBitBtn3 = named(new QPushButton(QStringLiteral("新建..."), this), "sBitBtn3");
    sBitBtn3->setGeometry(238, 8, 84, 32);
    sBitBtn3->setToolTip(QStringLiteral("在选中的文件夹里新建一个文件夹"));

    sShellTreeView1 = named(new QTreeWidget(this), "sShellTreeView1");
    sShellTreeView1->setAccessibleName(QStringLiteral("选择导出位置"));
    sShellTreeView1->setGeometry(12, 46, 310, 336);
    sShellTreeView1->setHeaderHidden(true);
    sShellTreeView1->setColumnCount(1);
    sShellTreeView1->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::SelectedClicked);
    sShellTreeView1->setToolTip(QStringLiteral("按 F2 或再次单击选中的文件夹可以改名"));

    sBitBtn1 = named(new QPushButton(QStringLiteral("确定"), this), "sBitBtn1");
    sBitBtn1->setIcon(studyIcon(StudyIcon::Right));
    sBitBtn1->setGeometry(76, 394, 84, 32);
    sBitBtn1->setDefault(true);
    sBitBtn2 = named(new QPushButton(QStringLiteral("取消"), this), "sBitBtn2");
    sBitBtn2->setIcon(studyIcon(StudyIcon::Wrong));
    sBitBtn2->setGeometry(174, 394, 84, 32);

    // The computer's root (on Windows each drive) and the learner's home folder last.
    {
        FillingGuard guard(filling_);
        for (const QFileInfo& drive : QDir::drives()) {
            const QString path = drive.absoluteFilePath();
            // A drive such as "C:/" is captioned with native separators, as "C:\", while the
            // stored path keeps the forward slash. The caption of "/" is a fixed text.
            addFolderNode(
                nullptr, path,
                path == QLatin1String("/")
                    ? QStringLiteral("计算机 (/)")
                    : QStringLiteral("本地磁盘 (%1)").arg(QDir::toNativeSeparators(path)));
        }
        // Home must stay the last top-level node: openAt takes the node at topLevelItemCount() - 1
        // for it and treats those before it as drives.
        addFolderNode(nullptr, QDir::homePath(),
                      QStringLiteral("主文件夹 (%1)").arg(QDir(QDir::homePath()).dirName()));
    }

    connect(sShellTreeView1, &QTreeWidget::itemExpanded, this,
            &TOutDirForm::sShellTreeView1Expanding);
    // itemChanged fires for any change to a node, be it path, icon or flags, and not only for a
    // name typed by the learner. The filling_ flag tells the two apart.
    connect(sShellTreeView1, &QTreeWidget::itemChanged, this, &TOutDirForm::sShellTreeView1Edited);
    connect(sBitBtn1, &QPushButton::clicked, this, &TOutDirForm::sBitBtn1Click);
    connect(sBitBtn2, &QPushButton::clicked, this, &TOutDirForm::sBitBtn2Click);
    connect(sBitBtn3, &QPushButton::clicked, this, &TOutDirForm::sBitBtn3Click);
}

// Call this before the window is shown, since FormShow reads the box. The pointer is guarded and
// turns null if the box is destroyed; the window then opens at the home folder and OK writes
// nothing.
void TOutDirForm::setPathEdit(QLineEdit* edit) {
    pathEdit_ = edit;
}

// ---------------------------------------------------------------------------------------------
// The tree

QTreeWidgetItem* TOutDirForm::addFolderNode(QTreeWidgetItem* parent, const QString& path,
                                            const QString& caption) {
    static const QFileIconProvider icons;
    // The node joins the tree at once and belongs to it, so each setter below can raise
    // itemChanged. Callers hold a FillingGuard for that reason.
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(sShellTreeView1);
    node->setText(0, caption);
    node->setData(0, kPathRole, path);
    node->setData(0, kFilledRole, false);
    node->setIcon(0, icons.icon(QFileInfo(path)));
    // Sub-folders are read when the node opens.
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // Without the editable flag a top-level node cannot be renamed; sShellTreeView1Edited also
    // ignores nodes that have no parent.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (parent) flags |= Qt::ItemIsEditable;  // the two roots keep their names
    node->setFlags(flags);
    return node;
}

// A null node gives an empty string, so callers need no check of their own.
QString TOutDirForm::nodePath(const QTreeWidgetItem* node) {
    return node ? node->data(0, kPathRole).toString() : QString();
}

// Reads one level of sub-folders, once. A node already marked as filled returns at once, which
// makes this cheap to call on every expansion and on each step of openAt. To force a new reading,
// use refreshNode.
void TOutDirForm::fillChildren(QTreeWidgetItem* node) {
    if (!node || node->data(0, kFilledRole).toBool()) return;
    FillingGuard guard(filling_);
    // takeChildren hands the old nodes over to the caller, so they must be deleted here. Pointers
    // to them are invalid afterwards.
    qDeleteAll(node->takeChildren());
    const QString path = nodePath(node);
    // Hidden folders are left out, as QDir::Hidden is not asked for. A folder that cannot be read
    // gives an empty list, the same as one without sub-folders.
    const QFileInfoList folders = QDir(path).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& folder : folders)
        addFolderNode(node, withSlash(path) + folder.fileName(), folder.fileName());
    node->setData(0, kFilledRole, true);
    // The arrow was shown before anything was known about the folder; with nothing inside, it goes
    // away.
    if (folders.isEmpty())
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Clears the filled mark so that fillChildren really reads the disk again. All nodes below are
// replaced by new ones: pointers to them must be looked up afresh, and branches that were open
// below start out closed. The arrow is restored first because an earlier empty reading may have
// removed it.
void TOutDirForm::refreshNode(QTreeWidgetItem* node) {
    if (!node) return;
    {
        FillingGuard guard(filling_);
        node->setData(0, kFilledRole, false);
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    fillChildren(node);
}

void TOutDirForm::sShellTreeView1Expanding(QTreeWidgetItem* node) {
    fillChildren(node);
}

// Walks from a top-level node down the path, reading each level on the way. With home "/home/ann",
// the path "/home/ann/Music/mp3" starts at the home node with the rest "/Music/mp3" and goes
// through "Music" to "mp3". If a part is missing, the deepest folder reached is still selected,
// but the result is null.
QTreeWidgetItem* TOutDirForm::openAt(const QString& path) {
    const QString target = QDir::cleanPath(path);
    const QString home = QDir::cleanPath(QDir::homePath());
    const Qt::CaseSensitivity cs = kFileNameCase;
    const int homeNode = sShellTreeView1->topLevelItemCount() - 1;
    QTreeWidgetItem* node = sShellTreeView1->topLevelItem(0);
    QString rest = target;
    // Home is tested before the drives, as "/" is a prefix of the home path too and would lead to
    // it the long way round. The added slash keeps "/home/anna" out of "/home/ann".
    if (target.compare(home, cs) == 0 || target.startsWith(withSlash(home), cs)) {
        node = sShellTreeView1->topLevelItem(homeNode);
        rest = target.mid(home.size());
    } else {
        for (int i = 0; i < homeNode; ++i) {
            const QString root = nodePath(sShellTreeView1->topLevelItem(i));
            // The path "/mnt/mp3" matches the root "/" and leaves "mnt/mp3".
            if (withSlash(target).startsWith(root, cs)) {
                node = sShellTreeView1->topLevelItem(i);
                rest = target.mid(root.size());
                break;
            }
        }
    }
    // Skipping empty parts drops the leading slash that cutting off home leaves. If the path is
    // home itself, no part remains and the loop ends with the home node.
    const QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool found = true;
    for (const QString& part : parts) {
        fillChildren(node);
        // Looks the name up in the node's present children, so a second call after refreshNode
        // sees the new ones.
        const auto childNamed = [node, &part]() -> QTreeWidgetItem* {
            for (int i = 0; i < node->childCount(); ++i)
                if (QFileInfo(nodePath(node->child(i))).fileName() == part) return node->child(i);
            return nullptr;
        };
        QTreeWidgetItem* next = childNamed();
        if (!next) {
            // Folders made since the node was read.
            refreshNode(node);
            next = childNamed();
        }
        if (!next) {
            found = false;
            break;
        }
        // Only the folders above the target are opened. The expansion signal calls fillChildren
        // again, which returns at once because this node is already filled.
        node->setExpanded(true);
        node = next;
    }
    // The tree opens as far as the path goes.
    sShellTreeView1->setCurrentItem(node);
    sShellTreeView1->scrollToItem(node);
    return found ? node : nullptr;
}

// Drops the nodes below a renamed folder, since their stored paths still begin with the old name.
// The node is closed as well: only a new expansion raises the signal that reads the children
// again.
void TOutDirForm::repathChildren(QTreeWidgetItem* node) {
    FillingGuard guard(filling_);
    node->setExpanded(false);
    qDeleteAll(node->takeChildren());
    node->setData(0, kFilledRole, false);
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

// Turns an edited caption into a rename on disk. The in-place editor changes only the text, so the
// path role still holds the old location: "/home/ann/mp3" edited to "audio" is renamed to
// "/home/ann/audio". If that fails, the caption goes back; if it succeeds, the stored path
// follows.
void TOutDirForm::sShellTreeView1Edited(QTreeWidgetItem* node, int column) {
    if (filling_ || column != 0 || !node || !node->parent()) return;
    const QString oldPath = nodePath(node);
    const QString oldName = QFileInfo(oldPath).fileName();
    const QString name = node->text(0).trimmed();
    if (name == oldName) return;
    const QString target = withSlash(nodePath(node->parent())) + name;
    const bool valid = !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
                       name != QLatin1String(".") && name != QLatin1String("..");
    // The tests run from left to right, so the disk is touched only for a valid name that is still
    // free.
    if (!valid || QFileInfo::exists(target) || !QDir().rename(oldPath, target)) {
        {
            FillingGuard guard(filling_);
            node->setText(0, oldName);
        }
        // A valid name whose target does not exist can only have failed in the rename itself,
        // hence the third text.
        const QString why =
            !valid ? QStringLiteral("名称不能为空，也不能含有“/”。")
                   : (QFileInfo::exists(target) ? QStringLiteral("已有同名的文件或文件夹。")
                                                : QStringLiteral("没有权限，或文件夹正在使用。"));
        ctx.dialogs().message(this, QStringLiteral("提示"),
                              QStringLiteral("文件夹 ") + QDir::toNativeSeparators(oldPath) +
                                  QStringLiteral(" 不能改名为“") + name + QStringLiteral("”！") +
                                  why,
                              DialogIcon::Warning, {DialogButton::Ok});
        return;
    }
    {
        // Path and caption change together under the guard, so the handler does not take the
        // corrected text for another edit.
        FillingGuard guard(filling_);
        node->setText(0, name);
        node->setData(0, kPathRole, target);
    }
    // The sub-folders are read again under the new path when the node opens.
    repathChildren(node);
}

// ---------------------------------------------------------------------------------------------
// Showing and the buttons

void TOutDirForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Acting on them would throw away the folder the learner has just selected.
    if (!event->spontaneous()) FormShow();
}

void TOutDirForm::FormShow() {
    const QString text = pathEdit_ ? pathEdit_->text().trimmed() : QString();
    // Only a full path is acted on: a relative one would depend on the program's working folder.
    if (!text.isEmpty() && QDir::isAbsolutePath(text)) {
        // Cleaning removes a trailing slash and any ".." parts, so the path compares with those
        // stored in the tree.
        const QString path = QDir::cleanPath(text);
        // One level only: the parent must exist. A folder that cannot be made is not reported;
        // the tree opens as far as it can.
        if (!QFileInfo::exists(path)) QDir().mkdir(path);
        openAt(path);
    } else {
        openAt(QDir::homePath());
    }
    sShellTreeView1->setFocus();
}

void TOutDirForm::sBitBtn1Click() {
    QTreeWidgetItem* node = sShellTreeView1->currentItem();
    // The path is written with native separators; cleanPath turns them back when FormShow reads
    // the box next time.
    if (node && pathEdit_) pathEdit_->setText(QDir::toNativeSeparators(nodePath(node)));
    accept();
}

void TOutDirForm::sBitBtn2Click() {
    reject();
}

// Creates a folder inside the selected one, then starts the in-place editor on it. The name typed
// there goes through sShellTreeView1Edited like any other rename; leaving the editor without a
// change keeps the candidate name.
void TOutDirForm::sBitBtn3Click() {
    QTreeWidgetItem* node = sShellTreeView1->currentItem();
    if (!node) return;
    const QString candidate = newFolderCandidate(nodePath(node));
    QDir().mkdir(candidate);
    // What counts is whether the folder is there afterwards, not what mkdir returned.
    if (!QFileInfo(candidate).isDir()) {
        ctx.dialogs().message(this, QStringLiteral("提示"),
                              QStringLiteral("文件夹 ") + QDir::toNativeSeparators(candidate) +
                                  QStringLiteral(" 不能创建！"),
                              DialogIcon::Warning, {DialogButton::Ok});
        return;
    }
    // The new folder gets its node only by reading the parent again, so it is then searched for by
    // its path.
    refreshNode(node);
    QTreeWidgetItem* made = nullptr;
    for (int i = 0; i < node->childCount(); ++i) {
        if (nodePath(node->child(i)) == candidate) {
            made = node->child(i);
            break;
        }
    }
    if (!made) return;
    sShellTreeView1->setCurrentItem(made);
    sShellTreeView1->setFocus();
    // The parent must be open before the editor starts, since a node inside a closed branch has no
    // place on screen for one.
    node->setExpanded(true);
    sShellTreeView1->editItem(made, 0);
    sShellTreeView1->scrollToItem(made);
}

}  // namespace velaro
