// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Settings.h"

#include "SettingsFile.h"

namespace velaro::config {

// Connects the typed settings to the SettingsFile: each read or write passes on a section and key,
// and reads add the default. The setting objects hold no current value, so nothing here has to be
// kept in step with the file. Integers are clamped in both directions, except in readWithin, which
// reports a value outside the range as nothing. The reset at the end bypasses the typed writes and
// stores ready-made text.
bool SettingKey::isStored(const SettingsFile& settings) const {
    return settings.hasKey(section(), key());
}

int IntSetting::read(const SettingsFile& settings) const {
    return clamp(settings.readInteger(section(), key(), defaultValue));
}

// For a range of 1 to 3, a stored 4 gives nothing here, while read gives 3. A default taken for a
// missing key goes through the same range test.
std::optional<int> IntSetting::readWithin(const SettingsFile& settings) const {
    const int value = settings.readInteger(section(), key(), defaultValue);
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

// A value outside the range is stored as the nearest bound without notice: Tempo 80 is written as
// 50.
bool IntSetting::write(SettingsFile& settings, int value) const {
    return settings.writeInteger(section(), key(), clamp(value));
}

bool BoolSetting::read(const SettingsFile& settings) const {
    return settings.readBool(section(), key(), defaultValue);
}

bool BoolSetting::write(SettingsFile& settings, bool value) const {
    return settings.writeBool(section(), key(), value);
}

QString TextSetting::read(const SettingsFile& settings) const {
    return settings.readString(section(), key(), defaultValue());
}

bool TextSetting::write(SettingsFile& settings, const QString& value) const {
    return settings.writeString(section(), key(), value);
}

QString TextSettingFamily::read(const SettingsFile& settings, const QString& item) const {
    return settings.readString(section(), key(item), QString());
}

bool TextSettingFamily::write(SettingsFile& settings, const QString& item,
                              const QString& value) const {
    return settings.writeString(section(), key(item), value);
}

// A function rather than a constant, because TextSetting holds a function pointer and calls it at
// each read.
QString defaultLesson() {
    return kDefaultLesson;
}

QString defaultUnitName() {
    return kDefaultUnitName;
}

QString noText() {
    return QString();
}

// The result points to one of the two global page objects, so the caller must not delete it. Case
// is ignored, as in the matching of section names.
const WordPageSection* wordPage(const QString& section) {
    if (section.compare(QString::fromLatin1(WordCJ.name), Qt::CaseInsensitive) == 0) return &WordCJ;
    if (section.compare(QString::fromLatin1(WordFX.name), Qt::CaseInsensitive) == 0) return &WordFX;
    return nullptr;
}

namespace {

// Keys of an exercise section that only the reset writes; nothing reads them.
constexpr const char* kExercise = "WSYExercise";
// The order matters: the reset pairs these keys by position with its exercise array, so both need
// the same 14 entries. Positions 4 to 7, the LX_ prompts, are the ones set to 1.
const SettingKey kExerciseKeys[] = {
    {kExercise, "LXMode"},         {kExercise, "JMMode"},         {kExercise, "LX_ContentIndex"},
    {kExercise, "LX_Random"},      {kExercise, "LX_SoundPrompt"}, {kExercise, "LX_JiaMingPrompt"},
    {kExercise, "LX_RomanPrompt"}, {kExercise, "LX_RightPrompt"}, {kExercise, "pX_ContentIndex"},
    {kExercise, "pX_Random"},      {kExercise, "pX_SoundPrompt"}, {kExercise, "pX_JiaMingPrompt"},
    {kExercise, "pX_RomanPrompt"}, {kExercise, "pX_RightPrompt"},
};

}  // namespace

}  // namespace velaro::config

namespace velaro {

// Writes a starting value for each listed key and leaves the others as stored, such as
// IgnoreAccents and the Mute of System. The list is separate from the defaults used for missing
// keys: FirstPageTS is written as 0 here but reads as 1 when absent. A new setting is reset only
// if it is added here.
void resetSettingsToDefaults(SettingsFile& s) {
    using namespace config;
    // The base pointer lets integer, boolean and text settings share one list, as only section and
    // key are needed. It points to objects that outlive the call: the global sections and the
    // static exercise keys.
    struct Entry {
        const SettingKey* setting;
        QString value;
    };
    const QString lesson = defaultLesson(), unit = defaultUnitName();
    const QString off = QStringLiteral("0"), on = QStringLiteral("1"), two = QStringLiteral("2");
    const QString exercise[] = {off, off, off, off, on, on, on, on, off, off, off, off, off, off};
    QList<Entry> entries = {
        {&System.FirstRun, on}, {&System.SkinColor, off}, {&System.FirstPageTS, off},
        {&System.Sound_TS, on}, {&System.Hint_TS, off},   {&System.Tempo, off},
    };
    for (size_t i = 0; i < std::size(kExerciseKeys); ++i)
        entries.append({&kExerciseKeys[i], exercise[i]});
    // Values are written without clamping, so a number entered here has to lie within its
    // setting's range. learn takes modes counted from 1; WordCJ has four and WordFX three.
    entries += {
        {&WordCJ.SpeakTimes, on},
        {&WordCJ.JGTime, on},
        {&WordCJ.RandomOrder, off},
        {&WordCJ.Mute, off},
        {&WordCJ.UnitName, unit},
        {&WordCJ.Lesson, lesson},
        {&WordCJ.FinishProgress, off},
        {&WordCJ.UnfinishedWZ, on},
        {&WordCJ.learn(1), off},
        {&WordCJ.learn(2), off},
        {&WordCJ.learn(3), off},
        {&WordCJ.learn(4), off},
        {&WordCJ.GD_YX_WX_Disp, on},
        {&WordCJ.ZC_Learn_Mode, on},
        {&WordCJ.PX_Learn_Mode, on},
        {&WordFX.SpeakTimes, on},
        {&WordFX.JGTime, on},
        {&WordFX.RandomOrder, off},
        {&WordFX.Mute, off},
        {&WordFX.UnitName, unit},
        {&WordFX.Lesson, lesson},
        {&WordFX.FinishProgress, off},
        {&WordFX.UnfinishedWZ, on},
        {&WordFX.UnfinishedWZ, on},
        {&WordFX.learn(1), off},
        {&WordFX.learn(2), off},
        {&WordFX.learn(3), off},
        {&WordFX.TXie_Learn_Mode, off},
        {&Text.SpeakTimes, on},
        {&Text.JGTime, on},
        {&Text.Loop, off},
        {&Text.Mute, off},
        {&Text.UnitName, unit},
        {&Text.Lesson, lesson},
        {&WordMini.SpeakTimes, on},
        {&WordMini.JGTime, two},
        {&WordMini.RandomOrder, off},
        {&WordMini.Mute, off},
        {&WordMini.UnitName, unit},
        {&WordMini.Lesson, lesson},
        {&MP3Out.OutPath, defaultOutPath()},
        {&MP3Out.SpeakTimes, on},
        {&MP3Out.JGTime, two},
        {&VoiceRepeat.RandomOrder, off},
        {&VoiceRepeat.LearnContent, off},
        {&VoiceRepeat.UnitName, unit},
        {&VoiceRepeat.Lesson, lesson},
    };
    // Everything is stored as text, so booleans must be given as 0 or 1, the form BoolSetting
    // uses.
    for (const Entry& e : entries) s.writeString(e.setting->section(), e.setting->key(), e.value);
}

}  // namespace velaro
