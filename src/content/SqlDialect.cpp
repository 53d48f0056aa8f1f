// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SqlDialect.h"

#include <QList>

namespace velaro {

namespace {

// Rewrites page SQL for SQLite by cutting it into tokens, editing a few of them in place and
// joining their texts again. The tokenizer puts each character into exactly one token, spaces and
// comments included, so whatever the rewriting leaves alone comes out unchanged. Statements are
// split at semicolon tokens and rewritten one range at a time; quoted text and comments have kinds
// of their own, so they match neither a keyword nor a separator. The remaining functions share no
// state with this and prepare LIKE patterns and identifiers.
enum class TokenKind { Space, Comment, Word, Quoted, QuotedName, Number, Punct };

struct Token {
    TokenKind kind;
    QString text;
    bool significant() const { return kind != TokenKind::Space && kind != TokenKind::Comment; }
    bool isWord(const char* upper) const {
        return kind == TokenKind::Word &&
               text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
    }
    bool isPunct(char c) const { return kind == TokenKind::Punct && text == QChar(c); }
};

bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_';
}
// Digits and '$' continue a word but cannot start one, so a name such as CHAR2 stays one token and
// is not taken for CHAR.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

QList<Token> tokenize(const QString& sql) {
    QList<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        qsizetype j = i + 1;
        TokenKind kind = TokenKind::Punct;
        if (c.isSpace()) {
            while (j < n && sql[j].isSpace()) ++j;
            kind = TokenKind::Space;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (j < n && sql[j] != u'\n') ++j;
            kind = TokenKind::Comment;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            j = end < 0 ? n : end + 2;
            kind = TokenKind::Comment;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            // 'it''s' becomes one token, because the doubled quote is stepped over as a pair. An
            // unclosed quote takes the rest of the text, semicolons included.
            while (j < n) {
                if (sql[j] == close) {
                    // A doubled quote stands for itself.
                    if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            kind = c == u'\'' ? TokenKind::Quoted : TokenKind::QuotedName;
        } else if (isWordStart(c)) {
            while (j < n && isWordChar(sql[j])) ++j;
            kind = TokenKind::Word;
        } else if (c.isDigit()) {
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'.')) ++j;
            kind = TokenKind::Number;
        }
        tokens.append({kind, sql.mid(i, j - i)});
        i = j;
    }
    return tokens;
}

// Index of the next significant token at or after i, or -1.
qsizetype nextSignificant(const QList<Token>& tokens, qsizetype i, qsizetype end) {
    for (; i < end; ++i) {
        if (tokens[i].significant()) return i;
    }
    return -1;
}

bool isTypeWord(const Token& t) {
    return t.isWord("WIDESTRING") || t.isWord("STRING") || t.isWord("CHAR");
}

// Words after which a name follows rather than a column type.
bool introducesName(const Token& t) {
    return t.isWord("TABLE") || t.isWord("EXISTS") || t.isWord("INDEX") || t.isWord("VIEW") ||
           t.isWord("ON") || t.isWord("COLUMN") || t.isWord("TO");
}

// Works on the tokens in [begin, end), the closing semicolon excluded. Edits change the text or
// kind of tokens but never insert or remove one, so the caller's indices stay valid.
void translateStatement(QList<Token>& tokens, qsizetype begin, qsizetype end) {
    const qsizetype first = nextSignificant(tokens, begin, end);
    if (first < 0) return;
    const qsizetype second = nextSignificant(tokens, first + 1, end);

    if (tokens[first].isWord("DROP") && second >= 0 && tokens[second].isWord("TABLE")) {
        // The words go in front of the name's own token: "Drop table X" becomes "Drop table IF
        // EXISTS X". A statement that already says IF is left as it is.
        const qsizetype third = nextSignificant(tokens, second + 1, end);
        if (third >= 0 && !tokens[third].isWord("IF"))
            tokens[third].text.prepend(QLatin1String("IF EXISTS "));
        return;
    }
    if (!tokens[first].isWord("CREATE") && !tokens[first].isWord("ALTER")) return;

    // The last significant token tells a type from a name. In "(String STRING(50)" the first word
    // follows '(' and stays a column name; the second follows a word and becomes TEXT.
    qsizetype previous = first;
    for (qsizetype i = first + 1; i < end; ++i) {
        Token& t = tokens[i];
        if (!t.significant()) continue;
        if (t.isWord("AUTOINC")) {
            t.text = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        } else if (isTypeWord(t) &&
                   (tokens[previous].kind == TokenKind::Word ||
                    tokens[previous].kind == TokenKind::QuotedName) &&
                   !introducesName(tokens[previous])) {
            t.text = QStringLiteral("TEXT");
            // Drop a size "(n)" that follows: SQLite ignores it, but TEXT(n) reads oddly.
            const qsizetype open = nextSignificant(tokens, i + 1, end);
            if (open >= 0 && tokens[open].isPunct('(')) {
                const qsizetype size = nextSignificant(tokens, open + 1, end);
                const qsizetype close = size >= 0 ? nextSignificant(tokens, size + 1, end) : -1;
                // Only a single number in parentheses counts as a size; with anything else the
                // parentheses stay behind TEXT.
                if (size >= 0 && tokens[size].kind == TokenKind::Number && close >= 0 &&
                    tokens[close].isPunct(')')) {
                    for (qsizetype k = i + 1; k <= close; ++k) {
                        // The tokens are emptied rather than removed, which would shift the
                        // indices of the loop and of the caller.
                        tokens[k].text.clear();
                        tokens[k].kind = TokenKind::Space;
                    }
                    // "CHAR(1)NOT NULL" must not become "TEXTNOT NULL".
                    if (close + 1 < end && tokens[close + 1].kind != TokenKind::Space &&
                        tokens[close + 1].kind != TokenKind::Punct)
                        tokens[close].text = QStringLiteral(" ");
                    // The scan goes on behind the size, with the type itself as the previous
                    // token.
                    previous = i;
                    i = close;
                    continue;
                }
            }
        }
        previous = i;
    }
}

}  // namespace

QString translateDialect(const QString& sql) {
    QList<Token> tokens = tokenize(sql);
    qsizetype begin = 0;
    // The extra round at tokens.size() handles a last statement without a semicolon; an empty
    // range is left at once by translateStatement.
    for (qsizetype i = 0; i <= tokens.size(); ++i) {
        if (i == tokens.size() || tokens[i].isPunct(';')) {
            translateStatement(tokens, begin, i);
            begin = i + 1;
        }
    }
    QString out;
    out.reserve(sql.size() + 64);
    for (const Token& t : tokens) out += t.text;
    return out;
}

QString likeEscape(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        // The escape character is escaped too, otherwise a backslash in the text would swallow the
        // character after it. "50%_" becomes "50\%\_".
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

QString likeContains(const QString& text) {
    return QLatin1Char('%') + likeEscape(text) + QLatin1Char('%');
}

QString quoteIdentifier(const QString& name) {
    QString escaped = name;
    // A quote inside the name is doubled so that it cannot end the identifier: a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool isPlainIdentifier(const QString& name) {
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == u'_')) return false;
    // Letters and digits are meant in the Unicode sense, so accented or Chinese names pass. '$' is
    // refused here, although the tokenizer accepts it within a word.
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == u'_')) return false;
    }
    return true;
}

}  // namespace velaro
