// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SharedPaletteStyle.h"

#include <QStyleFactory>
#include <QStyleOption>

#include <utility>

namespace velaro {

namespace {

// Lends the option the shared palette while the base style draws it, in the option's own colour
// group (disabled, inactive). The options reaching a style are the caller's own objects, filled
// in just before the call; the palette they came with is put back before returning.
class LentPalette {
public:
    LentPalette(const QStyleOption* option, const QPalette& shared)
        : option_(const_cast<QStyleOption*>(option)) {
        if (!option_ || option_->palette.cacheKey() == shared.cacheKey()) {
            option_ = nullptr;
            return;
        }
        own_ = std::exchange(option_->palette, shared);
        option_->palette.setCurrentColorGroup(own_.currentColorGroup());
    }
    ~LentPalette() {
        if (option_) option_->palette = std::move(own_);
    }
    LentPalette(const LentPalette&) = delete;
    LentPalette& operator=(const LentPalette&) = delete;

private:
    QStyleOption* option_;
    QPalette own_;
};

QStyle* fusionOr(QStyle* base) {
    return base ? base : QStyleFactory::create(QStringLiteral("Fusion"));
}

}  // namespace

SharedPaletteStyle::SharedPaletteStyle(QStyle* base) : QProxyStyle(fusionOr(base)) {
    palettes_.reserve(kMaxPalettes);
}

QPalette SharedPaletteStyle::shared(const QPalette& palette) const {
    for (const QPalette& known : palettes_)
        if (known.cacheKey() == palette.cacheKey()) return known;
    // Compared colour by colour only once no key matched: equal colours draw the same.
    for (const QPalette& known : palettes_)
        if (known == palette) return known;
    if (palettes_.size() >= kMaxPalettes) return palette;
    palettes_.push_back(palette);
    return palettes_.back();
}

void SharedPaletteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
    const LentPalette lent(option, option ? shared(option->palette) : QPalette());
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void SharedPaletteStyle::drawControl(ControlElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    const LentPalette lent(option, option ? shared(option->palette) : QPalette());
    QProxyStyle::drawControl(element, option, painter, widget);
}

void SharedPaletteStyle::drawComplexControl(ComplexControl control,
                                            const QStyleOptionComplex* option, QPainter* painter,
                                            const QWidget* widget) const {
    const LentPalette lent(option, option ? shared(option->palette) : QPalette());
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

}  // namespace velaro
