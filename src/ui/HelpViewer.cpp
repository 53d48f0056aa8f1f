// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HelpViewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

// Qt::Window makes this a window of its own even when it has a parent. The buttons act on the
// browser's history, and the browser reports back through historyChanged, which keeps their
// enabled state current.
HelpViewer::HelpViewer(UrlOpener openExternal, QWidget* parent)
    : QWidget(parent, Qt::Window), openExternal_(std::move(openExternal)) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("软件帮助"));
    resize(860, 640);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 6, 6, 0);
    const auto makeButton = [this, bar](const QString& name, const QString& text,
                                        QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    back_ = makeButton(QStringLiteral("BackButton"), QStringLiteral("后退"), QStyle::SP_ArrowBack);
    forward_ = makeButton(QStringLiteral("ForwardButton"), QStringLiteral("前进"),
                          QStyle::SP_ArrowForward);
    home_ =
        makeButton(QStringLiteral("HomeButton"), QStringLiteral("目录"), QStyle::SP_DirHomeIcon);
    bar->addStretch(1);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // With link opening switched off, a click only emits anchorClicked, and followLink decides
    // where it leads. Otherwise the browser would load the target itself as well.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(home_, &QToolButton::clicked, this, [this] {
        if (homePage_.isValid()) browser_->setSource(homePage_);
    });
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    connect(browser_, &QTextBrowser::historyChanged, this, &HelpViewer::updateButtons);
    // Nothing is loaded yet, so all three buttons start disabled.
    updateButtons();
}

void HelpViewer::openPage(const QString& filePath) {
    if (!QFileInfo(filePath).isFile()) {
        // Without a page there is nothing to return to: an invalid homePage_ disables the home
        // button, and the cleared history does the same for back and forward.
        homePage_ = QUrl();
        browser_->clearHistory();
        browser_->setHtml(
            QStringLiteral("<h3>找不到帮助文件</h3><p>帮助页面“%1”不存在，"
                           "可能在安装时被删除或移动了。请重新安装本软件后再查看帮助。</p>")
                .arg(filePath.toHtmlEscaped()));
        updateButtons();
        return;
    }
    // The path is made absolute because followLink resolves relative links against the browser's
    // source.
    homePage_ = QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath());
    browser_->setSource(homePage_);
    // The home button depends on homePage_, which the browser knows nothing about, so it is
    // refreshed here rather than left to historyChanged.
    updateButtons();
}

// Relative links are resolved against the current page: from index.html, "words.html#verbs"
// becomes words.html in the same folder, with its fragment kept. Local targets stay in the browser
// and other schemes go to openExternal_.
void HelpViewer::followLink(const QUrl& url) {
    const QUrl target = browser_->source().resolved(url);
    if (target.isLocalFile() || target.scheme().isEmpty()) {
        const QString file = target.toLocalFile();
        // toLocalFile leaves out the fragment, so the check sees the bare path, while setSource
        // gets the full target and can scroll to the anchor.
        if (QFileInfo(file).isFile()) {
            browser_->setSource(target);
        } else if (target.hasFragment()) {
            // Reached when the target names no existing file, for example "#top" in a text that
            // has no source. A missing file without a fragment leaves the current page as it is.
            browser_->scrollToAnchor(target.fragment());
        }
        return;
    }
    // The opener is optional; without one, an external link does nothing.
    if (openExternal_) openExternal_(target);
}

void HelpViewer::updateButtons() {
    back_->setEnabled(browser_->isBackwardAvailable());
    forward_->setEnabled(browser_->isForwardAvailable());
    home_->setEnabled(homePage_.isValid());
}

}  // namespace velaro
