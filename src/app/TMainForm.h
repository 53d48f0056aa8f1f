// The main window: the work area with the home page or the one study page, the navigation bar,
// the status bar with the tints, the clock and the home button. It creates, places and destroys
// the study pages (saving unfinished word work), plays every word and sentence sound
// (PlaySound) and owns the lesson menu and the full-screen menu.
#pragma once

#include "AppContext.h"
#include "StudyFrame.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace velaro {

class BarPage;
class HelpViewer;
class LookBar;
class PageRegistry;
class Query;
class ShadowLabel;
class Timer;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate (binds the databases, caption, Old_Time, Hint_TS).
    TMainForm(AppContext& ctx, const PageRegistry& pages, QWidget* parent = nullptr);
    ~TMainForm() override;

    // --- sound
    // Plays the recorded sound of a word or sentence on player 2: looked up by its code in the
    // sound databases, written to Temp/Sound.mp3 (from memory when that fails), at volume 0 when
    // Mute, with the tempo change in percent (-50..50). A code that cannot be looked up gives the
    // general error report and plays nothing.
    void PlaySound(const QString& SoundCode, float Tempo, bool Mute);
    // Plays a prompt sound of the program folder ("ok.wav", "no.wav", ...) on player 3; false
    // when the file is missing or cannot be played.
    bool PlayPromptSound(const QString& fileName);

    // --- pages
    // Opens a page of the navigation (destroying the current one first); nothing when the page
    // class is not registered.
    void openStudyPage(const QString& pageClass);
    // Places, shows and initialises the new StudyPage.
    void UpdateFrame();
    // Destroys a study page: CurrentModule 0, progress store, the page's sound, Temp swept; the
    // reference is cleared.
    void MyFreeAndNil(QPointer<StudyFrame>& page);
    // Places the study page in the work area (also on every resize of the work area).
    void placeStudyPage();
    QWidget* workArea() const;

    // --- lesson selector
    void InitLesson_Menu();
    void Select_MenuItemsClick(QAction* item);
    // Stops the automatic play of the full-screen window when it is showing (its 停止播放 entry).
    void stopFullScreenPlayIfShowing();

    // --- look
    void ChangeSkinColor(int SkinColor);

    // --- home page and help group
    void FirstPage_SpeedButtonClick();
    void showHelp();
    void showAbout();
    void openHomePage();
    void sendFeedback();
    // The feedback mail link, every part percent-encoded.
    static QByteArray feedbackMailLink(const QString& address, const QString& greeting,
                                       const QDate& today);
    // The mail link of the contact area.
    static QByteArray contactMailLink(const QString& address, const QString& greeting);
    // The distribution's contact details (section Contact of Config.ini, example defaults).
    QString webAddress() const;
    QString mailAddress() const;
    QString messengerAddress() const;
    QString mailGreeting() const;
    // Centres a window over the work area.
    void centreOverWorkArea(QWidget* window) const;
    HelpViewer* helpViewer() const { return helpViewer_; }

    // Controls (named as the program's maintainers know them).
    QWidget* WorkAreaPan = nullptr;
    QFrame* MainPan = nullptr;
    ShadowLabel* TitleLab = nullptr;
    QToolButton* Main_SpeedButton_01 = nullptr;
    QToolButton* Main_SpeedButton_02 = nullptr;
    QToolButton* Main_SpeedButton_03 = nullptr;
    QToolButton* Main_SpeedButton_04 = nullptr;
    QToolButton* Main_SpeedButton_05 = nullptr;
    LookBar* sFrameLookBar1 = nullptr;
    QWidget* sStatusBar1 = nullptr;
    QLabel* StatusPanels[5] = {};
    QToolButton* sSpeedButton10 = nullptr;
    QToolButton* sSpeedButton11 = nullptr;
    QToolButton* sSpeedButton12 = nullptr;
    QToolButton* sSpeedButton13 = nullptr;
    QToolButton* sSpeedButton14 = nullptr;
    QToolButton* FirstPage_SpeedButton = nullptr;
    QMenu* PopupMenu_Lesson = nullptr;
    QMenu* PopupMenu_FullScreen = nullptr;
    QAction* AutoPlayItem = nullptr;  // 自动播放
    QAction* StopPlayItem = nullptr;  // 停止播放
    QAction* ReturnItem = nullptr;    // 返回(ESC)
    Timer* Timer_JS = nullptr;
    Timer* FirstPageTS_Timer = nullptr;
    Timer* ButtonClickTimer = nullptr;
    Timer* Timer1 = nullptr;
    Query* ABSQuery_Sound = nullptr;
    Query* ABSTable_Lesson = nullptr;
    // The tables of the progress store: the in-memory word table and the saved copy of the
    // current word page in UnFinishedDB (set before the page initialises).
    struct TableRef {
        QString databaseName;
        QString tableName;
    };
    TableRef ABSTable_WordInMemory{QStringLiteral("MEMORY"), QStringLiteral("WordTemp")};
    TableRef ABSTable_UnFinishedInDisk{QStringLiteral("UnFinishedDB"), QString()};

    // Fields.
    qint64 Old_Time = 0;
    bool FirstPage_BZ = false;
    bool FirstPageOnlyOne = false;
    int ButtonClickFrame_BZ = 0;

signals:
    // The learner confirmed quitting; the window has closed.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormHide();
    void buildWorkArea();
    void buildHomePanel();
    void buildNavigationBar();
    void buildStatusBar();
    void buildMenus();
    QWidget* createBarPage(int group, QWidget* parent);
    void connectPageButton(QToolButton* button, const QString& pageClass);
    void connectWindowButton(QToolButton* button, const QPointer<QWidget>& window,
                             void (TMainForm::*action)());
    void barPageCreated(int group, QWidget* page);
    void homeButtonClick(int frameBz, int group);
    void ButtonClickTimerTimer();
    void Timer_JSTimer();
    void FirstPageTS_TimerTimer();
    void Timer1Timer();
    void skinButtonClick(int value);
    void saveUnfinishedWork(const StudyFrame& page, const StudyFrame::UnfinishedWork& work);
    void showMiniWindow();
    void showMp3OutWindow();
    void showSetupWindow();
    void openContact(const QString& which);
    void centreOnScreen();
    void updateContactLabels();
    void updatePageButtons();

    AppContext& ctx;
    const PageRegistry& pages_;
    HelpViewer* helpViewer_ = nullptr;
    bool formShown_ = false;
    QList<QPointer<QToolButton>> pageButtons_;
    QLabel* contactLabels_[3] = {};
};

}  // namespace velaro
