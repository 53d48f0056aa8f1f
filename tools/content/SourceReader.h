// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads a content source folder into a CourseSource and checks it: every problem is reported with
// the file and line it comes from, and nothing is returned unless the whole source is sound.
#pragma once

#include "SourceModel.h"

#include <QList>
#include <optional>

namespace velaro {

std::optional<CourseSource> readCourseSource(const QString& sourceDir, QList<SourceError>* errors);

// The text the synthesiser is given for a sentence: a leading speaker label ("Ana: ") is dropped.
QString spokenSentence(const QString& sentence);
// The speaker label of a dialogue line ("Sr. Silva: Bom dia." -> "Sr. Silva"), or empty.
QString speakerOf(const QString& sentence);

}  // namespace velaro
