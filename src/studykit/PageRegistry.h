// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which study pages the program has: each page class registers a factory under its class name
// ("TTextFrame01"); the navigation offers a page only when its class is registered. main()
// registers the real pages; tests register their own.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace velaro {

class AppContext;
class StudyFrame;

class PageRegistry {
public:
    using Factory = std::function<StudyFrame*(AppContext& ctx, QWidget* parent)>;

    // Registers (or replaces) the factory of a page class.
    void add(const QString& pageClass, Factory factory);
    template <class Page>
    void add(const QString& pageClass) {
        add(pageClass,
            [](AppContext& ctx, QWidget* parent) -> StudyFrame* { return new Page(ctx, parent); });
    }
    bool has(const QString& pageClass) const { return factories_.contains(pageClass); }
    QStringList classes() const { return factories_.keys(); }

    // Creates a page; its objectName is the class name without the leading "T"
    // ("TVoiceFrame2" -> "VoiceFrame2"). Null when the class is not registered.
    StudyFrame* create(const QString& pageClass, AppContext& ctx, QWidget* parent) const;

    // The page classes of the navigation.
    static QStringList knownPageClasses();

private:
    QHash<QString, Factory> factories_;
};

}  // namespace velaro
