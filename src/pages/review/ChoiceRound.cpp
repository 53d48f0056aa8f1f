// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChoiceRound.h"

#include <QRandomGenerator>

namespace velaro {

int Getint(int x) {
    // There is no number below zero or less to draw, so such a bound gives 0.
    if (x <= 0) return 0;
    return int(QRandomGenerator::global()->bounded(x));
}

void ChoiceRound::start(const QStringList& order) {
    WZStrList1 = order;
    WZStrList2 = order;
    TempStrlist.clear();
    ZQjs = CWjs = 0;
    JS_kz = false;
    places_ = 0;
}

// Works on a copy and removes only the first entry whose number matches; without a match the list
// comes back whole.
QStringList ChoiceRound::RemoveZQ_WZ(const QStringList& StrList, int ZC_RecLoc) {
    QStringList copy = StrList;
    for (int i = 0; i < copy.size(); ++i) {
        if (copy[i].toInt() == ZC_RecLoc) {
            copy.removeAt(i);
            WZ = i;
            break;
        }
    }
    return copy;
}

// Takes the drawn entry out of the caller's list, so repeated calls do not return the same entry
// twice. An empty list gives 0.
int ChoiceRound::GetCW_RecLoc(QStringList& StrList, const RowDraw& draw) {
    if (StrList.isEmpty()) return 0;
    WZ = qBound(0, draw(int(StrList.size())), int(StrList.size()) - 1);
    return StrList.takeAt(WZ).toInt();
}

QStringList ChoiceRound::layOut(const QString& right, const QStringList& others,
                                const RowDraw& draw) {
    QStringList shown{right};
    shown << others.mid(0, 3);
    places_ = int(shown.size());
    ZQRec = qBound(0, draw(places_), places_ - 1);
    // With four answers and a draw of 2, right, a, b, c becomes b, a, right, c.
    shown.swapItemsAt(0, ZQRec);
    JS_kz = true;
    return shown;
}

std::optional<ChoiceRound::Booking> ChoiceRound::answer(int place) {
    // Only the first valid answer after layOut() is booked; a second click finds the flag cleared
    // and changes no count.
    if (!JS_kz || place < 0 || place >= places_) return std::nullopt;
    JS_kz = false;
    Booking b;
    b.right = place == ZQRec;
    if (b.right) {
        ++ZQjs;
        if (!WZStrList1.isEmpty()) WZStrList1.removeFirst();
    } else {
        ++CWjs;
        // A missed word goes to the back and is asked again: 3, 5, 8 becomes 5, 8, 3. The run
        // therefore ends only once each word has been answered right.
        if (!WZStrList1.isEmpty()) WZStrList1.append(WZStrList1.takeFirst());
    }
    b.endOfRun = WZStrList1.isEmpty();
    b.nextInMs = b.endOfRun ? 1000 : (b.right ? 1500 : 2500);
    return b;
}

}  // namespace velaro
