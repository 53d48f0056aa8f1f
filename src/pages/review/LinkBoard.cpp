// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LinkBoard.h"

namespace velaro {

namespace {

// Deals up to seven words onto fourteen cells and judges pairs of clicks by tag: a word and its
// meaning share one tag, and -1 marks a linked cell. click() only reports a right pair; the caller
// then has to call link(), which retires both cells and tells whether the board is complete. The
// shuffles take entries out of 1..n at drawn indexes, so no number repeats.
QStringList shuffledNumbers(int n, const LinkBoard::Draw& draw) {
    QStringList left;
    for (int k = 1; k <= n; ++k) left << QString::number(k);
    QStringList order;
    while (!left.isEmpty()) order << left.takeAt(draw(int(left.size())));
    return order;
}

}  // namespace

QString LinkBoard::cellName(int cell) {
    return QStringLiteral("LabText_%1").arg(cell + 1, 2, 10, QLatin1Char('0'));
}

int LinkBoard::cellOf(const QString& name) {
    for (int cell = 0; cell < kCells; ++cell)
        if (cellName(cell) == name) return cell;
    return -1;
}

void LinkBoard::clearCells() {
    cells_.fill(Cell{});
}

void LinkBoard::ICO_WZ_Init(const Draw& draw) {
    ICO_WZ_StrList = shuffledNumbers(CurrRecNum, draw);
}

void LinkBoard::CiYi_WZ_Init(const Draw& draw) {
    CiYi_WZ_StrList = shuffledNumbers(CurrRecNum, draw);
}

void LinkBoard::deal(const QList<Word>& words, int seconds, const Draw& draw) {
    JS_Time = seconds;
    clearCells();
    // Set before the two shuffles, which draw over 1 .. CurrRecNum.
    CurrRecNum = int(qMin(qsizetype(kRows), words.size()));
    ICO_WZ_Init(draw);
    CiYi_WZ_Init(draw);
    for (int k = 1; k <= CurrRecNum; ++k) {
        const int picture = ICO_WZ_StrList.at(k - 1).toInt();
        cells_[size_t(k - 1)] = {words.at(k - 1).danCi, k, picture};
        // With CiYi_WZ_StrList 3,1,2 the meaning of word 1 goes to cell 7 + 3 - 1 = 9, that of
        // word 2 to cell 7.
        cells_[size_t(kRows + CiYi_WZ_StrList.at(k - 1).toInt() - 1)] = {words.at(k - 1).ciYi, k,
                                                                         picture};
    }
    Start_BZ = false;
    Click_BZ = false;
    clearLinks();
}

LinkBoard::Click LinkBoard::click(int cell) {
    if (cell < 0 || cell >= kCells) return Click::Ignored;
    const Cell& c = cells_[size_t(cell)];
    // An unused cell has tag 0, not -1, so its empty text is what rules it out.
    if (c.tag == -1 || c.text.isEmpty()) return Click::Ignored;
    Start_BZ = true;
    if (!Click_BZ) {
        Click_BZ = true;
        Click_LabText_Name = cellName(cell);
        Click_LabText_Tag = c.tag;
        return Click::Selected;
    }
    Click_BZ = false;
    // A cell's own tag matches itself, hence the comparison of cells. On Right the selected name
    // and tag are kept.
    if (cellOf(Click_LabText_Name) != cell && Click_LabText_Tag == c.tag) return Click::Right;
    Click_LabText_Name.clear();
    Click_LabText_Tag = 0;
    return Click::Wrong;
}

bool LinkBoard::link(const QString& wordCell, const QString& meaningCell) {
    LabTextName_StrList << wordCell + QLatin1Char(',') + meaningCell;
    for (const int cell : {cellOf(wordCell), cellOf(meaningCell)})
        if (cell >= 0) cells_[size_t(cell)].tag = -1;
    return LabTextName_StrList.size() == CurrRecNum;
}

QList<std::pair<int, int>> LinkBoard::linkedRows() const {
    QList<std::pair<int, int>> rows;
    for (const QString& entry : LabTextName_StrList) {
        const int comma = int(entry.indexOf(QLatin1Char(',')));
        const int word = cellOf(entry.left(comma));
        const int meaning = cellOf(entry.mid(comma + 1));
        // Skips entries with an unknown name (-1) or with the two sides swapped.
        if (!isWordCell(word) || meaning < kRows) continue;
        rows.append({word, meaning - kRows});
    }
    return rows;
}

bool LinkBoard::tick() {
    if (JS_Time <= 0) return false;
    --JS_Time;
    return true;
}

}  // namespace velaro
