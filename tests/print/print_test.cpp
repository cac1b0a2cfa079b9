// Print, end to end: the real window on a private CUPS scheduler, the job
// captured by the test printer's queue and read back, and the log file.
#include "tests/print/fulldisk.h"
#include "tests/print/printwindow.h"
#include "tests/support/pagecheck.h"

#include "platform/logwriter.h"
#include "ui/radiogroup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using print_tests::kNarrow300;
using print_tests::kTags600;
using print_tests::LogFile;
using print_tests::PrintWindow;
using print_tests::SheetCalls;
using testing_support::PageDrawsCalls;
using testing_support::PdfPage;

// W is 2.000 inches at 600 dpi, 1200 dots, and the third size is 1.250 inches, 750 dots.
const measure::TagDims kStartAt600{1200, 2175, 750, 225};
// Half of the sizes at 600 dpi with the fraction cut off: 2175 / 2 = 1087.5 gives 1087, and 225 /
// 2 = 112.5 gives 112.
const measure::TagDims kStartAt300{600, 1087, 375, 112};

// Lines 1 to 7 of a print with the window's starting settings at 600 dpi.
std::vector<std::string> StartLines600(const std::string& kind) {
    return {"Tags600",
            kind,
            "Printable area is X =4800 Y =6600",
            "dpi =600",
            "# of Tags Across = 2 Tags Down = 5",
            "Tag size in inches is W =2.000 L =1.250",
            "Tag size in dots is W =1200 L =2175"};
}

// Takes the lines by value, so the caller's list stays as it was. With no columns just the closing
// line is added.
std::vector<std::string> WithColumnsAndDone(std::vector<std::string> lines, int columns) {
    for (int i = 0; i < columns; ++i)
        lines.emplace_back("Finished drawing a column to printer.");
    lines.emplace_back("Printing done.");
    return lines;
}

// The punch hole's box for a tag whose top-left corner is (x, y): 62 dots square and centred on
// half the tag's width. For y = 4800 and W = 1200 it reaches from 5369 to 5431.
sheet::Box HoleBoxAt(int x, int y, const measure::TagDims& d) {
    return {x + d.L - d.D - 125, y + d.W / 2 - 31, x + d.L - d.D - 63, y + d.W / 2 + 31};
}

// The empty page is refused first, since the loop would otherwise pass without checking a pen. A
// failed ASSERT ends this helper at the first wrong path but not the test that called it.
void ExpectPen(const PdfPage& page, QColor color) {
    ASSERT_FALSE(page.paths.empty()) << "a page with nothing drawn shows no pen";
    for (std::size_t i = 0; i < page.paths.size(); ++i) {
        const auto& path = page.paths[i];
        ASSERT_NEAR(path.lineWidth, 2.0, 1e-6) << "path " << i << ": the pen is two dots wide";
        ASSERT_NEAR(path.strokeRgb[0], color.redF(), 1e-6) << "path " << i;
        ASSERT_NEAR(path.strokeRgb[1], color.greenF(), 1e-6) << "path " << i;
        ASSERT_NEAR(path.strokeRgb[2], color.blueF(), 1e-6) << "path " << i;
    }
}

// The notice and the controls trade places, so both sides are checked: a notice shown over
// controls still in view does not count.
bool NoticeShown(TForm1& w) {
    return w.AdRE->isVisible() && w.ContinueButton->isVisible() && !w.TypeRadioGroup->isVisible();
}

struct KindCase {
    // The kind's place in the radio group, as ChooseKind takes it.
    int index;
    sheet::Kind kind;
    const char* name;
    // The top of the first row in dots. The oval's is -1200, one tag width above the area, which
    // is why its columns hold six tags and the others five.
    int firstRowY; // of every column
    int tagsPerColumn;
    // The two marks make five paths of each sum: three for the opening and two for the hole. The
    // outline gives the rest: 5 + 5 = 10 for the rectangle, 7 + 5 = 12 with rounded corners and 3
    // + 5 = 8 for the oval.
    int pathsPerTag; // outline, opening (arc and slot), punch hole (two halves)
    QColor color;
};

