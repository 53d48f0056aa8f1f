// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentReaderFrame.h"

#include "AppContext.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "Query.h"
#include "Skin.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <utility>

namespace velaro {

namespace {

// Shows a table of contents read from one database table beside the chapter read from another; the
// Tables value given to the constructor names both and sets the depth at which nodes hold
// chapters. InitializationFrame fills the tree once, linking rows to their parents by key. A click
// or a bound key then makes a node current, and DocDirectoryTreeView1Click looks its text up as a
// chapter title and puts the HTML in the viewer. Making a node current from code changes only the
// pictures, so code that also wants the chapter must call the click handler itself.
const QString kGrammarAlias = QStringLiteral("Grammar");

// The tree's three pictures: a closed book (chapters), an open book (the selected node) and the
// house of the first node.
QIcon drawPicture(int which) {
    // Transparent ground, so the tree's own background and selection colour show around the shape.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (which == 0) {
        p.setPen(QColor(0x2E, 0x5C, 0x8A));
        p.setBrush(QColor(0x7F, 0xA8, 0xD8));
        p.drawRoundedRect(QRectF(3.5, 1.5, 10, 13), 1.5, 1.5);
        p.drawLine(QPointF(5.5, 2), QPointF(5.5, 14));
    } else if (which == 1) {
        p.setPen(QColor(0x8A, 0x5C, 0x2E));
        p.setBrush(QColor(0xF6, 0xE3, 0xA8));
        p.drawPolygon(QPolygonF({{1.5, 3.5}, {7.5, 4.5}, {7.5, 14.5}, {1.5, 13.5}}));
        p.drawPolygon(QPolygonF({{14.5, 3.5}, {8.5, 4.5}, {8.5, 14.5}, {14.5, 13.5}}));
    } else {
        p.setPen(QColor(0x2E, 0x6A, 0x2E));
        p.setBrush(QColor(0x9C, 0xD0, 0x8C));
        p.drawPolygon(
            QPolygonF({{8, 1.5}, {15, 8}, {13, 8}, {13, 14.5}, {3, 14.5}, {3, 8}, {1, 8}}));
    }
    return QIcon(pixmap);
}

// Counts the ancestors: a top-level node gives 0, its child 1, its grandchild 2. The result is
// compared with Tables::openLevel, which uses the same numbering. The item must not be null.
int levelOf(const QTreeWidgetItem* item) {
    int level = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent()) ++level;
    return level;
}

}  // namespace

