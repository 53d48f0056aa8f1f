// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of a listen-and-choose run apart from its widgets: the positions of the run and those
// still pending (the first is the question), the distractor draws among the run's words, the
// place of the right answer, and the booking of an answer (a right one leaves the pending list, a
// wrong one goes last) with the pause before the next question or the end of the run. Positions
// are 1-based record numbers of WordTemp held as decimal text. The draws come from the caller.
// GUI thread.
#pragma once

#include "WorkingTables.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace velaro {

// The program's draw of listen-and-choose and of the review page's shuffle: a uniformly random
// integer 0 .. x-1 (0 for x <= 0).
int Getint(int x);

class ChoiceRound {
public:
    // A run over `order`: every position pending, the tallies at 0, no answer awaited.
    void start(const QStringList& order);
    bool finished() const { return WZStrList1.isEmpty(); }
    // The question's position (the first pending one); 0 when none is left.
    int question() const { return WZStrList1.isEmpty() ? 0 : WZStrList1.first().toInt(); }
    // Positions answered right: the 完成 count.
    int done() const { return int(WZStrList2.size() - WZStrList1.size()); }

    // A copy of StrList without its first entry equal to ZC_RecLoc; WZ := the removed index.
    QStringList RemoveZQ_WZ(const QStringList& StrList, int ZC_RecLoc);
    // Removes a uniformly drawn entry and returns its number; WZ := its index.
    int GetCW_RecLoc(QStringList& StrList, const RowDraw& draw);

    // Lays the question out: the right answer's text and the others (at most three, all
    // different), the right one at a drawn place ZQRec, which swaps with place A. An answer is
    // awaited from now on.
    QStringList layOut(const QString& right, const QStringList& others, const RowDraw& draw);
    int places() const { return places_; }
    // The question is blanked: nothing is laid out.
    void clearQuestion() { places_ = 0; }

    // The booking of a click on `place` (ZQ_CW_CL): nothing unless an answer is awaited and the
    // place holds one.
    struct Booking {
        bool right = false;
        bool endOfRun = false;  // every word answered right: the end follows in 1 s
        int nextInMs = 0;  // otherwise the next question: 1500 ms after right, 2500 after wrong
    };
    std::optional<Booking> answer(int place);
    // A reload, an option, a mode change: no answer is awaited any more.
    void cancel() { JS_kz = false; }

    QStringList WZStrList1;   // pending positions; the first is the question
    QStringList WZStrList2;   // every position of the run: distractors and the 完成 count
    QStringList TempStrlist;  // the distractor pool of the question
    int WZ = 0;               // scratch position of the last removal or draw
    int ZQRec = 0;            // place of the right answer, 0..3 for A..D
    int ZQjs = 0;             // right answers of the run
    int CWjs = 0;             // wrong answers of the run
    bool JS_kz = false;       // an answer is awaited

private:
    int places_ = 0;  // answers laid out for the current question (up to 4)
};

}  // namespace velaro
