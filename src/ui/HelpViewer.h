// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own help window: an HTML page viewer with back, forward and contents buttons.
// Links between help pages open inside the viewer; web and mail links go to the system's
// programs through the opener given at construction.
#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

class QTextBrowser;
class QToolButton;

namespace velaro {

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    using UrlOpener = std::function<bool(const QUrl&)>;
    explicit HelpViewer(UrlOpener openExternal, QWidget* parent = nullptr);

    // Shows a help page; a missing file shows a short explanation instead.
    void openPage(const QString& filePath);
    QTextBrowser* browser() const { return browser_; }

private:
    void followLink(const QUrl& url);
    void updateButtons();

    UrlOpener openExternal_;
    QTextBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
    QToolButton* home_;
    QUrl homePage_;
};

}  // namespace velaro