DocumentReaderFrame::DocumentReaderFrame(AppContext& context, QWidget* parent, Tables tables)
    : StudyFrame(context, parent), tables_(std::move(tables)) {
    setFrameShape(QFrame::NoFrame);
    resize(designSize());
    // The index is the picture number of drawPicture: 0 closed book, 1 open book, 2 house.
    // loadTree and the image handler rely on this order.
    for (int i = 0; i < 3; ++i) pictures_[i] = drawPicture(i);
    ABSTable1 = named(new Query(ctx.catalog(), this), "ABSTable1");
    ABSTable1->setDatabaseName(kGrammarAlias);
    ABSQuery1 = named(new Query(ctx.catalog(), this), "ABSQuery1");
    ABSQuery1->setDatabaseName(kGrammarAlias);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    pnlGroupBar = named(new QFrame(this), "pnlGroupBar");
    pnlGroupBar->setFixedWidth(230);
    auto* side = new QVBoxLayout(pnlGroupBar);
    side->setContentsMargins(4, 4, 4, 4);
    side->setSpacing(4);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    const auto tool = [this](const char* name, const QString& hint, QStyle::StandardPixmap pm) {
        auto* b = named(new QToolButton(pnlGroupBar), name);
        b->setToolTip(hint);
        b->setIcon(style()->standardIcon(pm));
        b->setAutoRaise(true);
        b->setFixedSize(24, 24);
        // A mouse click on these buttons does not take the keyboard focus; they remain reachable
        // with Tab.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    sSpeedButton1 = tool("sSpeedButton1", QStringLiteral("收起目录"), QStyle::SP_ArrowUp);
    sSpeedButton3 = tool("sSpeedButton3", QStringLiteral("展开目录"), QStyle::SP_ArrowDown);
    sSpeedButton2 = tool("sSpeedButton2", QStringLiteral("隐藏"), QStyle::SP_ArrowLeft);
    bar->addWidget(sSpeedButton1);
    bar->addWidget(sSpeedButton3);
    bar->addStretch(1);
    bar->addWidget(sSpeedButton2);
    side->addLayout(bar);

    DocDirectoryTreeView1 = named(new QTreeWidget(pnlGroupBar), "DocDirectoryTreeView1");
    DocDirectoryTreeView1->setHeaderHidden(true);
    DocDirectoryTreeView1->setColumnCount(1);
    DocDirectoryTreeView1->setIndentation(19);
    // Without root decoration the top-level nodes have no expander arrow, so a double click or the
    // two buttons above open and close them.
    DocDirectoryTreeView1->setRootIsDecorated(false);
    DocDirectoryTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DocDirectoryTreeView1->setFont(pixelFont(QStringLiteral("宋体"), 16));
    DocDirectoryTreeView1->setStyleSheet(QStringLiteral("QTreeWidget { color: black; }"));
    DocDirectoryTreeView1->setExpandsOnDoubleClick(true);
    side->addWidget(DocDirectoryTreeView1, 1);
    layout->addWidget(pnlGroupBar);

    // The folded panel: a narrow bar whose hot spot opens it again.
    foldedBar_ = new QFrame(this);
    foldedBar_->setFixedWidth(18);
    auto* folded = new QVBoxLayout(foldedBar_);
    folded->setContentsMargins(0, 4, 0, 4);
    hotSpot = named(new QToolButton(foldedBar_), "hotSpot");
    hotSpot->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    hotSpot->setAutoRaise(true);
    hotSpot->setToolTip(QStringLiteral("显示目录"));
    hotSpot->setFixedSize(16, 60);
    folded->addWidget(hotSpot);
    folded->addStretch(1);
    // Exactly one of pnlGroupBar and foldedBar_ is meant to show at a time; the page starts with
    // the full panel, and sSpeedButton2Click and showGroupBar swap the two.
    foldedBar_->hide();
    layout->addWidget(foldedBar_);

    DBRichView1 = named(new QTextBrowser(this), "DBRichView1");
    DBRichView1->setReadOnly(true);
    DBRichView1->setAccessibleName(QStringLiteral("正文"));
    // Otherwise the browser would try to load a clicked link as a new source and replace the
    // chapter, which comes from the database and has no address. The anchorClicked handler below
    // decides instead.
    DBRichView1->setOpenLinks(false);
    QFont normal = pixelFont(QStringLiteral("MS Reference Sans Serif"), 16);
    // Applies to text for which the chapter's HTML sets no font of its own.
    DBRichView1->document()->setDefaultFont(normal);
    layout->addWidget(DBRichView1, 1);

    connect(sSpeedButton1, &QToolButton::clicked, this, &DocumentReaderFrame::sSpeedButton1Click);
    connect(sSpeedButton2, &QToolButton::clicked, this, &DocumentReaderFrame::sSpeedButton2Click);
    connect(sSpeedButton3, &QToolButton::clicked, this, &DocumentReaderFrame::sSpeedButton3Click);
    connect(hotSpot, &QToolButton::clicked, this, &DocumentReaderFrame::showGroupBar);
    connect(DocDirectoryTreeView1, &QTreeWidget::itemClicked, this,
            &DocumentReaderFrame::DocDirectoryTreeView1Click);
    // Connected before loadTree runs, so the first node set there already passes through the
    // handler.
    connect(DocDirectoryTreeView1, &QTreeWidget::currentItemChanged, this,
            &DocumentReaderFrame::DocDirectoryTreeView1GetImageIndex);
    // Within a document, links lead to its anchors.
    connect(DBRichView1, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // "#part2" has a fragment and an empty path and scrolls; "other.html#part2" or a link
        // without a fragment does nothing.
        if (url.hasFragment() && url.path().isEmpty()) DBRichView1->scrollToAnchor(url.fragment());
    });
    // Comes last because it also sets properties of the tree, which must exist by then.
    bindKeys();
}

DocumentReaderFrame::~DocumentReaderFrame() = default;

