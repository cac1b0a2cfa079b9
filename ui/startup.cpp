#include "ui/startup.h"

#include "core/printer.h"
#include "platform/qtprinter.h"
#include "ui/commandline.h"
#include "ui/errorbox.h"
#include "ui/passworddialog.h"
#include "ui/printsheet.h"
#include "ui/taghangers1.h"
#include "ui/toolkittranslations.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <exception>
#include <optional>

namespace ui {

namespace {

void Write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// The print of the options, as the window's Print would make it, on no
// display: Qt's offscreen platform serves what the printer service asks of
// Qt. A failure the window would show in its box is one line on standard
// error with the box's text, and exit 1.
int PrintFromCommandLine(int& argc, char** argv, PrintOptions& options) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the offscreen platform says as it starts is about a screen this
    // print does not use (such as a missing XDG_RUNTIME_DIR under cron):
    // standard error is the print's own.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    try {
        platform::SetPrinter(platform::MakeSystemPrinter());
        platform::PrinterService& printer = platform::Printer();
        if (!options.printer.empty())
            printer.SelectPrinter(options.printer);
        printer.SetCopies(options.copies);
        printer.SetPenColor(options.color);
        sheet::Box holeBox;
        PrintSheet(options.kind, options, holeBox);
    } catch (const std::exception& e) {
        Write(stderr, ErrorBoxText(QString::fromStdString(e.what())) + QLatin1Char('\n'));
        return 1;
    }
    return 0;
}

int RunCommandLine(int& argc, char** argv) {
    std::optional<CommandLine> line;
    {
        // Enough to read the arguments; the window's toolkit would want a display.
        QCoreApplication reader(argc, argv);
        QCoreApplication::setApplicationVersion(QStringLiteral(BRELLOC_VERSION));
        line = CommandLine::Read(QCoreApplication::arguments());
    }
    Write(stdout, line->out);
    Write(stderr, line->err);
    if (line->action != CommandLine::Action::Print)
        return line->exitCode;
    // The options are read: the toolkit needs none of them.
    int programOnly = 1;
    return PrintFromCommandLine(programOnly, argv, line->options);
}

} // namespace

int RunProgram(int& argc, char** argv, void (*made)(TForm1&)) {
    if (argc > 1)
        return RunCommandLine(argc, argv);
    // The printer is read from here on, on the printer service's worker,
    // while the toolkit and the window are made: the window need not wait
    // for the scheduler to show. A password that read wants is asked in the
    // window's dialog, once there is an application to show it.
    TPasswordDialog::Install(nullptr);
    platform::SetPrinter(platform::MakeSystemPrinter());
    platform::Printer().ReadAhead();
    QApplication app(argc, argv);
    LoadToolkitTranslations(app);
    // The window's creation runs FormCreate; a failure there is shown in the
    // error box and the window opens all the same.
    TForm1 window;
    if (made)
        made(window);
    ShowCentred(window);
    return app.exec();
}

QPoint CentredPosition(QWidget& window, const QScreen& screen) {
    // The whole window, frame included, is centred. Making the native window
    // first lets the platform tell its frame where it knows it before the
    // window maps (a window manager that draws the frame later counts as none).
    window.winId();
    const QMargins frame = window.windowHandle()->frameMargins();
    const QSize outer = window.size().grownBy(frame);
    const QRect area = screen.availableGeometry();
    // The position of a window is that of its frame.
    return {area.x() + (area.width() - outer.width()) / 2,
            area.y() + (area.height() - outer.height()) / 2};
}

void ShowCentred(QWidget& window) {
    window.move(CentredPosition(window, *window.screen()));
    window.show();
}

} // namespace ui
