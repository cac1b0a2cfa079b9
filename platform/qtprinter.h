#pragma once
// The system's printer service on Qt Print Support, asking CUPS (where there
// is one) for what Qt does not know exactly: the queue's existence, the
// driver's resolution, default paper and imageable area, and the scheduler's
// answer to a job.
//
// One QPrinter and one QPrintDialog live as long as the service. The
// printable area is measured from the driver's exact imageable area (in
// points) × the printer's resolution / 72, turned as the driver turns a
// landscape page; the QPrinter is set to that resolution, so one device unit
// is one printer dot, and a job's painter has its origin on the printable
// area's top-left corner and is clipped to it.
#include "platform/paintercanvas.h"
#include "platform/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QPrintDialog;
class QTemporaryFile;

namespace platform {

class QtPrinter : public PrinterService {
  public:
    QtPrinter();
    ~QtPrinter() override;

    const std::vector<std::string>& Printers() override;
    int PrinterIndex() override;
    int PageWidth() override;
    int PageHeight() override;
    int PixelsPerInchX() override;
    bool ExecuteSetupDialog(QWidget* parent) override;
    void BeginDoc() override;
    void EndDoc() override;
    bool Printing() const override { return printing_; }
    sheet::Canvas& Canvas() override { return canvas_; }
    void SetPenColor(Rgb color) override;
    Rgb PenColor() const override { return penColor_; }
    void SetPenWidth(int dots) override;
    int PenWidth() const override { return penWidth_; }

    // The number of copies the user chose; every job asks for them.
    int Copies() const { return selection_.copies; }
    // The set-up dialog that ExecuteSetupDialog runs, made on first use, so
    // that a test can drive it.
    QPrintDialog& SetupDialog();
    // The scheduler's id of the last job handed over; 0 before the first
    // (and always where the job goes through Qt alone).
    int LastJobId() const { return lastJobId_; }

  private:
    // What the user last confirmed (or the printer's defaults at first use).
    struct Selection {
        QString printer;
        QPageSize paper;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        int copies = 1;
        bool collate = false;
        QStringList driverOptions; // name, value, name, value ... (CUPS)
    };
    // The selected printer measured in its own dots.
    struct Measure {
        int width = 0;
        int height = 0;
        int dpi = 0;
        double originX = 0; // the printable area's corner from the sheet's, in dots
        double originY = 0;
    };

    void ListPrinters();
    void EnsureMeasured();
    void MeasureAfresh();
    void ApplySelection();
    void TakeSelectionFromPrinter();
    void HandOver();

    std::vector<std::string> names_;
    bool listed_ = false;
    int index_ = -1;
    bool paperFromDriver_ = false; // first use: take the driver's default paper

    QPrinter printer_;
    QPointer<QPrintDialog> dialog_;
    Selection selection_;
    Measure measure_;
    bool measured_ = false;

    PainterCanvas canvas_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QTemporaryFile> spool_;
    bool printing_ = false;
    int lastJobId_ = 0;
    Rgb penColor_ = 0;
    int penWidth_ = 1;
};

} // namespace platform
