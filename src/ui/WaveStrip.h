// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A strip that shows one waveform image at a horizontal offset over its background (TDrawPanel),
// with an optional highlighted stretch. An image stays until clear() repaints the strip empty.
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>

namespace velaro {

class WaveStrip : public QFrame {
    Q_OBJECT
public:
    explicit WaveStrip(QWidget* parent = nullptr);
    void clear();
    void drawImage(const QImage& image, int x);
    bool hasImage() const { return !image_.isNull(); }
    QImage image() const { return image_; }
    int imageX() const { return x_; }
    void setBackground(QColor colour);
    // A highlighted stretch [from, to) in strip columns; cleared with the image.
    void setMark(int from, int to);
    void clearMark();
    bool hasMark() const { return markTo_ > markFrom_; }
    int markFrom() const { return markFrom_; }
    int markTo() const { return markTo_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    int x_ = 0;
    int markFrom_ = 0;
    int markTo_ = 0;
    QColor background_{Qt::white};
};

}  // namespace velaro