void PrintTo(const KindCase& k, std::ostream* os) {
    *os << k.name;
}

// Test names may hold just letters and digits here, and "Rounded Corners" and "Oval/Circle" do not
// fit. The first four letters do, and they stay distinct: Rect, Roun, Oval.
std::string KindCaseName(const ::testing::TestParamInfo<KindCase>& c) {
    return std::string(c.param.name).substr(0, 4);
}

class KindAt600 : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindAt600, StartingSettingsPrintTwoFullColumnsInTheChosenColour) {
    const KindCase& k = GetParam();
    PrintWindow run({kTags600});
    run.PickColor(k.color, true);
    run.ChooseKind(k.index);
    run.ClickPrint();
    EXPECT_TRUE(run.boxes().texts().empty());

    const PdfPage page = run.CapturedPage(kTags600, run.LastJobId());
    // Two columns give 2 * 5 * 10 = 100 paths for the rectangle, 120 for rounded corners and 2 * 6
    // * 8 = 96 for the oval.
    ASSERT_EQ(page.paths.size(), std::size_t(2 * k.tagsPerColumn * k.pathsPerTag));
    // The two flags at the end stand for the two marks, which are both ticked when the window
    // starts.
    EXPECT_TRUE(PageDrawsCalls(page, SheetCalls(k.kind, kStartAt600, 4800, 6600, true, true)));
    ExpectPen(page, k.color);
    // The first tag's tip, the first point drawn at x = L, lies halfway down
    // the column's first row.
    const auto tip = std::find_if(page.paths.begin(), page.paths.end(), [](const auto& path) {
        return std::abs(path.segments.back().End().x - 2175) < 0.01;
    });
    ASSERT_NE(tip, page.paths.end());
    // Half of W = 1200 below the row's top: 600 for the first two kinds, but -600 for the oval,
    // whose first row lies above the printable area and is in the job all the same.
    EXPECT_NEAR(tip->segments.back().End().y, k.firstRowY + 600, 0.01);
    // The last tag drawn is the second column's lowest.
    EXPECT_EQ(HoleBox, HoleBoxAt(2175, k.firstRowY + (k.tagsPerColumn - 1) * 1200, kStartAt600));
    EXPECT_EQ(run.LogBytes(), LogFile(WithColumnsAndDone(StartLines600(k.name), 2)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindAt600,
                         ::testing::Values(KindCase{0, sheet::Kind::Rectangle, "Rectangle", 0, 5,
                                                    10, QColor(200, 0, 0)},
                                           KindCase{1, sheet::Kind::Rounded, "Rounded Corners", 0,
                                                    5, 12, QColor(0, 128, 64)},
                                           KindCase{2, sheet::Kind::Oval, "Oval/Circle", -1200, 6,
                                                    8, QColor(17, 34, 255)}),
                         KindCaseName);

TEST(PrintAt300, DefaultSizesGiveTheOpeningsTipOneDotAboveTheMiddle) {
    PrintWindow run({kNarrow300});
    run.ClickPrint();
    const PdfPage page = run.CapturedPage(kNarrow300, run.LastJobId());
    EXPECT_TRUE(PageDrawsCalls(
        page, SheetCalls(sheet::Kind::Rectangle, kStartAt300, 2432, 3150, true, true)));
    // The first tag: five edges, the opening's circle, then its slot to the tip.
    ASSERT_GT(page.paths.size(), 6u);
    // Segment 0 moves to the start of the slot's line and segment 1 draws it, so this is the
    // line's far end. A tag 600 dots wide has its middle at 300; the tip is expected at 299.
    const auto tip = page.paths[6].segments.at(1).p[0];
    EXPECT_NEAR(tip.x, 791, 0.01);
    EXPECT_NEAR(tip.y, 299, 0.01);
    // Splitting at LF leaves the CR on each line, and an empty piece after the last one.
    const QList<QByteArray> lines = run.LogBytes().split('\n');
    ASSERT_GT(lines.size(), 7);
    EXPECT_EQ(lines[6], "Tag size in dots is W =600 L =1087\r");
}

TEST(PrintAt300, NineStepsPrintOneColumnFewerThanTheWindowShows) {
    PrintWindow run({kNarrow300});
    // MoveWidth takes a distance, and the width starts at step 32, which is 2.000 inches. A step
    // is thus 1/16 inch, and step 9 is .5625, which the window shows as .562.
    run.MoveWidth(9 - 32);
    ASSERT_EQ(run.window().WEdit->text(), ".562");
    run.ClickPrint();
    EXPECT_TRUE(run.boxes().texts().empty());

    // The sizes come from the unrounded width, cut to whole dots: .5625 * 300 = 168.75 gives 168.
    const measure::TagDims dims{168, 305, 75, 46};
    const PdfPage page = run.CapturedPage(kNarrow300, run.LastJobId());
    // Eight columns of 305 dots would need 2440 dots and the area has 2432, so seven are drawn.
    // With 3150 / 168 = 18 tags in each, that makes 7 * 18 * 10 = 1260 paths.
    EXPECT_EQ(page.paths.size(), std::size_t(7 * (3150 / 168) * 10));
    EXPECT_TRUE(
        PageDrawsCalls(page, SheetCalls(sheet::Kind::Rectangle, dims, 2432, 3150, true, true)));
    // The log keeps the window's count, 8 across, next to seven lines for finished columns.
    EXPECT_EQ(run.LogBytes(),
              LogFile(WithColumnsAndDone(
                  {"Narrow300", "Rectangle", "Printable area is X =2432 Y =3150", "dpi =300",
                   "# of Tags Across = 8 Tags Down = 18", "Tag size in inches is W =.562 L =.250",
                   "Tag size in dots is W =168 L =305"},
                  7)));
}

TEST(PrintMarks, NeitherMarkTickedDrawsOnlyTheOutlinesYetWorksOutEveryHole) {
    PrintWindow run({kTags600});
    // Both boxes start ticked, so one click on each turns its mark off.
    run.window().PrintOpeningCheckBox->click();
    run.window().HoleCB1->click();
    run.ChooseKind(2);
    run.ClickPrint();
    const PdfPage page = run.CapturedPage(kTags600, run.LastJobId());
    EXPECT_EQ(page.paths.size(), std::size_t(2 * 6 * 3));
    EXPECT_TRUE(
        PageDrawsCalls(page, SheetCalls(sheet::Kind::Oval, kStartAt600, 4800, 6600, false, false)));
    // HoleBox is set although no hole is drawn, and to the same place as with the marks on: the
    // sixth row starts at -1200 + 5 * 1200 = 4800.
    EXPECT_EQ(HoleBox, HoleBoxAt(2175, 4800, kStartAt600));
}

TEST(PrintMarks, ATagLongerThanTheAreaIsWideGivesAnEmptyPage) {
    PrintWindow run({kTags600});
    run.MoveWidth(128 - 32); // W = 4800, L = 8700
    run.ClickPrint();
    EXPECT_TRUE(run.boxes().texts().empty());
    // No column fits, since 8700 dots exceed 4800, yet a job with one blank page still goes out
    // and the log runs from the sizes straight to its closing line.
    EXPECT_TRUE(run.CapturedPage(kTags600, run.LastJobId()).paths.empty());
    EXPECT_EQ(run.LogBytes(), LogFile({"Tags600", "Rectangle", "Printable area is X =4800 Y =6600",
                                       "dpi =600", "# of Tags Across = 0 Tags Down = 1",
                                       "Tag size in inches is W =8.000 L =1.250",
                                       "Tag size in dots is W =4800 L =8700", "Printing done."}));
}

TEST(PrintChoice, NoKindSelectedDoesNothingAtAll) {
    PrintWindow run({kTags600});
    // An index of -1 leaves no kind selected.
    run.ChooseKind(-1);
    run.ClickPrint();
    EXPECT_FALSE(run.window().AdRE->isVisible());
    EXPECT_TRUE(run.window().TypeRadioGroup->isVisible());
    // A job number of 0 means that the queue has received nothing.
    EXPECT_EQ(run.LastJobId(), 0);
    EXPECT_FALSE(QFileInfo::exists(run.LogPath()));
    EXPECT_TRUE(run.boxes().texts().empty());
}

TEST(PrintColour, ANewRunPrintsBlackAndAConfirmedColourStaysAcrossAChangeOfPrinter) {
    PrintWindow run({kTags600, kNarrow300});
    run.ClickPrint();
    ExpectPen(run.CapturedPage(kTags600, run.LastJobId()), Qt::black);
    run.ClickContinue();

    const QColor red(220, 20, 60);
    // PickColor returns the colour the dialog opened on, not the one picked; its second argument
    // tells whether the pick is confirmed or cancelled. Each call therefore checks what the call
    // before it left behind.
    EXPECT_EQ(run.PickColor(red, true), QColor(Qt::black)) << "the dialog opens on black";
    EXPECT_EQ(run.PickColor(Qt::blue, false), red) << "it opens on the colour last confirmed";
    EXPECT_EQ(run.PickColor(Qt::green, false), red) << "a cancel leaves it there";
    run.ClickPrint();
    ExpectPen(run.CapturedPage(kTags600, run.LastJobId()), red);
    // The notice hides the controls after a print; Continue brings them back for the next step.
    run.ClickContinue();

    run.ChangePrinter(kNarrow300);
    run.ClickPrint();
    EXPECT_TRUE(run.boxes().texts().empty());
    ExpectPen(run.CapturedPage(kNarrow300, run.LastJobId()), red);
}

// The log file cannot be made, the disk is full, the queue has gone: each
// failure ends the print with its box, the notice staying up.
TEST(PrintFailure, AFolderAtTheLogsPathLeavesThePagePrintedAndTheFolderAlone) {
    PrintWindow run({kTags600});
    // Makes a folder where the log file belongs, so that the file cannot be created. The folder
    // inside shows afterwards that nothing was cleared away to make room.
    ASSERT_TRUE(QDir().mkpath(run.LogPath() + "/kept"));
    run.ClickPrint();
    EXPECT_EQ(run.boxes().texts(),
              std::vector<QString>{"Cannot create file " + run.LogPath() + "."});
    // The page is complete because the log is written after the job; the failure comes too late to
    // touch it.
    EXPECT_TRUE(
        PageDrawsCalls(run.CapturedPage(kTags600, run.LastJobId()),
                       SheetCalls(sheet::Kind::Rectangle, kStartAt600, 4800, 6600, true, true)));
    EXPECT_TRUE(QFileInfo(run.LogPath() + "/kept").isDir());
    EXPECT_TRUE(NoticeShown(run.window()));
    run.ClickContinue();
    EXPECT_TRUE(run.window().TypeRadioGroup->isVisible());
}

TEST(PrintFailure, AFullDiskIsAStreamWriteErrorAfterThePage) {
    PrintWindow run({kTags600});
    QByteArray kept;
    // Forty bytes hold the first two lines, 9 and 11 bytes with their line ends, and the first 20
    // bytes of the third, so the disk fills up in the middle of a line.
    platform::SetLogFileSystem(std::make_unique<print_tests::FullDisk>(40, &kept));
    run.ClickPrint();
    EXPECT_EQ(run.boxes().texts(), std::vector<QString>{"Stream write error."});
    EXPECT_FALSE(run.CapturedPage(kTags600, run.LastJobId()).paths.empty());
    EXPECT_EQ(kept, LogFile(WithColumnsAndDone(StartLines600("Rectangle"), 2)).left(40));
    EXPECT_TRUE(NoticeShown(run.window()));
}

TEST(PrintFailure, NoPrinterAtAllStopsAfterTheNoticeWithNoJobAndNoLog) {
    PrintWindow run({});
    run.boxes().clear(); // the window's own start-up box
    run.ClickPrint();
    EXPECT_EQ(run.boxes().texts(),
              std::vector<QString>{"There is no default printer currently selected."});
    EXPECT_EQ(run.LastJobId(), 0);
    EXPECT_FALSE(QFileInfo::exists(run.LogPath()));
    // The notice goes up before the printer is looked at, so it stays even when no job was
    // started.
    EXPECT_TRUE(NoticeShown(run.window()));
}

TEST(PrintFailure, AQueueDeletedBeforePrintIsNotValidAndWritesNoLog) {
    PrintWindow run({kTags600});
    // The queue goes after the window has started with it, so a printer is still selected and the
    // message differs from the one for having no printer.
    run.cups().DeletePrinter(kTags600.queue);
    run.ClickPrint();
    EXPECT_EQ(run.boxes().texts(), std::vector<QString>{"Printer selected is not valid."});
    EXPECT_EQ(run.LastJobId(), 0);
    EXPECT_FALSE(QFileInfo::exists(run.LogPath()));
    EXPECT_TRUE(NoticeShown(run.window()));
}

// A key pressed while the first job is handed over waits in the queue until
// the job lets the window handle its events. A second Print handled then
// stops at the job's opening, Continue brings the controls back at once;
// either way the first job carries on to its page and its log.
struct KeyDuringJob {
    const char* name;
    // A pointer to member, because the table of cases is built before there is a window; the test
    // applies it to its own.
    QPushButton* TForm1::*button;
    // The message boxes expected during the whole print, in order.
    std::vector<QString> boxes;
    bool noticeAfter;
};

void PrintTo(const KeyDuringJob& k, std::ostream* os) {
    *os << k.name;
}

class KeyDuringTheJob : public ::testing::TestWithParam<KeyDuringJob> {};

TEST_P(KeyDuringTheJob, IsHandledInTheJobWhichCarriesOnToItsEnd) {
    PrintWindow run({kTags600});
    QPushButton* button = run.window().*GetParam().button;
    // Posting just queues the events, and Qt deletes them once handled. Space clicks a button on
    // its release, so both the press and the release are needed.
    QCoreApplication::postEvent(button,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    QCoreApplication::postEvent(button,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier));
    run.ClickPrint();
    EXPECT_EQ(run.boxes().texts(), GetParam().boxes);
    // The last job is still the first print's, whole and undisturbed: a second Print is turned
    // away before it gets a job of its own.
    EXPECT_TRUE(
        PageDrawsCalls(run.CapturedPage(kTags600, run.LastJobId()),
                       SheetCalls(sheet::Kind::Rectangle, kStartAt600, 4800, 6600, true, true)));
    EXPECT_EQ(run.LogBytes(), LogFile(WithColumnsAndDone(StartLines600("Rectangle"), 2)));
    EXPECT_EQ(NoticeShown(run.window()), GetParam().noticeAfter);
    // The kind choice is visible exactly when the notice is gone, so a mixture of the two states
    // fails here.
    EXPECT_EQ(run.window().TypeRadioGroup->isVisible(), !GetParam().noticeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDuringTheJob,
    ::testing::Values(KeyDuringJob{"Print", &TForm1::PrintButton, {"Printing in progress."}, true},
                      KeyDuringJob{"Continue", &TForm1::ContinueButton, {}, false}),
    [](const ::testing::TestParamInfo<KeyDuringJob>& c) { return std::string(c.param.name); });

} // namespace
