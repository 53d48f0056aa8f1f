// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MarkedAnswer.h"

#include "Accessibility.h"
#include "Skin.h"

namespace velaro {

namespace {

// Turns the marks of a judged answer into coloured rich text and into a sentence, and shows both
// in a label. showAnswer takes the marks from markAnswer, keeps them in marks_, and passes that
// one list to markedAnswerHtml and describeMarks, so the picture, the tooltip and the accessible
// description agree. clearAnswer empties the same places again.
QString span(QChar c, const QColor& colour, const QString& extra = QString()) {
    // A blank would collapse in rich text; show it as a visible space.
    const QString shown = c == u' ' ? QStringLiteral("&nbsp;") : QString(c).toHtmlEscaped();
    return QStringLiteral("<span style=\"color:%1;%2\">%3</span>").arg(colour.name(), extra, shown);
}

bool isFault(CharMark m) {
    return m != CharMark::Same;
}

}  // namespace

MarkColours MarkColours::fromSkin(const Skin& skin) {
    // The values are matched to the fields by position: text, wrong, slip, right. Reordering the
    // fields in the struct would swap colours without an error.
    return {skin.textColor(), wrongColour(), skin.accentColor(), rightColour()};
}

// Builds both rows in one pass. Marks Same (a, a), Missing (b) and Extra (x) give the typed row
// "a_x" and the right row "ab".
QString markedAnswerHtml(const QList<MarkedChar>& marks, const MarkColours& c) {
    const QString strong = QStringLiteral("font-weight:bold; text-decoration:underline;");
    QString typed;
    QString right;
    for (const MarkedChar& m : marks) {
        switch (m.mark) {
            case CharMark::Same:
                typed += span(m.typed, c.text);
                break;
            case CharMark::AccentOnly:
            case CharMark::CaseOnly:
                typed += span(m.typed, c.slip, strong);
                break;
            case CharMark::Wrong:
                typed += span(m.typed, c.wrong, strong);
                break;
            case CharMark::Missing:
                // Nothing was typed here, so an underscore stands in the typed row opposite the
                // missing letter.
                typed += span(u'_', c.wrong, QStringLiteral("font-weight:bold;"));
                break;
            case CharMark::Extra:
                typed += span(m.typed, c.wrong, QStringLiteral("text-decoration:line-through;"));
                break;
        }
        if (m.mark == CharMark::Extra) continue;
        right += isFault(m.mark) ? span(m.right, c.right, strong) : span(m.right, c.text);
    }
    return QStringLiteral(
               "<table cellspacing=\"0\" cellpadding=\"1\"><tr><td>你的答案：</td><td>%1</td></tr>"
               "<tr><td>正确答案：</td><td>%2</td></tr></table>")
        .arg(typed, right);
}

QString describeMarks(const QList<MarkedChar>& marks) {
    QStringList parts;
    int place = 0;  // position in the right word
    for (const MarkedChar& m : marks) {
        // Extra letters have no place in the right word and are not counted: after Same, Extra,
        // Wrong the wrong letter is reported as number 2.
        if (m.mark != CharMark::Extra) ++place;
        switch (m.mark) {
            case CharMark::Same:
                break;
            case CharMark::AccentOnly:
                // Successive arg calls fill the lowest placeholders still left, so the order
                // matters: place takes %1, the two letters %2 and %3, and the case note %4, which
                // is blank when the case agrees.
                parts << QStringLiteral("第%1个字母 %2 应为 %3（重音%4）")
                             .arg(place)
                             .arg(m.typed, m.right)
                             .arg(m.caseDiffers ? QStringLiteral("和大小写") : QString());
                break;
            case CharMark::CaseOnly:
                parts << QStringLiteral("第%1个字母 %2 应为 %3（大小写）")
                             .arg(place)
                             .arg(m.typed, m.right);
                break;
            case CharMark::Wrong:
                parts << QStringLiteral("第%1个字母 %2 应为 %3").arg(place).arg(m.typed, m.right);
                break;
            case CharMark::Missing:
                parts << QStringLiteral("第%1个字母 %2 漏写了").arg(place).arg(m.right);
                break;
            case CharMark::Extra:
                parts << QStringLiteral("多写了 %1").arg(m.typed);
                break;
        }
    }
    // Same marks add no part, so a list without faults ends up here with no parts.
    return parts.isEmpty() ? QStringLiteral("完全正确") : parts.join(QStringLiteral("；"));
}

MarkedAnswerLabel::MarkedAnswerLabel(const Skin& skin, QWidget* parent)
    : QLabel(parent), skin_(skin) {
    setObjectName(QStringLiteral("MarkedAnswerLabel"));
    // Set explicitly so that the label does not have to guess the format from the text.
    setTextFormat(Qt::RichText);
    setAccessibleName(QStringLiteral("批改结果"));
}

void MarkedAnswerLabel::showAnswer(const QString& typed, const QString& right,
                                   bool acceptedDespiteAccents) {
    marks_ = markAnswer(typed, right);
    QString html = markedAnswerHtml(marks_, MarkColours::fromSkin(skin_));
    if (acceptedDespiteAccents)
        html.prepend(
            QStringLiteral("<div style=\"color:%1;\">已忽略重音判为正确，请记住重音：</div>")
                .arg(skin_.accentColor().name()));
    setText(html);
    const QString said = describeMarks(marks_);
    setToolTip(said);
    setAccessibleDescription(said);
    // Comes last, when the new text and description are already in place.
    announceChange(this);
}

// Tooltip and description are separate from the label's text; left alone, they would still
// describe the previous answer.
void MarkedAnswerLabel::clearAnswer() {
    marks_.clear();
    clear();
    setToolTip(QString());
    setAccessibleDescription(QString());
}

}  // namespace velaro
