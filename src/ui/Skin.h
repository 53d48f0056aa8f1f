// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's look: one designed palette and style sheet (a calm steel blue), tinted as a whole
// by a saturation and a hue offset. Five tints are offered to the learner; each also fixes the
// shadow colour of the home page title. Widgets that paint themselves ask the skin for colours.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>

class QApplication;

namespace velaro {

class Skin : public QObject {
    Q_OBJECT
public:
    struct Tint {
        int saturation;      // percent added to the saturation of every designed colour
        int hueOffset;       // degrees added to the hue of every designed colour
        QColor titleShadow;  // shadow of the home page title
        QColor glyph;        // colour of the tint's button in the status bar
    };
    static constexpr int kTintCount = 5;
    // The tints 0 to 4; nullptr for any other value.
    static const Tint* tint(int value);

    explicit Skin(QObject* parent = nullptr);

    // Applies tint 0..4 and announces the change; any other value changes nothing and
    // returns false.
    bool setTint(int value);
    int saturation() const { return saturation_; }
    int hueOffset() const { return hueOffset_; }
    QColor titleShadowColor() const { return titleShadow_; }

    // A designed colour as it looks under the current tint.
    QColor tinted(QColor designed) const;
    static QColor tinted(QColor designed, int saturation, int hueOffset);

    // Colours of the skin, tinted.
    QColor windowColor() const;     // background of the main window ("main window colour")
    QColor panelColor() const;      // panels and bars
    QColor borderColor() const;     // frames of panels and views
    QColor shadowColor() const;     // the dark accent used for drawn lines and waves
    QColor accentColor() const;     // selection and focus
    QColor textColor() const;       // ordinary text (not tinted)
    QColor titleTextColor() const;  // text on the navigation group titles

    QPalette palette() const;
    QString styleSheet() const;

    // Gives the application the palette and style sheet of the current tint. Call once at
    // start-up; the skin keeps the application up to date on every later tint change.
    void attach(QApplication* app);

signals:
    void changed();

private:
    void apply();

    QApplication* app_ = nullptr;
    int saturation_ = 0;
    int hueOffset_ = 0;
    QColor titleShadow_;
};

}  // namespace velaro
