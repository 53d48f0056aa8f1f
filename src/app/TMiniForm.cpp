#include "TMiniForm.h"

#include "AppContext.h"

namespace velaro {

TMiniForm::TMiniForm(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), ctx(context) {
    setObjectName(QStringLiteral("MiniForm"));
    setWindowTitle(QStringLiteral("迷你单词"));
    // Its controls arrive with the word pages; until then the navigation does not offer it.
    setProperty(AppContext::kWindowUnfinished, true);
}

}  // namespace velaro