void DocumentReaderFrame::bindKeys() {
    // ←/→ open the chapter before or after the current one (the nodes that hold a document, in
    // the tree's order), Home the first; Enter opens the node the tree's cursor stands on.
    // Every node in the tree's order, with whether it holds a chapter.
    const auto nodes = [this] {
        // The list is built anew for each key press, so it holds no pointers to items that a later
        // loadTree has deleted. The iterator also visits nodes inside collapsed branches.
        QList<std::pair<QTreeWidgetItem*, bool>> list;
        for (QTreeWidgetItemIterator it(DocDirectoryTreeView1); *it; ++it)
            list.append({*it, levelOf(*it) >= tables_.openLevel});
        return list;
    };
    // Does for the keyboard what a mouse click does: shows the node, makes it current and opens
    // it. Enter passes the current item, which may be null in an empty tree.
    const auto open = [this](QTreeWidgetItem* item) {
        if (!item) return;
        // The target may lie in a collapsed branch, so its ancestors are opened before scrolling
        // to it.
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
        DocDirectoryTreeView1->setCurrentItem(item);
        // DocDirectoryTreeView1Click ignores a current node that is not selected, so the selection
        // is made certain here.
        item->setSelected(true);
        DocDirectoryTreeView1->scrollToItem(item);
        // Setting the current item does not emit itemClicked, so the handler is called directly.
        DocDirectoryTreeView1Click();
    };
    // The nearest chapter after (delta 1) or before (delta -1) the current node; from no
    // current node, the first chapter.
    const auto step = [this, nodes, open](int delta) {
        const auto list = nodes();
        qsizetype at = -1;
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list[i].first == DocDirectoryTreeView1->currentItem()) at = i;
        // With no current node, at is -1 and a step of 1 starts the search at index 0; a step of
        // -1 would start at -2 and find nothing.
        if (at < 0) delta = 1;
        // Nodes that hold no chapter are passed over. With part, ch1, ch2, part, ch3 and ch2
        // current (index 2), a step of 1 skips index 3 and opens index 4. At either end the loop
        // runs out and the current chapter stays.
        for (qsizetype i = at + delta; i >= 0 && i < list.size(); i += delta) {
            if (list[i].second) {
                open(list[i].first);
                return;
            }
        }
    };
    auto* keys = new PageKeys(this);
    keys->bind(Qt::Key_Left, [step] { step(-1); })
        .bind(Qt::Key_Right, [step] { step(1); })
        .bind(Qt::Key_Home,
              [nodes, open] {
                  for (const auto& [item, chapter] : nodes())
                      if (chapter) return open(item);
              })
        .bind(Qt::Key_Return, [this, open] { open(DocDirectoryTreeView1->currentItem()); });
    DocDirectoryTreeView1->setAccessibleName(QStringLiteral("目录"));
    DocDirectoryTreeView1->setToolTip(
        QStringLiteral("目录：回车打开所选章节，← → 上一章、下一章，Home 第一章"));
}

void DocumentReaderFrame::InitializationFrame() {
    applyPanelColour();
    loadTree();
    // Opens all branches and gives the tree the focus, just as the button does. No chapter is
    // opened yet.
    if (DocDirectoryTreeView1->topLevelItemCount() > 0) sSpeedButton3Click();
}

// Closing is enough: loadTree and openDocument each close their query and set its SQL afresh
// before opening it. The tree and the displayed chapter do not depend on the open queries.
void DocumentReaderFrame::releaseWork() {
    ABSTable1->close();
    ABSQuery1->close();
}

void DocumentReaderFrame::skinChanged(const Skin&) {
    applyPanelColour();
}

// Runs at initialization and again on each change of skin. The panel's rule is tied to its object
// name so that it does not spread to the buttons and the tree inside. The one argument fills both
// gradient stops, which gives a flat colour.
void DocumentReaderFrame::applyPanelColour() {
    const QColor border = ctx.skin().borderColor();
    const QString c = border.name();
    pnlGroupBar->setStyleSheet(
        QStringLiteral("#pnlGroupBar { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 %1, stop:1 %1); }")
            .arg(c));
    foldedBar_->setStyleSheet(QStringLiteral("background: %1;").arg(c));
    hotSpot->setStyleSheet(QStringLiteral("background: %1;").arg(c));
}

