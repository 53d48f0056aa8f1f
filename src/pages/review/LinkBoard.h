// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of the word-linking game's board apart from its widgets: fourteen cells (0..6 the
// words, 7..13 their meanings) with their texts and tags, the shuffled rows of the pictures and
// meanings, the selection and the judgement of a pair, the linked pairs, and the board's seconds.
// Cells are named as the page's labels, LabText_01 .. LabText_14. The draws come from the caller.
// GUI thread.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>

namespace velaro {

class LinkBoard {
public:
    static constexpr int kRows = 7;
    static constexpr int kCells = 2 * kRows;
    // A uniformly drawn integer 0 .. n-1.
    using Draw = std::function<int(int n)>;

    struct Word {
        QString danCi;  // shown in the left column
        QString ciYi;   // its meaning, shown in the right column
    };
    enum class Click {
        Ignored,   // an empty or already linked cell
        Selected,  // the first of a pair
        Right,     // the partner of the selected cell: link the pair with link()
        Wrong,     // the same cell again, or any cell but the partner: the selection is gone
    };

    static QString cellName(int cell);       // "LabText_01" .. "LabText_14"
    static int cellOf(const QString& name);  // -1 for no cell
    static bool isWordCell(int cell) { return cell >= 0 && cell < kRows; }

    // A new board with the first seven of `words` (fewer when fewer are given): word k (1-based)
    // in left row k with tag k; ICO_WZ_StrList and CiYi_WZ_StrList drawn afresh; its meaning in
    // right row CiYi_WZ_StrList[k], same tag. No pair linked or selected, the time not started,
    // JS_Time = seconds.
    void deal(const QList<Word>& words, int seconds, const Draw& draw);
    // Every cell empty (no text, tag 0).
    void clearCells();
    // No pair linked.
    void clearLinks() { LabTextName_StrList.clear(); }

    // The numbers 1 .. CurrRecNum in a drawn order: the picture of each row, the right-column
    // row of each meaning.
    void ICO_WZ_Init(const Draw& draw);
    void CiYi_WZ_Init(const Draw& draw);

    QString text(int cell) const { return cells_[size_t(cell)].text; }
    int tag(int cell) const { return cells_[size_t(cell)].tag; }
    // The record number of the picture shown beside a cell of the board just dealt (0: none).
    int picture(int cell) const { return cells_[size_t(cell)].picture; }

    // A click on a cell. The board's first click that counts starts its time (Start_BZ).
    Click click(int cell);
    // The pair's entry "word cell's name,meaning cell's name" added; both cells are linked (tag
    // -1). Returns whether the board is now complete.
    bool link(const QString& wordCell, const QString& meaningCell);
    // The linked pairs as (word row, meaning row), rows 0..6.
    QList<std::pair<int, int>> linkedRows() const;

    // One second of the board's time: false when none was left (the time is up).
    bool tick();

    // The board's state, named as the game has always named it.
    int CurrRecNum = 0;  // words on the board, 0..7
    int JS_Time = 0;     // seconds left
    QStringList ICO_WZ_StrList;
    QStringList CiYi_WZ_StrList;
    QStringList LabTextName_StrList;
    bool Click_BZ = false;  // a first cell is selected
    bool Start_BZ = false;  // the board's time runs
    QString Click_LabText_Name;
    int Click_LabText_Tag = 0;

private:
    struct Cell {
        QString text;
        int tag = 0;
        int picture = 0;
    };
    std::array<Cell, kCells> cells_{};
};

}  // namespace velaro
