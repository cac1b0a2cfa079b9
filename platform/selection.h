#pragma once
// What the user last confirmed in the set-up dialog (or the printer's
// defaults at first use), and putting it on a QPrinter.
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

class QPrinter;

namespace platform {

struct Selection {
    QString printer;
    QPageSize paper;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;
    bool collate = false;
    QStringList driverOptions; // name, value, name, value ... (CUPS)
};

// Sets `printer` to the selection, with the printer's own margins for the
// paper; whatever a dialog left on it is undone.
void ApplySelection(const Selection& selection, QPrinter& printer);

} // namespace platform