// Works in two passes: the first creates an item for each row and notes its parent key, the second
// links the items once all keys are known. Siblings therefore keep the order of the rows.
void DocumentReaderFrame::loadTree() {
    DocDirectoryTreeView1->clear();
    QList<QTreeWidgetItem*> order;
    QHash<QString, QTreeWidgetItem*> byKey;
    QList<QPair<QTreeWidgetItem*, QString>> parents;
    try {
        ABSTable1->close();
        ABSTable1->clearSql();
        // A table name cannot be a bound parameter, so it is put into the text; it comes from the
        // page's constructor, not from user input.
        ABSTable1->addSql(QStringLiteral("select * from %1").arg(tables_.tree));
        ABSTable1->open();
        for (ABSTable1->first(); !ABSTable1->eof(); ABSTable1->next()) {
            auto* item =
                new QTreeWidgetItem(QStringList(ABSTable1->fieldText(QStringLiteral("List"))));
            item->setToolTip(0, item->text(0));
            const QString key = ABSTable1->fieldText(QStringLiteral("Key"));
            // If two rows share a key, the later one replaces the earlier here and receives the
            // children; both still appear in the tree.
            byKey.insert(key, item);
            // A null string marks a row without a parent and is tested with isNull below; an empty
            // but non-null key is looked up like others.
            parents << qMakePair(item, ABSTable1->fieldIsNull(QStringLiteral("Parent"))
                                           ? QString()
                                           : ABSTable1->fieldText(QStringLiteral("Parent")));
        }
    } catch (const DatabaseError& e) {
        ctx.dialogs().errorReport(this, e.message());
        return;
    }
    // Rows may name a parent that comes later; a parent that does not exist (or the node
    // itself) makes a top-level node rather than losing it.
    for (const auto& [item, parentKey] : parents) {
        // An unknown key yields nullptr, the same as having no parent.
        QTreeWidgetItem* parent = parentKey.isNull() ? nullptr : byKey.value(parentKey);
        if (parent == item) parent = nullptr;
        // Walks up from the intended parent; meeting the item itself means the link would close a
        // ring. If A names B and B names A, A is placed under B first; then for B the walk goes A,
        // B and finds itself, so B becomes top-level with A below it.
        for (QTreeWidgetItem* p = parent; p; p = p->parent())
            if (p == item) parent = nullptr;  // a cycle
        if (parent)
            parent->addChild(item);
        else
            DocDirectoryTreeView1->addTopLevelItem(item);
    }
    // Only top-level nodes get a picture: the house for the first, the closed book for the rest.
    // Deeper nodes have none until they become current.
    for (int i = 0; i < DocDirectoryTreeView1->topLevelItemCount(); ++i)
        DocDirectoryTreeView1->topLevelItem(i)->setIcon(0, pictures_[i == 0 ? 2 : 0]);
    if (DocDirectoryTreeView1->topLevelItemCount() > 0)
        DocDirectoryTreeView1->setCurrentItem(DocDirectoryTreeView1->topLevelItem(0));
}

// Keeps the pictures in step with the current node. The node being left goes back to its resting
// picture, a closed book at top level or none deeper down, before the new one gets the open book.
// The first top-level node keeps its house in both states. Either argument may be null, for
// instance when nothing was current before.
void DocumentReaderFrame::DocDirectoryTreeView1GetImageIndex(QTreeWidgetItem* current,
                                                             QTreeWidgetItem* previous) {
    QTreeWidgetItem* first = DocDirectoryTreeView1->topLevelItem(0);
    const auto picture = [&](QTreeWidgetItem* item, bool selected) {
        if (!item) return;
        if (item == first)
            item->setIcon(0, pictures_[2]);
        else if (selected)
            item->setIcon(0, pictures_[1]);
        else
            item->setIcon(0, item->parent() ? QIcon() : pictures_[0]);
    };
    picture(previous, false);
    picture(current, true);
}

void DocumentReaderFrame::DocDirectoryTreeView1Click() {
    QTreeWidgetItem* item = DocDirectoryTreeView1->currentItem();
    // A node can be current without being selected; such a node is not opened.
    if (!item || !item->isSelected()) return;
    // A node above openLevel only groups others. The displayed chapter then stays, and the next
    // call just moves it back to its first link.
    if (levelOf(item) >= tables_.openLevel) openDocument(item->text(0));
    scrollToFirstLink();
}

