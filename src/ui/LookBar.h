// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The navigation bar: folding groups stacked vertically, at most one open. Opening a group
// creates its bar page afresh (the previous bar page is destroyed), so a bar page always starts
// in its designed state. Also the large icon-over-text buttons that fill the bar pages and the
// home page.
#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <functional>

class QVBoxLayout;
class QButtonGroup;

namespace velaro {

// A large button with its icon above its caption. role: "barButton" or "homeButton" (the skin
// styles them by it).
QToolButton* makeIconButton(QWidget* parent, const QString& objectName, const QString& caption,
                            const QIcon& icon, QSize size, QSize iconSize, const char* role);

class LookBar : public QWidget {
    Q_OBJECT
public:
    using PageFactory = std::function<QWidget*(QWidget* parent)>;

    explicit LookBar(QWidget* parent = nullptr);

    // Adds a group at the bottom; returns its index.
    int addGroup(const QString& objectName, const QString& title, const QIcon& icon,
                 PageFactory createPage);
    int groupCount() const { return int(groups_.size()); }
    QToolButton* groupTitle(int index) const;

    int openIndex() const { return open_; }
    QWidget* barPage() const { return page_; }

    // Opens a group: the previous bar page is destroyed, the new one created and shown, then
    // barPageCreated is emitted. Opening the open group again creates nothing.
    void openGroup(int index);

signals:
    // A learner's click on a group title, before the group opens.
    void groupTitleClicked(int index);
    void barPageCreated(int index, QWidget* page);

private:
    struct Group {
        QToolButton* title = nullptr;
        QWidget* holder = nullptr;
        PageFactory create;
    };
    QVBoxLayout* layout_;
    QList<Group> groups_;
    QPointer<QWidget> page_;
    int open_ = -1;
};

// The page of one group: a column of large buttons from the top. With stayDown, the last pressed
// button of the page stays down until another one is pressed or releaseButtons() is called.
class BarPage : public QWidget {
    Q_OBJECT
public:
    BarPage(QWidget* parent, bool stayDown);
    QToolButton* addButton(const QString& objectName, const QString& caption, const QIcon& icon,
                           int height);
    QList<QToolButton*> buttons() const { return buttons_; }
    // Shows the first `count` buttons released (none down).
    void releaseButtons(int count);

private:
    QVBoxLayout* layout_;
    QButtonGroup* group_ = nullptr;
    QList<QToolButton*> buttons_;
};

}  // namespace velaro
