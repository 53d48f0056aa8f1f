// BM_PageChange: one page change in the main window as the learner sees it - the old page
// destroyed through MyFreeAndNil, the new one created, placed, initialised and painted for the
// first time. The page is a stand-in with the controls of a typical study page (settings bar,
// display labels, button bar and a grid of 40 rows).
#include "AppContext.h"
#include "Clock.h"
#include "Dialogs.h"
#include "FakeAudio.h"
#include "PageRegistry.h"
#include "StudyFrame.h"
#include "TAboutForm.h"
#include "TMainForm.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace velaro;

namespace {

class TypicalPage : public StudyFrame {
public:
    TypicalPage(AppContext& ctx, QWidget* parent) : StudyFrame(ctx, parent) {
        auto* column = new QVBoxLayout(this);
        auto* settings = new QFrame(this);
        settings->setFixedHeight(70);
        auto* row = new QHBoxLayout(settings);
        for (int i = 0; i < 2; ++i) {
            row->addWidget(new QLabel(QStringLiteral("发音次数:"), settings));
            auto* spin = new QSpinBox(settings);
            spin->setRange(1, 99);
            row->addWidget(spin);
        }
        row->addWidget(new QCheckBox(QStringLiteral("循环播放"), settings));
        row->addWidget(new QCheckBox(QStringLiteral("关闭声音"), settings));
        auto* slider = new QSlider(Qt::Horizontal, settings);
        slider->setRange(-50, 50);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(5);
        row->addWidget(slider);
        auto* label = new QLabel(QStringLiteral("Velaro第1课"), settings);
        SelLessonLabel = label;
        row->addWidget(label);
        combo_ = new QComboBox(settings);
        row->addWidget(combo_);
        column->addWidget(settings);
        auto* display = new QFrame(this);
        display->setFixedHeight(220);
        auto* dl = new QVBoxLayout(display);
        disp_ = new QLabel(display);
        chinese_ = new QLabel(display);
        disp_->setWordWrap(true);
        chinese_->setWordWrap(true);
        dl->addWidget(disp_);
        dl->addWidget(chinese_);
        column->addWidget(display);
        auto* buttons = new QHBoxLayout;
        for (const char* caption : {"播 放", "暂 停", "停 止", "上一个", "下一个", "全屏"})
            buttons->addWidget(new QPushButton(QString::fromUtf8(caption), this));
        column->addLayout(buttons);
        grid_ = new QTableView(this);
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        model_ = new QStandardItemModel(0, 2, this);
        model_->setHorizontalHeaderLabels({QStringLiteral("葡文"), QStringLiteral("中文")});
        grid_->setModel(model_);
        column->addWidget(grid_, 1);
    }

    void InitializationFrame() override {
        combo_->addItems({QStringLiteral("课文1"), QStringLiteral("课文2"), QStringLiteral("课文3"),
                          QStringLiteral("全部内容")});
        for (int i = 0; i < 40; ++i)
            model_->appendRow(
                {new QStandardItem(QStringLiteral("Bom dia, como está a senhora? %1").arg(i)),
                 new QStandardItem(QStringLiteral("早上好，您好吗？%1").arg(i))});
        grid_->selectRow(0);
        disp_->setText(model_->item(0, 0)->text());
        chinese_->setText(model_->item(0, 1)->text());
    }
    TeardownSteps teardownSteps() const override { return {.player2 = true, .sweepTemp = true}; }

private:
    QComboBox* combo_;
    QLabel* disp_;
    QLabel* chinese_;
    QTableView* grid_;
    QStandardItemModel* model_;
};

void BM_PageChange(benchmark::State& state) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Temp"));
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    SystemClock clock;
    ScriptedDialogs dialogs;
    FakeAudioPlayer player;
    FakeAudioRecorder recorder;
    AppContext ctx(ProgramFolder(dir.path()), player, recorder, clock, dialogs);
    ctx.skin.attach(qApp);
    PageRegistry pages;
    pages.add<TypicalPage>(QStringLiteral("TTextFrame01"));
    TAboutForm about(ctx);
    ctx.AboutForm = &about;
    TMainForm main(ctx, pages);
    ctx.MainForm = &main;
    main.show();
    QApplication::processEvents();
    main.openStudyPage(QStringLiteral("TTextFrame01"));
    QApplication::processEvents();
    for (auto _ : state) {
        main.openStudyPage(QStringLiteral("TTextFrame01"));
        // First paint of the new page.
        benchmark::DoNotOptimize(ctx.StudyPage->grab());
    }
    main.FirstPage_SpeedButtonClick();
}
BENCHMARK(BM_PageChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
