#pragma once
// The driver's own options that the set-up dialog offers (such as
// "Resolution", "300dpi"), kept on the QPrinter. Only a CUPS printer has
// them; elsewhere there are none.
#include <QStringList>

class QPrinter;

namespace platform {

// Pairs of name and value, as the dialog last left them on `printer`.
QStringList DriverOptions(QPrinter& printer);
void SetDriverOptions(QPrinter& printer, const QStringList& options);

} // namespace platform
