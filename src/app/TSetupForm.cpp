#include "TSetupForm.h"

#include "AppContext.h"

namespace velaro {

TSetupForm::TSetupForm(AppContext& context, QWidget* parent) : QDialog(parent), ctx(context) {
    setObjectName(QStringLiteral("SetupForm"));
    setWindowTitle(QStringLiteral("系统设置"));
    // Its controls arrive with the settings; until then the navigation does not offer it.
    setProperty(AppContext::kWindowUnfinished, true);
}

}  // namespace velaro
