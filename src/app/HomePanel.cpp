// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HomePanel.h"

#include "ContactLinks.h"
#include "Navigation.h"
#include "PageKit.h"
#include "ShadowLabel.h"
#include "Skin.h"
#include "Utf8.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace velaro {

namespace {

// The member that holds the home button of each entry number (1..5).
QToolButton* HomePanel::*const kHomeMembers[6] = {
    nullptr,
    &HomePanel::Main_SpeedButton_02,
    &HomePanel::Main_SpeedButton_03,
    &HomePanel::Main_SpeedButton_01,
    &HomePanel::Main_SpeedButton_04,
    &HomePanel::Main_SpeedButton_05,
};

}  // namespace

// Builds the panel at fixed pixel positions: title, navigation buttons, the due badge and three
// contact rows. Clicks leave as the signals homeButtonClicked and contactClicked; the panel itself
// opens no page or link. The labels are children of the panel, so Qt deletes them with it.
HomePanel::HomePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("MainPan"));
    setAttribute(Qt::WA_StyledBackground);
    setGeometry(4, 4, 806, 628);

    TitleLab = new ShadowLabel(this);
    TitleLab->setObjectName(QStringLiteral("TitleLab"));
    TitleLab->setGeometry(0, 0, 806, 94);
    QFont tf(S("宋体"));
    tf.setPixelSize(53);
    tf.setBold(true);
    TitleLab->setFont(tf);
    TitleLab->setAlignment(Qt::AlignCenter);
    QPalette tp = TitleLab->palette();
    tp.setColor(QPalette::WindowText, QColor(0x24, 0x2C, 0x35));
    TitleLab->setPalette(tp);
    TitleLab->setShadowColor(Skin::tint(0)->titleShadow);

    for (const NavButtonEntry& e : navButtons()) {
        // Entries numbered 0 or below have no button here. The others must lie in 1..5, because
        // the number indexes kHomeMembers below.
        if (e.home <= 0) continue;
        QToolButton* button =
            makeIconButton(this, QString::fromLatin1(e.homeButton), S(e.caption),
                           paintedIcon(e.glyph), QSize(150, 132), QSize(64, 64), "homeButton");
        button->move(e.homePos);
        // The lambda keeps this pointer after the loop ends, so the entries behind navButtons()
        // have to outlive the panel.
        const NavButtonEntry* entry = &e;
        connect(button, &QToolButton::clicked, this,
                [this, entry] { emit homeButtonClicked(*entry); });
        // The entry number chooses the member, and the two numberings differ: entry 1 fills
        // Main_SpeedButton_02 and entry 3 fills Main_SpeedButton_01.
        this->*kHomeMembers[e.home] = button;
    }
    DueCountLabel = new QLabel(this);
    DueCountLabel->setObjectName(QStringLiteral("DueCountLabel"));
    DueCountLabel->setAlignment(Qt::AlignCenter);
    DueCountLabel->setFont(pixelFont(QStringLiteral("DejaVu Sans"), 14, true));
    // The radius is half of the 24 pixel height set in showDueCount(), which gives the badge round
    // ends.
    DueCountLabel->setStyleSheet(
        QStringLiteral("color: white; background: #D9463B; border-radius: 12px; padding: 0 6px;"));
    DueCountLabel->hide();

    // Contact area.
    const char* titles[3] = {"网    址：", "电子邮箱：", "在线客服："};
    const char* names[3] = {"WebAddressLabel", "MailAddressLabel", "MessengerAddressLabel"};
    for (int i = 0; i < 3; ++i) {
        // The rows start at 520, 548 and 576; at 24 pixels high they leave gaps of 4.
        const int y = 520 + i * 28;
        auto* title = new QLabel(S(titles[i]), this);
        title->setObjectName(QStringLiteral("ContactTitle%1").arg(i + 1));
        title->setGeometry(190, y, 110, 24);
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* link = new QLabel(this);
        link->setObjectName(S(names[i]));
        link->setGeometry(300, y, 330, 24);
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        link->setCursor(Qt::PointingHandCursor);
        // The signal carries the row number, not the link text. Rows are in the order that
        // ContactLinks::contactUrl() expects: web, mail, messenger.
        connect(link, &QLabel::linkActivated, this, [this, i] { emit contactClicked(i); });
        contactLabels_[i] = link;
    }
}

QToolButton* HomePanel::homeButton(int home) const {
    // Slot 0 of the table is a null member pointer and must not be applied, so the range starts at
    // 1.
    if (home < 1 || home > 5) return nullptr;
    return this->*kHomeMembers[home];
}

void HomePanel::enableButtons(const std::function<bool(const NavButtonEntry&)>& available) {
    for (int home = 1; home <= 5; ++home) {
        const NavButtonEntry* e = homeEntry(home);
        // Numbers without an entry or a button are skipped, and available is not asked about them.
        if (e && homeButton(home)) homeButton(home)->setEnabled(available(*e));
    }
}

void HomePanel::showDueCount(int words, int contrasts) {
    // The badge shows the sum and the tooltip the parts: 12 words and 3 contrasts show 15.
    const int n = words + contrasts;
    DueCountLabel->setVisible(n > 0);
    if (n <= 0) return;
    DueCountLabel->setText(QString::number(n));
    DueCountLabel->setToolTip(
        contrasts == 0
            ? QStringLiteral("今天有 %1 个单词需要复习").arg(words)
            : QStringLiteral("今天有 %1 个单词、%2 组辨音练习需要复习").arg(words).arg(contrasts));
    // Has to follow setText(), since the width read below must be that of the new number.
    DueCountLabel->adjustSize();
    const QRect b = Main_SpeedButton_01->geometry();
    // The minimum equals the height, so a narrow number sits in a circle and a longer one widens
    // the badge.
    const int w = std::max(24, DueCountLabel->width());
    // Centres the badge on the button's right edge, 10 pixels above its top: with a width of 24 it
    // starts 12 pixels left of that edge.
    DueCountLabel->setGeometry(b.right() - w / 2, b.top() - 10, w, 24);
    // The badge overlaps the button, its sibling, and would be covered if it were lower in the
    // stacking order.
    DueCountLabel->raise();
}

void HomePanel::showContacts(const ContactLinks& contact) {
    const QString shown[3] = {contact.webAddress(), contact.mailAddress(),
                              contact.shownMessenger()};
    // The labels interpret rich text, so the settings are escaped to appear as typed. The href
    // only makes the text a link that can be activated; its value is ignored by the handler.
    for (int i = 0; i < 3; ++i)
        contactLabels_[i]->setText(
            QStringLiteral("<a href=\"#\">%1</a>").arg(shown[i].toHtmlEscaped()));
}

void HomePanel::setTitleShadow(const QColor& colour) {
    TitleLab->setShadowColor(colour);
}

}  // namespace velaro
