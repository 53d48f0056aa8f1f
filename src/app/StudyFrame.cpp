/*
 * Base frame of the study pages: it reaches the host through the shared context, which must have
 * one set by then.
 */
#include "StudyFrame.h"

#include "AppContext.h"

namespace velaro {

StudyFrame::StudyFrame(AppContext& context, QWidget* parent) : QFrame(parent), ctx(context) {}

StudyFrame::~StudyFrame() = default;

StudyHost& StudyFrame::host() const {
    Q_ASSERT(ctx.host);
    return *ctx.host;
}

QString StudyFrame::pageClass() const {
    QString name = QString::fromLatin1(metaObject()->className());
    // velaro::TWordFrame01 becomes TWordFrame01; a name without a namespace is kept.
    const int colons = name.lastIndexOf(QLatin1String("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

}  // namespace velaro
