// The window's font choice: widths taken from another size of a family hold
// the real ones, and the choice is the first size and family in which every
// text fits, whatever families there are.
#include "tests/ui/windowfixture.h"

#include "tests/support/scopedenvironment.h"
#include "ui/windowfont.h"
#include "ui/windowfontcache.h"
#include "ui/windowfonttrial.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

constexpr int kLargest = 11;
constexpr int kSmallest = 7;

// The candidates first, then more of the system's families, for variety:
// serif, monospace, condensed, several foundries.
QStringList FamiliesHere() {
    QStringList families;
    for (const char* name : ui::WindowFontFamilies())
        if (QFontDatabase::hasFamily(QString::fromLatin1(name)))
            families << QString::fromLatin1(name);
    for (const QString& family : QFontDatabase::families().mid(0, 24))
        if (!families.contains(family))
            families << family;
    return families;
}

QFont Sized(QFont font, const QString& family, int pixels) {
    font.setFamily(family);
    font.setPixelSize(pixels);
    return font;
}

// The rule as it reads: every size from the largest down, every family in
// order, each font measured with its own engine.
QFont FirstThatFits(const QWidget& form, const QStringList& families) {
    ui::WindowFontTrial trial(form);
    for (int pixels = kLargest; pixels >= kSmallest; --pixels)
        for (const QString& family : families) {
            const QFont font = Sized(form.font(), family, pixels);
            if (trial.Fits(font))
                return font;
        }
    QFont none;
    none.setPixelSize(kLargest);
    return none;
}

} // namespace

// For every family here whose advances scale, a text's width at one size,
// taken to another, gives a range that holds its width in that size's own
// engine; with full hinting no width has a fraction, so none is taken to
// another size.
TEST_F(WindowTest, WidthsTakenToAnotherSizeHoldTheRealOnes) {
    TForm1& form = Open();
    const QStringList texts = WindowTexts(form);
    ASSERT_GT(texts.size(), 20);
    int scaling = 0;
    for (const QString& family : FamiliesHere()) {
        QFont hinted = Sized(form.font(), family, kLargest);
        hinted.setHintingPreference(QFont::PreferFullHinting);
        for (int pixels = kLargest; pixels >= kSmallest; --pixels) {
            hinted.setPixelSize(pixels);
            const QFontMetricsF metrics(hinted, &form);
            for (const QString& text : texts) {
                const qreal width = metrics.horizontalAdvance(text);
                EXPECT_EQ(width, std::floor(width)) << family.toStdString() << " fully hinted "
                                                    << pixels << "px " << text.toStdString();
            }
        }
        for (int from = kLargest; from >= kSmallest; --from) {
            const QFontMetricsF measured(Sized(form.font(), family, from), &form);
            bool scales = false;
            for (const QString& text : texts)
                scales = scales || measured.horizontalAdvance(text) !=
                                       std::floor(measured.horizontalAdvance(text));
            if (!scales)
                continue;
            ++scaling;
            for (int to = kLargest; to >= kSmallest; --to) {
                const QFontMetricsF real(Sized(form.font(), family, to), &form);
                for (const QString& text : texts) {
                    const auto [least, most] = ui::WindowFontTrial::WidthRange(
                        measured.horizontalAdvance(text), from, to, int(text.size()));
                    const qreal width = real.horizontalAdvance(text);
                    EXPECT_LE(least, width) << family.toStdString() << " " << from << "px to " << to
                                            << "px: " << text.toStdString();
                    EXPECT_GE(most, width) << family.toStdString() << " " << from << "px to " << to
                                           << "px: " << text.toStdString();
                }
            }
        }
    }
    EXPECT_GT(scaling, 0) << "no family here scales";
}

// The choice is the rule's, among the sans serifs here, among every part of
// them in order, among other families and each family alone; with the
// window's font standing as one of them or not, and with full hinting.
TEST_F(WindowTest, TheChoiceIsTheFirstSizeAndFamilyInWhichEveryTextFits) {
    TForm1& form = Open();
    const QFont chosen = form.font();
    QStringList candidates;
    for (const char* name : ui::WindowFontFamilies())
        if (QFontDatabase::families().contains(QString::fromLatin1(name)))
            candidates << QString::fromLatin1(name);
    std::vector<QStringList> lists;
    for (unsigned part = 0; part < (1u << candidates.size()); ++part) {
        QStringList list;
        for (qsizetype i = 0; i < candidates.size(); ++i)
            if (part & (1u << i))
                list << candidates[i];
        lists.push_back(list);
    }
    const QStringList here = FamiliesHere();
    lists.push_back(here);
    lists.push_back(QStringList(here.rbegin(), here.rend()));
    for (const QString& family : here)
        lists.push_back({family});
    QFont hinted = chosen;
    hinted.setHintingPreference(QFont::PreferFullHinting);
    for (const QFont& standing : {chosen, QFont(), hinted}) {
        form.setFont(standing);
        for (const QStringList& list : lists) {
            const QFont rule = FirstThatFits(form, list);
            const QFont choice = ui::WindowFontAmong(form, list);
            EXPECT_EQ(choice, rule)
                << list.join(", ").toStdString() << " from " << standing.toString().toStdString()
                << ": " << choice.toString().toStdString() << " against "
                << rule.toString().toStdString();
        }
    }
    form.setFont(chosen);
}

