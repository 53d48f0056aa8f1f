// The mini word player: a small always-on-top strip that speaks the words of a lesson while the
// main window is hidden. Created at start-up, hidden until the navigation shows it.
#pragma once

#include <QWidget>

namespace velaro {

class AppContext;

class TMiniForm : public QWidget {
    Q_OBJECT
public:
    explicit TMiniForm(AppContext& ctx, QWidget* parent = nullptr);

protected:
    AppContext& ctx;
};

}  // namespace velaro
