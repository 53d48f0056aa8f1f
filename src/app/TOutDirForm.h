// The output-folder window of the settings: choose or create the folder for exported MP3 files.
// Created at start-up, shown by the settings window.
#pragma once

#include <QDialog>

namespace velaro {

class AppContext;

class TOutDirForm : public QDialog {
    Q_OBJECT
public:
    explicit TOutDirForm(AppContext& ctx, QWidget* parent = nullptr);

protected:
    AppContext& ctx;
};

}  // namespace velaro
