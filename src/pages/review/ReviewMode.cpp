// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewMode.h"

#include "PageKit.h"
#include "WordQueue.h"

#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

// Holds the common base of the review modes and two builders for their controls. The constructor
// puts the mode under the page's stack of modes and keeps references to the page, its context and
// its queue, so these must outlive the mode. The builders hand back ready widgets, and wordRows
// also fills the label pointers its caller passes in.
ReviewMode::ReviewMode(ReviewModeHost& owner, const char* objectName)
    : QWidget(owner.modePages()), page(owner), ctx(owner.context()), queue(owner.queue()) {
    setObjectName(QLatin1String(objectName));
}

namespace {

// The Ignored policy keeps the text out of the layout, so a blank or very long label leaves the
// row heights alone.
QLabel* centredLabel(QWidget* parent, const char* name, const QFont& font) {
    auto* l = named(new QLabel(parent), name);
    l->setFont(font);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return l;
}

}  // namespace

QFrame* wordRows(QWidget* parent, const char* panelName, NamedLabel word, NamedLabel roman,
                 NamedLabel chinese) {
    auto* panel = named(new QFrame(parent), panelName);
    // Without this a child frame would not paint its own window colour.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0xFB, 0xFC, 0xFE));
    panel->setPalette(pal);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(16, 4, 16, 4);
    rows->setSpacing(0);
    *word.member =
        centredLabel(panel, word.name, pixelFont(QStringLiteral("MS Reference Sans Serif"), 29));
    *roman.member =
        centredLabel(panel, roman.name, pixelFont(QStringLiteral("ZtFrench Phonetic"), 21));
    *chinese.member =
        centredLabel(panel, chinese.name, pixelFont(QStringLiteral("宋体"), 24, true));
    (*word.member)->setStyleSheet(QStringLiteral("color: #17375E;"));
    (*chinese.member)->setStyleSheet(QStringLiteral("color: #3A3A3A;"));
    // The stretches add up to 100: of a panel 308 pixels high, 300 remain inside the margins and
    // split into 105, 90 and 105.
    rows->addWidget(*word.member, 35);
    rows->addWidget(*roman.member, 30);
    rows->addWidget(*chinese.member, 35);
    return panel;
}

QToolButton* textButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& tip, QSize size) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(caption);
    b->setToolTip(tip);
    b->setFixedSize(size);
    // A click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace velaro