namespace {

QStringList CandidatesHere() {
    QStringList present;
    for (const char* name : ui::WindowFontFamilies())
        if (QFontDatabase::families().contains(QString::fromLatin1(name)))
            present << QString::fromLatin1(name);
    return present;
}

// A window of one label and one button, the label worded `text`.
std::unique_ptr<QWidget> SmallWindow(const QString& text) {
    auto window = std::make_unique<QWidget>();
    window->resize(200, 80);
    auto* label = new QLabel(text, window.get());
    label->setGeometry(10, 10, 60, 17);
    auto* button = new QPushButton(QStringLiteral("Print"), window.get());
    button->setGeometry(10, 40, 80, 25);
    return window;
}

// The font a start gives such a window now.
QFont ChosenFor(const QString& text) {
    const auto window = SmallWindow(text);
    ui::ChooseWindowFont(*window);
    return window->font();
}

} // namespace

// A start keeps its choice for the fonts it found. A later one on the same
// fonts takes the kept font while every text fits in it, and tries the
// fonts again (keeping their choice) when one does not, when the fonts or
// the window's controls differ, or when the cache holds nothing it can read.
TEST(WindowFontCache, TheChoiceIsKeptForTheSameFontsAndWindowWhileEveryTextFitsInIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testing_support::ScopedEnvironment environment;
    environment.Set("XDG_CACHE_HOME", folder.path().toLocal8Bit().constData());
    const QString text = QStringLiteral("Opening");
    const QStringList families = CandidatesHere();
    const auto first = SmallWindow(text);
    ui::ChooseWindowFont(*first);
    const QFont chosen = first->font();
    const QString key = ui::WindowFontKey(*first, families);
    ASSERT_EQ(ui::KeptWindowFont(key, chosen), chosen);

    QFont small = chosen;
    small.setPixelSize(7);
    ui::KeepWindowFont(key, small);
    EXPECT_EQ(ChosenFor(text), small);

    // Beyond its label at this size.
    QFont big = chosen;
    big.setPixelSize(30);
    ui::KeepWindowFont(key, big);
    EXPECT_EQ(ChosenFor(text), chosen);
    EXPECT_EQ(ui::KeptWindowFont(key, chosen), chosen);

    ui::KeepWindowFont(ui::WindowFontKey(*first, families.mid(1)), small);
    EXPECT_EQ(ChosenFor(text), chosen);

    // Kept for the window as another version words it.
    ui::KeepWindowFont(key, small);
    const QString reworded = QStringLiteral("Opening:");
    const QFont rule = ui::WindowFontAmong(*SmallWindow(reworded), families);
    ASSERT_NE(rule, small);
    EXPECT_EQ(ChosenFor(reworded), rule);

    QFile file(folder.path() + "/brelloc/window-font");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write((key + "\n\nseven\n").toUtf8());
    file.close();
    EXPECT_EQ(ChosenFor(text), chosen);
}

// The window itself is made in the font kept for it.
TEST_F(WindowTest, TheWindowTakesTheFontKeptForIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testing_support::ScopedEnvironment environment;
    environment.Set("XDG_CACHE_HOME", folder.path().toLocal8Bit().constData());
    const QFont chosen = TForm1().font();
    QFile file(folder.path() + "/brelloc/window-font");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString key = QString::fromUtf8(file.readLine()).chopped(1);
    file.close();
    QFont small = chosen;
    small.setPixelSize(7);
    ui::KeepWindowFont(key, small);
    EXPECT_EQ(TForm1().font(), small);
}

// Where the cache cannot be written the choice is made all the same.
TEST(WindowFontCache, AnUnwritableCacheLeavesTheChoiceAsTheFontsGiveIt) {
    testing_support::ScopedEnvironment environment;
    environment.Set("XDG_CACHE_HOME", "/dev/null/cache");
    const auto window = SmallWindow(QStringLiteral("Opening"));
    ui::ChooseWindowFont(*window);
    const QFont chosen = window->font();
    EXPECT_EQ(chosen,
              ui::WindowFontAmong(*SmallWindow(QStringLiteral("Opening")), CandidatesHere()));
    EXPECT_FALSE(ui::KeptWindowFont(ui::WindowFontKey(*window, CandidatesHere()), chosen));
}