void DocumentReaderFrame::openDocument(const QString& title) {
    // Holds back repainting so that the empty view between clear and setHtml does not flash. Both
    // ways out must switch it on again, or the viewer would stay frozen.
    DBRichView1->setUpdatesEnabled(false);
    QString html;
    try {
        ABSQuery1->close();
        ABSQuery1->clearSql();
        // The title is a bound parameter: a quote in a node's text is only a character.
        ABSQuery1->addSql(
            QStringLiteral("Select * From %1 Where Title=:title").arg(tables_.document));
        ABSQuery1->setParam(QStringLiteral("title"), title);
        ABSQuery1->prepare();
        ABSQuery1->open();
        // Only the first matching row is used. With no match html stays empty and the viewer ends
        // up blank.
        if (!ABSQuery1->isEmpty())
            html = QString::fromUtf8(ABSQuery1->fieldBlob(QStringLiteral("Data")));
    } catch (const DatabaseError& e) {
        // Before the dialog, so that the viewer can repaint behind it. It still holds the previous
        // chapter, because clearing starts only after the data has been read.
        DBRichView1->setUpdatesEnabled(true);
        ctx.dialogs().errorReport(this, e.message());
        return;
    }
    DBRichView1->clear();
    if (!html.isEmpty()) DBRichView1->setHtml(html);
    DBRichView1->setUpdatesEnabled(true);
}

// Goes through the text fragments in document order and places the cursor at the first one that is
// a link. When there is none, the view goes to the top.
void DocumentReaderFrame::scrollToFirstLink() {
    QTextDocument* doc = DBRichView1->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A named target is an anchor too but has no href, so the second test leaves only real
            // links.
            if (fragment.isValid() && fragment.charFormat().isAnchor() &&
                !fragment.charFormat().anchorHref().isEmpty()) {
                QTextCursor cursor(doc);
                cursor.setPosition(fragment.position());
                DBRichView1->setTextCursor(cursor);
                DBRichView1->ensureCursorVisible();
                return;
            }
        }
    }
    DBRichView1->verticalScrollBar()->setValue(0);
}

void DocumentReaderFrame::sSpeedButton1Click() {
    // A deeper current node would be hidden by the collapse (and opening it would show nothing):
    // the selection moves up to its top-level node first, which then opens one level.
    QTreeWidgetItem* top = DocDirectoryTreeView1->currentItem();
    while (top && top->parent()) top = top->parent();
    if (top && top != DocDirectoryTreeView1->currentItem())
        DocDirectoryTreeView1->setCurrentItem(top);
    DocDirectoryTreeView1->collapseAll();
    if (top) top->setExpanded(true);
    // Changing the current node here does not open it; the viewer keeps its chapter.
    DocDirectoryTreeView1->setFocus();
}

void DocumentReaderFrame::sSpeedButton3Click() {
    DocDirectoryTreeView1->expandAll();
    DocDirectoryTreeView1->setFocus();
}

void DocumentReaderFrame::sSpeedButton2Click() {
    pnlGroupBar->hide();
    foldedBar_->show();
}

void DocumentReaderFrame::showGroupBar() {
    foldedBar_->hide();
    pnlGroupBar->show();
}

bool DocumentReaderFrame::groupBarFolded() const {
    // isHidden asks about the panel itself, whereas isVisible would also be false when the whole
    // page is not on screen.
    return pnlGroupBar->isHidden();
}

// Level 2 means that the two upper levels of this tree only group; chapters begin at the third.
TVoiceFrame1::TVoiceFrame1(AppContext& ctx, QWidget* parent)
    : DocumentReaderFrame(
          ctx, parent,
          {QStringLiteral("Introduction_TV"), QStringLiteral("Introduction_Data"), 2}) {}

// Level 1 means that only the top-level nodes group; their children already open a chapter.
TGrammarFrame::TGrammarFrame(AppContext& ctx, QWidget* parent)
    : DocumentReaderFrame(
          ctx, parent,
          {QStringLiteral("QuilloraVLRO_TV"), QStringLiteral("QuilloraVLRO_Data"), 1}) {}

}  // namespace velaro
