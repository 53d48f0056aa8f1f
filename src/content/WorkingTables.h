// The scripts that (re)build the in-memory working tables of the study pages. Each runs as one
// script in a Query on MEMORY: drop, create, select.
#pragma once

#include <QStringList>

namespace velaro {

QStringList textTempScript();
QStringList wordTempScript();
QStringList soundTempScript();
QStringList wordMiniScript();
QStringList wordTextTempScript();

}  // namespace velaro
