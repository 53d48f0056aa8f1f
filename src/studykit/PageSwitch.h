// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The change from one study page to the next and the end of a page: the page's unfinished work
// saved through the progress store, its work released, then what its teardown steps name (the
// reading and pronunciation players, the recording, Temp), the page destroyed, the pixmap cache
// emptied and the freed memory handed back. The live page and the outgoing one are the
// AppContext's StudyPage and OutgoingPage. GUI thread only.
#pragma once

#include <QPointer>
#include <QSize>
#include <QString>

class QWidget;

namespace velaro {

class AppContext;
class PageRegistry;
class StudyFrame;

class PageSwitch {
public:
    // Messages of a failed save have dialogParent as their parent.
    PageSwitch(AppContext& ctx, const PageRegistry& pages, QWidget* dialogParent);

    bool has(const QString& pageClass) const;
    // Makes the page of pageClass in the work area, hidden; the live page, if any, goes first as
    // the outgoing page. Null when the class is not registered.
    StudyFrame* open(const QString& pageClass, QWidget* workArea);
    // Ends a page as described above and clears the reference; nothing for a null reference.
    void close(QPointer<StudyFrame>& page);
    // Saves the live page's unfinished drill, the page staying open.
    void saveNow();
    // Places the live page in a work area of that size: centred at its fixed size when that
    // fits with 5 pixels to spare on each side, else filling the area less those 5 pixels.
    void place(QSize area) const;

private:
    AppContext& ctx;
    const PageRegistry& pages_;
    QWidget* dialogParent_;
};

}  // namespace velaro
