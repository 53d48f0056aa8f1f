// The MP3 export window: writes the sounds of a lesson, repeated and separated by silence, into one
// MP3 file. Created at start-up, shown modally from the navigation.
#pragma once

#include <QDialog>

namespace velaro {

class AppContext;

class TMP3OutForm : public QDialog {
    Q_OBJECT
public:
    explicit TMP3OutForm(AppContext& ctx, QWidget* parent = nullptr);

protected:
    AppContext& ctx;
};

}  // namespace velaro
