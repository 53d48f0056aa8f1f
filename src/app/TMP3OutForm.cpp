#include "TMP3OutForm.h"

#include "AppContext.h"

namespace velaro {

TMP3OutForm::TMP3OutForm(AppContext& context, QWidget* parent) : QDialog(parent), ctx(context) {
    setObjectName(QStringLiteral("MP3OutForm"));
    setWindowTitle(QStringLiteral("MP3制作"));
    // Its controls arrive with the export; until then the navigation does not offer it.
    setProperty(AppContext::kWindowUnfinished, true);
}

}  // namespace velaro
