// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LiveObjects.h"

#include <QMetaMethod>

#include <atomic>

// Qt's hook table for tools that follow objects (defined in QtCore; its indices are fixed by the
// hook data version 1 and up): 3 is called after an object is made, 4 before it is destroyed.
extern Q_DECL_IMPORT quintptr qtHookData[];

namespace velaro::test {

namespace {

constexpr int kHookDataVersion = 0;
constexpr int kAddQObject = 3;
constexpr int kRemoveQObject = 4;

using Hook = void (*)(QObject*);

std::atomic<qint64> live{0};
Hook previousAdd = nullptr;
Hook previousRemove = nullptr;

void added(QObject* object) {
    live.fetch_add(1, std::memory_order_relaxed);
    if (previousAdd) previousAdd(object);
}

void removed(QObject* object) {
    live.fetch_sub(1, std::memory_order_relaxed);
    if (previousRemove) previousRemove(object);
}

// QObject::receivers() is protected; a pointer to it, taken where it is accessible, is not.
struct ReceiverCount : QObject {
    static int of(const QObject* sender, const char* signal) {
        return (sender->*(&ReceiverCount::receivers))(signal);
    }
};

}  // namespace

LiveObjects::LiveObjects() {
    Q_ASSERT(qtHookData[kHookDataVersion] >= 1);
    live = 0;
    previousAdd = reinterpret_cast<Hook>(qtHookData[kAddQObject]);
    previousRemove = reinterpret_cast<Hook>(qtHookData[kRemoveQObject]);
    qtHookData[kAddQObject] = reinterpret_cast<quintptr>(&added);
    qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(&removed);
}

LiveObjects::~LiveObjects() {
    qtHookData[kAddQObject] = reinterpret_cast<quintptr>(previousAdd);
    qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(previousRemove);
}

qint64 LiveObjects::count() const {
    return live.load(std::memory_order_relaxed);
}

int connectionCount(const QObject* sender) {
    int count = 0;
    const QMetaObject* meta = sender->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal) continue;
        // The form SIGNAL() gives: a code digit, then the signature.
        const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + method.methodSignature();
        count += ReceiverCount::of(sender, signal.constData());
    }
    return count;
}

}  // namespace velaro::test
