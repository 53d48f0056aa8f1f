#include "TOutDirForm.h"

#include "AppContext.h"

namespace velaro {

TOutDirForm::TOutDirForm(AppContext& context, QWidget* parent) : QDialog(parent), ctx(context) {
    setObjectName(QStringLiteral("OutDirForm"));
    setWindowTitle(QStringLiteral("选择输出文件夹"));
    // Its controls arrive with the settings window.
    setProperty(AppContext::kWindowUnfinished, true);
}

}  // namespace velaro
