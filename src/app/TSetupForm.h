// The settings window: reading speed, output folder, prompt sounds and the reset of every setting.
// Created at start-up, shown modally from the navigation.
#pragma once

#include <QDialog>

namespace velaro {

class AppContext;

class TSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetupForm(AppContext& ctx, QWidget* parent = nullptr);

protected:
    AppContext& ctx;
};

}  // namespace velaro
