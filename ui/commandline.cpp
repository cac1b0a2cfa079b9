/*
 * Turns the argument list into a CommandLine: what to print, or what text to show and which code
 * to exit with. Read parses with Qt, answers help and version, refuses stray arguments and print
 * options given without --print, and then has ReadPrintOptions check each value. A bad value
 * leaves the helpers as a thrown Refusal, which Read catches and turns into err and exit code 2.
 * Nothing is written or printed here; the result only describes it.
 */
#include "ui/commandline.h"

#include "measure/sizes.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <optional>

namespace ui {

namespace {

// The exit code of a command line that is refused, as the shell's own
// builtins and most tools use it for a usage error.
constexpr int kUsageExit = 2;
// CUPS refuses more copies than this by default (its MaxCopies setting).
constexpr int kCopiesMax = 9999;

// A name's position here is cast to sheet::Kind in ReadPrintOptions, so the order must match that
// enum's. The search there stops at 3, the number of names, and must change with this list.
const char* const kOutlines[] = {"rectangle", "rounded", "oval"};

// A whole number from `low` to `high`, written in decimal digits alone.
std::optional<int> WholeNumber(const QString& text, int low, int high) {
    // Nine digits at most stay under an int's limit (999999999 against 2147483647), so toInt
    // cannot overflow. A sign or an empty text does not match: "-5" and "+5" are refused, while
    // "032" is read as 32.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// Carries a refusal's words from the nested readers up to Read, which catches it by this type; it
// does not derive from std::exception.
class Refusal {
  public:
    explicit Refusal(QString why) : text(std::move(why)) {}
    QString text;
};

QString ValueText(const QString& value) {
    return QStringLiteral("\"") + value + QStringLiteral("\"");
}

const QString kSteps = QStringLiteral("a whole number of sixteenths of an inch");

// What an option's value may be, as its refusal says it. The opening's range
// follows the width, which is known once the options are read.
QString WhatItTakes(const QString& name, int openingMax = -1) {
    if (name == QLatin1String("printer"))
        return QStringLiteral("a printer's name");
    if (name == QLatin1String("outline"))
        return QStringLiteral("rectangle, rounded or oval");
    if (name == QLatin1String("width"))
        return QStringLiteral("%1 from %2 to %3")
            .arg(kSteps)
            .arg(kWidthStepsMin)
            .arg(kWidthStepsMax);
    // When the command line ends in --opening, no width has been applied yet: openingMax is -1 and
    // the range is told relative to the width.
    if (name == QLatin1String("opening"))
        return openingMax < 0 ? QStringLiteral("%1 from %2 to the width less %3")
                                    .arg(kSteps)
                                    .arg(kOpeningStepsMin)
                                    .arg(measure::kOpeningStepsBelowWidth)
                              : QStringLiteral("%1 for this width from %2 to %3")
                                    .arg(kSteps)
                                    .arg(kOpeningStepsMin)
                                    .arg(openingMax);
    if (name == QLatin1String("color"))
        return QStringLiteral("a colour as #RRGGBB (such as #FF0000 for red)");
    // Of the options that take a value only copies is left; a new one needs a case of its own
    // above, or its refusal would give the range of copies.
    return QStringLiteral("a whole number from 1 to %1").arg(kCopiesMax);
}

Refusal RefusedValue(const QString& name, const QString& value, int openingMax = -1) {
    return Refusal(QStringLiteral("--%1 takes %2, not %3")
                       .arg(name, WhatItTakes(name, openingMax), ValueText(value)));
}

int NumberOption(const QCommandLineParser& parser, const QString& name, int low, int high) {
    const QString value = parser.value(name);
    const std::optional<int> number = WholeNumber(value, low, high);
    // For the opening, high depends on the chosen width, so it is passed on for the refusal to
    // name; the other ranges are fixed.
    if (!number)
        throw RefusedValue(name, value, name == QLatin1String("opening") ? high : -1);
    return *number;
}

// The options of a print, each checked against what the window allows.
PrintOptions ReadPrintOptions(const QCommandLineParser& parser) {
    PrintOptions options;
    if (parser.isSet(QStringLiteral("printer"))) {
        options.printer = parser.value(QStringLiteral("printer")).toStdString();
        // Writing --printer= sets the option with an empty value, which is refused here instead of
        // passing for no printer named.
        if (options.printer.empty())
            throw RefusedValue(QStringLiteral("printer"), QString());
    }
    if (parser.isSet(QStringLiteral("outline"))) {
        const QString outline = parser.value(QStringLiteral("outline"));
        // Names must match exactly, case included: "rounded" stops at index 1, while "Oval"
        // matches none, leaves index at 3 and is refused.
        int index = 0;
        while (index < 3 && outline != QLatin1String(kOutlines[index]))
            ++index;
        if (index == 3)
            throw RefusedValue(QStringLiteral("outline"), outline);
        options.kind = static_cast<sheet::Kind>(index);
    }
    if (parser.isSet(QStringLiteral("width")))
        options.widthSteps =
            NumberOption(parser, QStringLiteral("width"), kWidthStepsMin, kWidthStepsMax);
    // As in the window, the opening stays below the width: unless given, it
    // comes down with a narrow width.
    const int openingMax = OpeningStepsMax(options.widthSteps);
    // The width must be settled before this, wherever it stands on the command line. By the help's
    // figures a width of 16 allows an opening of 11 at most: --opening 12 is refused, not lowered,
    // while without the option the usual 20 comes down to 11.
    if (parser.isSet(QStringLiteral("opening")))
        options.openingSteps =
            NumberOption(parser, QStringLiteral("opening"), kOpeningStepsMin, openingMax);
    else
        options.openingSteps = std::min(kOpeningStepsStart, openingMax);
    options.opening = !parser.isSet(QStringLiteral("no-opening"));
    options.punchHole = !parser.isSet(QStringLiteral("no-punch-hole"));
    if (parser.isSet(QStringLiteral("color"))) {
        const QString color = parser.value(QStringLiteral("color"));
        static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!rgb.match(color).hasMatch())
            throw RefusedValue(QStringLiteral("color"), color);
        // The pattern has made sure of six hex digits after the "#", so the conversion goes
        // unchecked: "#FF0000" gives 0xFF0000.
        options.color = color.mid(1).toUInt(nullptr, 16);
    }
    if (parser.isSet(QStringLiteral("copies")))
        options.copies = NumberOption(parser, QStringLiteral("copies"), 1, kCopiesMax);
    return options;
}

// The option whose value is missing, when the command line ends in one that
// takes a value (anywhere else, the next argument is its value).
std::optional<QString> ValueMissing(const QStringList& arguments,
                                    const QList<QCommandLineOption>& options) {
    // Fewer than two arguments means the program's name alone. An option written as --width= is
    // not found below, since "width=" is no option's name.
    if (arguments.size() < 2 || !arguments.constLast().startsWith(QLatin1String("--")))
        return std::nullopt;
    const QString last = arguments.constLast().mid(2);
    for (const QCommandLineOption& option : options)
        if (!option.valueName().isEmpty() && option.names().contains(last))
            return last;
    return std::nullopt;
}

} // namespace

CommandLine CommandLine::Read(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints one full sheet of blank hanging tags on the printer you select.\n"
                       "Without options it opens its window; with --print it prints the sheet "
                       "the options describe, without the window."));
    // Qt's own help option would also offer Qt's options, which this program
    // does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show these options and exit."));
    parser.addOption(help);
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(version);
    // The ranges and defaults in these texts are written out as numbers, so a change to the
    // constants behind them must be repeated here. The third text, the value's name, is what makes
    // an option take a value, and ValueMissing relies on it.
    const QList<QCommandLineOption> printOptions{
        {QStringLiteral("print"), QStringLiteral("Print one sheet without the window.")},
        {QStringLiteral("printer"),
         QStringLiteral("The printer to print on (else the default destination)."),
         QStringLiteral("name")},
        {QStringLiteral("outline"),
         QStringLiteral("The tags' outline: rectangle, rounded or oval (else rectangle)."),
         QStringLiteral("kind")},
        {QStringLiteral("width"),
         QStringLiteral("The tag's width in sixteenths of an inch, 8 to 128 (else 32)."),
         QStringLiteral("n")},
        {QStringLiteral("opening"),
         QStringLiteral("The opening's size in sixteenths of an inch, 4 to the width less 5 "
                        "(else 20, or the most the width allows)."),
         QStringLiteral("n")},
        {QStringLiteral("no-opening"), QStringLiteral("Draw no opening.")},
        {QStringLiteral("no-punch-hole"), QStringLiteral("Draw no punch hole.")},
        {QStringLiteral("color"), QStringLiteral("The colour of the lines (else black)."),
         QStringLiteral("#RRGGBB")},
        {QStringLiteral("copies"), QStringLiteral("The number of copies (else 1)."),
         QStringLiteral("n")},
    };
    parser.addOptions(printOptions);

    // Starts as Action::Exit with code 0, so help and version need only fill in out.
    CommandLine line;
    const QString name = QCoreApplication::applicationName();
    const auto refuse = [&](const QString& text) {
        line.exitCode = kUsageExit;
        line.err = QStringLiteral("%1: %2\nTry '%1 --help' for the options.\n").arg(name, text);
        return line;
    };
    // Unlike QCommandLineParser's process, parse does not print the error and end the program
    // itself. Failure is handled before help is looked at, so --help beside an unknown option is
    // refused.
    if (!parser.parse(arguments)) {
        const std::optional<QString> missing = ValueMissing(arguments, printOptions);
        // An unknown option is reported first, in Qt's words; otherwise a line ending in --width
        // is answered with the range it takes.
        if (missing && parser.unknownOptionNames().isEmpty())
            return refuse(QStringLiteral("--%1 takes %2, and no value follows it")
                              .arg(*missing, WhatItTakes(*missing)));
        return refuse(parser.errorText());
    }
    if (parser.isSet(help)) {
        line.out = parser.helpText();
        return line;
    }
    if (parser.isSet(version)) {
        line.out =
            name + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return line;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument %1")
                          .arg(ValueText(parser.positionalArguments().constFirst())));
    if (!parser.isSet(QStringLiteral("print"))) {
        const QString first = parser.optionNames().constFirst();
        return refuse(QStringLiteral("--%1 is an option of --print").arg(first));
    }
    try {
        // A refused value throws before the assignment, so options keeps its defaults and the
        // action stays Exit.
        line.options = ReadPrintOptions(parser);
    } catch (const Refusal& refusal) {
        return refuse(refusal.text);
    }
    line.action = Action::Print;
    return line;
}

} // namespace ui
