// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every key of Config.ini as a typed object: its section, its name, its default and, where the
// value has a range, the range it is clamped into on every read and write. Call sites read and
// write through these objects and never spell a key; the file is still read afresh each time.
#pragma once

#include <QString>
#include <array>
#include <climits>
#include <optional>

namespace velaro {

class SettingsFile;
QString defaultOutPath();  // VelaroMP3 in the learner's home folder

namespace config {

// Where a value lives: section and key, both ASCII and matched without regard to case.
struct SettingKey {
    const char* sectionName;
    const char* keyName;

    QString section() const { return QString::fromLatin1(sectionName); }
    QString key() const { return QString::fromLatin1(keyName); }
    bool isStored(const SettingsFile& settings) const;
};

// An integer; a missing or non-numeric value reads as the default, every value read or written
// is clamped into [lowest, highest].
struct IntSetting : SettingKey {
    int defaultValue;
    int lowest = INT_MIN;
    int highest = INT_MAX;

    constexpr int clamp(int value) const {
        return value < lowest ? lowest : (value > highest ? highest : value);
    }
    int read(const SettingsFile& settings) const;
    // The value as stored when it lies within the range (a missing or non-numeric one: the
    // default); nothing for a stored value outside it, which a caller then acts on not at all.
    std::optional<int> readWithin(const SettingsFile& settings) const;
    bool write(SettingsFile& settings, int value) const;
};

// A boolean, stored "1"/"0"; any non-zero number reads as true.
struct BoolSetting : SettingKey {
    bool defaultValue;

    bool read(const SettingsFile& settings) const;
    bool write(SettingsFile& settings, bool value) const;
};

// A text, stored unchanged; the default is computed at each read (a folder in the learner's home).
struct TextSetting : SettingKey {
    QString (*defaultValue)();

    QString read(const SettingsFile& settings) const;
    bool write(SettingsFile& settings, const QString& value) const;
};

// Texts kept one key per item under a shared prefix (Accuracy_pb, Accuracy_td, ...), stored
// unchanged; a missing key reads as the empty text.
struct TextSettingFamily {
    const char* sectionName;
    const char* prefix;

    QString section() const { return QString::fromLatin1(sectionName); }
    QString key(const QString& item) const { return QString::fromLatin1(prefix) + item; }
    QString read(const SettingsFile& settings, const QString& item) const;
    bool write(SettingsFile& settings, const QString& item, const QString& value) const;
};

QString defaultLesson();    // "Velaro第1课"
QString defaultUnitName();  // "Velaro 第1单元"
QString noText();           // the empty text, for keys that have no default of their own

// [System]: shared by all windows.
struct SystemSection {
    static constexpr const char* name = "System";
    IntSetting SkinColor{{name, "SkinColor"}, 0};
    IntSetting MyFormState{{name, "MyFormState"}, 0};
    IntSetting FirstPageTS{{name, "FirstPageTS"}, 1};
    IntSetting Hint_TS{{name, "Hint_TS"}, 0};
    IntSetting Tempo{{name, "Tempo"}, 0, -50, 50};
    BoolSetting Sound_TS{{name, "Sound_TS"}, true};
    BoolSetting Mute{{name, "Mute"}, false};
    TextSetting FirstRun{{name, "FirstRun"}, &noText};
    // An answer that differs from the right word only in its accents counts as right.
    BoolSetting IgnoreAccents{{name, "IgnoreAccents"}, false};
};

// The keys both word pages keep under their own section ([WordCJ], [WordFX]).
struct WordPageSection {
    const char* name;
    int modes;  // the page's modes, 1..modes
    IntSetting SpeakTimes{{name, "SpeakTimes"}, 1, 1, 99};
    IntSetting JGTime{{name, "JGTime"}, 1, 1, 9};
    BoolSetting Mute{{name, "Mute"}, false};
    BoolSetting RandomOrder{{name, "RandomOrder"}, false};
    TextSetting Lesson{{name, "Lesson"}, &defaultLesson};
    TextSetting UnitName{{name, "UnitName"}, &defaultUnitName};
    // 0 nothing saved, 1 unfinished work saved, 2 the lesson is finished.
    IntSetting FinishProgress{{name, "FinishProgress"}, 0};
    // The mode to open on unfinished work; a stored mode the page does not have opens none
    // (readWithin), read() would open the nearest.
    IntSetting UnfinishedWZ{{name, "UnfinishedWZ"}, 1, 1, modes};
    // The words the saved queue still holds.
    IntSetting ResidualRecordCount{{name, "ResidualRecordCount"}, 0};
    std::array<IntSetting, 4> Learn{{{{name, "Learn_1"}, 0},
                                     {{name, "Learn_2"}, 0},
                                     {{name, "Learn_3"}, 0},
                                     {{name, "Learn_4"}, 0}}};

