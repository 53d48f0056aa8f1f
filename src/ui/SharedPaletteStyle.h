// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's style: Fusion, drawing with one shared palette for every set of equal colours.
//
// Fusion keeps what it painted in the pixmap cache under a name made of the palette's cache key.
// Every widget whose palette is resolved on its own (the style sheet, a panel's white background)
// gets a palette with a new key, even when its colours are those of a widget drawn before, so each
// page opened again would add names to the cache; Qt 6.4 keeps a name after its pixmap is gone.
// Drawing with the first palette of equal colours seen keeps the names the same from one page to
// the next: the pixmaps are found again and the cache's names stop growing.
#pragma once

#include <QPalette>
#include <QProxyStyle>

#include <vector>

namespace velaro {

class SharedPaletteStyle final : public QProxyStyle {
public:
    // Takes ownership of base (Fusion when null).
    explicit SharedPaletteStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

    // The palette drawn for one with these colours: the first such palette seen.
    QPalette shared(const QPalette& palette) const;
    int sharedCount() const { return int(palettes_.size()); }

private:
    // Few sets of colours exist (the tints, the white panels, the disabled states); past this
    // many, a palette is drawn as it comes rather than remembered.
    static constexpr std::size_t kMaxPalettes = 32;
    mutable std::vector<QPalette> palettes_;
};

}  // namespace velaro
