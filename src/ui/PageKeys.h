// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys of a page or window: Space, ←/→, Home, R, L, Enter, 1–4, M and Esc, each bound to an
// action (usually a button's click) and shown in that button's tooltip. Keys act wherever the
// focus is in the page's window, except that they never reach past a text box that has the
// focus (Space and letters type there), a focused button or slider keeps the keys it uses
// itself, and nothing acts while a modal message or a menu is open over the window. Modified
// keys (Ctrl, Alt) and F-keys are left alone, so F12 and the full-screen keys keep working.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QWidget;

namespace velaro {

class PageKeys : public QObject {
    Q_OBJECT
public:
    // Watches the keys of page's window for as long as page lives.
    explicit PageKeys(QWidget* page);
    ~PageKeys() override;

    // Binds key to action; when shownOn is given, its tooltip names the key.
    PageKeys& bind(int key, std::function<void()> action, QAbstractButton* shownOn = nullptr);
    // Binds key to a click on button, while the button is visible and enabled.
    PageKeys& bind(int key, QAbstractButton* button);

    bool isBound(int key) const { return actions_.contains(key); }
    // True while keys must not act: a modal message or a menu is open, or the page is hidden.
    bool isBlocked() const;

    // How a key is written in tooltips and in the help: "空格", "←", "Enter"...
    static QString keyText(int key);
    // "text（快捷键：K）", replacing an earlier key note of the same form.
    static QString toolTipWithKey(const QString& toolTip, int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> page_;
    QHash<int, std::function<void()>> actions_;
};

// Sets the Tab order of root's focusable controls to follow the layout: rows from top to
// bottom, each row from left to right.
void orderFocusByLayout(QWidget* root);

}  // namespace velaro

namespace velaro {

// The buttons of a page that reads its items aloud one after another.
struct PlaybackKeys {
    QAbstractButton* play = nullptr;      // Space, when pause is not showing
    QAbstractButton* pause = nullptr;     // Space, while it shows
    QAbstractButton* stop = nullptr;      // Esc
    QAbstractButton* previous = nullptr;  // ←
    QAbstractButton* next = nullptr;      // →
    std::function<void()> first;          // Home: to the first item (which plays it)
};
// Binds key to whichever of buttons is showing and enabled (a page of several modes, each with
// its own button for the same key); each button's tooltip names the key.
void bindToShownButton(PageKeys& keys, int key, const QList<QAbstractButton*>& buttons);

// Space play/pause, ← previous, → next, Home first, Esc stop.
void bindPlaybackKeys(PageKeys& keys, const PlaybackKeys& buttons);

class RecordPanel;
// R record/stop and L listen through a recording panel's buttons; Esc stops a recording in
// progress, or else runs stopSound (the page's model sound).
void bindRecordKeys(PageKeys& keys, RecordPanel& panel, std::function<void()> stopSound);

}  // namespace velaro
