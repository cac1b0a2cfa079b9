#pragma once
// What the user last confirmed in the set-up dialog (or the printer's
// defaults at first use), and putting it on a QPrinter.
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QStringList>

namespace platform {

struct Selection {
    QString printer;
    QPageSize paper;
    // The printer's own name of the paper where Qt's key for it is another
    // (a driver's size Qt has no standard for); empty where the key is it.
    QString media;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;
    bool collate = false;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QStringList driverOptions; // name, value, name, value ... (CUPS)
};

// The name the printing system knows the selection's paper by.
QString PaperName(const Selection& selection);

// Sets `printer` to the selection, with the printer's own margins for the
// paper; whatever a dialog left on it is undone.
void ApplySelection(const Selection& selection, QPrinter& printer);

} // namespace platform
