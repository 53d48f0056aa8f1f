/*
 * Builds five fixed navigation bar pages, one class per group, each wholly in its constructor. A
 * constructor passes the base page its stay-down flag, sets the object name, then calls addButton
 * once per button with name, caption, painted icon and height. The order of those calls is the
 * order of the buttons from the top, and each returned pointer is kept in a public member.
 */
#include "BarFrames.h"

#include "PaintedIcons.h"

namespace velaro {

namespace {
// Used by the pages of one to four buttons; the five-button page takes 70 each, 350 in all instead
// of 375.
constexpr int kButtonHeight = 75;
constexpr int kWordButtonHeight = 70;
// The captions are Chinese text in UTF-8, so a Latin-1 conversion would garble them.
QString n(const char* s) {
    return QString::fromUtf8(s);
}
}  // namespace

TBarFrame1::TBarFrame1(QWidget* parent) : BarPage(parent, true) {
    setObjectName(QStringLiteral("BarFrame1"));
    BarButton1 = addButton(n("BarButton1"), n("葡语语音"), paintedIcon(Glyph::PortugueseSounds),
                           kButtonHeight);
    BarButton2 =
        addButton(n("BarButton2"), n("葡语字母"), paintedIcon(Glyph::Alphabet), kButtonHeight);
    BarButton3 =
        addButton(n("BarButton3"), n("葡语音标"), paintedIcon(Glyph::Phonetics), kButtonHeight);
}

TBarFrame2::TBarFrame2(QWidget* parent) : BarPage(parent, true) {
    setObjectName(QStringLiteral("BarFrame2"));
    BarButton1 = addButton(n("BarButton1"), n("单词初记"), paintedIcon(Glyph::WordMemorise),
                           kWordButtonHeight);
    BarButton2 = addButton(n("BarButton2"), n("单词复习"), paintedIcon(Glyph::WordReview),
                           kWordButtonHeight);
    BarButton3 =
        addButton(n("BarButton3"), n("迷你单词"), paintedIcon(Glyph::MiniWords), kWordButtonHeight);
    // Added before BarButton4, so this one stands fourth and 阅读课文 last: the number in a name is
    // not its position.
    BarButton5 = addButton(n("BarButton5"), n("单词连线"), paintedIcon(Glyph::WordLinking),
                           kWordButtonHeight);
    BarButton4 =
        addButton(n("BarButton4"), n("阅读课文"), paintedIcon(Glyph::ReadText), kWordButtonHeight);
}

TBarFrame3::TBarFrame3(QWidget* parent) : BarPage(parent, true) {
    setObjectName(QStringLiteral("BarFrame3"));
    BarButton1 =
        addButton(n("BarButton1"), n("MP3制作"), paintedIcon(Glyph::Mp3Export), kButtonHeight);
    BarButton2 =
        addButton(n("BarButton2"), n("语音复读"), paintedIcon(Glyph::FollowReading), kButtonHeight);
    BarButton3 =
        addButton(n("BarButton3"), n("语法学习"), paintedIcon(Glyph::Grammar), kButtonHeight);
}

// With false, a pressed button does not stay down.
TBarFrame4::TBarFrame4(QWidget* parent) : BarPage(parent, false) {
    setObjectName(QStringLiteral("BarFrame4"));
    BarButton1 =
        addButton(n("BarButton1"), n("系统设置"), paintedIcon(Glyph::Settings), kButtonHeight);
}

TBarFrame6::TBarFrame6(QWidget* parent) : BarPage(parent, false) {
    setObjectName(QStringLiteral("BarFrame6"));
    BarButton1 = addButton(n("BarButton1"), n("软件帮助"), paintedIcon(Glyph::Help), kButtonHeight);
    BarButton2 =
        addButton(n("BarButton2"), n("关    于"), paintedIcon(Glyph::About), kButtonHeight);
    BarButton3 =
        addButton(n("BarButton3"), n("软件主页"), paintedIcon(Glyph::HomePage), kButtonHeight);
    BarButton4 =
        addButton(n("BarButton4"), n("用户反馈"), paintedIcon(Glyph::Feedback), kButtonHeight);
}

}  // namespace velaro