    // Learn_1 .. Learn_4: non-zero shows that mode as finished.
    const IntSetting& learn(int mode) const { return Learn.at(size_t(mode - 1)); }
};

// [WordCJ]: the word memorising page.
struct WordCJSection : WordPageSection {
    IntSetting RecordWZ{{"WordCJ", "RecordWZ"}, 0};
    BoolSetting GD_YX_WX_Disp{{"WordCJ", "GD_YX_WX_Disp"}, true};
    IntSetting ZC_Learn_Mode{{"WordCJ", "ZC_Learn_Mode"}, 1};
    IntSetting PX_Learn_Mode{{"WordCJ", "PX_Learn_Mode"}, 1};
};

// [WordFX]: the word review page.
struct WordFXSection : WordPageSection {
    IntSetting TXie_Learn_Mode{{"WordFX", "TXie_Learn_Mode"}, 1};
    // The lesson menu's last pick was today's review (Lesson keeps the last lesson picked).
    BoolSetting TodayReview{{"WordFX", "TodayReview"}, false};
};

// [Text]: the sentence page.
struct TextSection {
    static constexpr const char* name = "Text";
    IntSetting SpeakTimes{{name, "SpeakTimes"}, 1, 1, 99};
    IntSetting JGTime{{name, "JGTime"}, 1, 1, 9};
    BoolSetting Mute{{name, "Mute"}, false};
    BoolSetting Loop{{name, "Loop"}, false};
    TextSetting Lesson{{name, "Lesson"}, &defaultLesson};
    TextSetting UnitName{{name, "UnitName"}, &defaultUnitName};
};

// [WordMini]: the mini word window (it reads [System]/Mute, not its own Mute).
struct WordMiniSection {
    static constexpr const char* name = "WordMini";
    IntSetting SpeakTimes{{name, "SpeakTimes"}, 1};
    IntSetting JGTime{{name, "JGTime"}, 1};
    BoolSetting RandomOrder{{name, "RandomOrder"}, false};
    TextSetting Lesson{{name, "Lesson"}, &defaultLesson};
    TextSetting UnitName{{name, "UnitName"}, &defaultUnitName};
    BoolSetting Mute{{name, "Mute"}, false};
};

// [Game01]: the word-linking game.
struct Game01Section {
    static constexpr const char* name = "Game01";
    TextSetting Lesson{{name, "Lesson"}, &defaultLesson};
    TextSetting UnitName{{name, "UnitName"}, &defaultUnitName};
    BoolSetting SpeakForeignlanguage{{name, "SpeakForeignlanguage"}, true};
    BoolSetting SoundTS{{name, "SoundTS"}, true};
    BoolSetting ICOTS{{name, "ICOTS"}, true};
    BoolSetting RandomOrder{{name, "RandomOrder"}, true};
    // Seconds per board; a board needs at least one.
    IntSetting GameTime{{name, "GameTime"}, 60, 1};
};

// [MP3Out]: the MP3 export window and the settings window's output folder.
struct MP3OutSection {
    static constexpr const char* name = "MP3Out";
    TextSetting OutPath{{name, "OutPath"}, &defaultOutPath};
    IntSetting SpeakTimes{{name, "SpeakTimes"}, 1};
    IntSetting JGTime{{name, "JGTime"}, 1};
};

// [VoiceRepeat]: the follow-reading page.
struct VoiceRepeatSection {
    static constexpr const char* name = "VoiceRepeat";
    BoolSetting RandomOrder{{name, "RandomOrder"}, false};
    IntSetting LearnContent{{name, "LearnContent"}, 0};        // 0 words, 1 texts
    TextSetting D_Lesson{{name, "D_Lesson"}, &defaultLesson};  // lesson of the words
    TextSetting K_Lesson{{name, "K_Lesson"}, &defaultLesson};  // lesson of the texts
    TextSetting Lesson{{name, "Lesson"}, &noText};
    TextSetting UnitName{{name, "UnitName"}, &noText};
};

// [Pairs]: the minimal-pairs page.
struct PairsSection {
    static constexpr const char* name = "Pairs";
    BoolSetting Mute{{name, "Mute"}, false};
    // A round left unfinished: the contrast's code, "|" and the round's saved state.
    TextSetting Unfinished{{name, "Unfinished"}, &noText};
    // Per contrast code: the last practice round's score "right/total", and the last tests as
    // "seconds since 1970:right" separated by commas.
    TextSettingFamily Accuracy{name, "Accuracy_"};
    TextSettingFamily Tests{name, "Tests_"};
};

// [Review]: the memory model's review of due words.
struct ReviewSection {
    static constexpr const char* name = "Review";
    TextSetting Retention{{name, "Retention"}, +[] { return QStringLiteral("0.90"); }};
    IntSetting DailyLimit{{name, "DailyLimit"}, 200};
    // The local hour a review day begins; a value outside 0-23 reads as the default (the review
    // day's rule, which also owns the default of 4).
    IntSetting DayStartHour{{name, "DayStartHour"}, 4};
};

// [Contact]: the addresses of the home page and the help menu.
struct ContactSection {
    static constexpr const char* name = "Contact";
    TextSetting WebSite{{name, "WebSite"},
                        +[] { return QStringLiteral("https://www.example.com/velaro/"); }};
    TextSetting Email{{name, "Email"}, +[] { return QStringLiteral("support@example.com"); }};
    TextSetting Messenger{{name, "Messenger"},
                          +[] { return QStringLiteral("xmpp:support@example.com"); }};
    TextSetting Greeting{{name, "Greeting"},
                         +[] { return QString::fromUtf8("Velaro 编辑部：您好！"); }};
};

inline const SystemSection System{};
inline const WordCJSection WordCJ{{"WordCJ", 4}};
inline const WordFXSection WordFX{{"WordFX", 3}};
inline const TextSection Text{};
inline const WordMiniSection WordMini{};
inline const Game01Section Game01{};
inline const MP3OutSection MP3Out{};
inline const VoiceRepeatSection VoiceRepeat{};
inline const PairsSection Pairs{};
inline const ReviewSection Review{};
inline const ContactSection Contact{};

// The word page whose section is named section ("WordCJ" or "WordFX"); null for any other.
const WordPageSection* wordPage(const QString& section);

}  // namespace config
}  // namespace velaro
