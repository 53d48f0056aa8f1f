#include "ExportPages.h"

#include "Startup.h"
#include "TMP3OutForm.h"

namespace velaro {

void registerExportPages(PageRegistry& pages, SecondaryWindows& windows) {
    Q_UNUSED(pages);
    windows.mp3Out = [](AppContext& ctx) -> QWidget* { return new TMP3OutForm(ctx); };
}

}  // namespace velaro
