/*
 * Answers from Qt's printer information which queues exist and which is the default.
 */
#include "platform/queuelist.h"

#include <QPrinterInfo>

#include <algorithm>

namespace platform {

QueueList ListQueues() {
    QueueList list;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        list.names.push_back(name.toStdString());
    const std::string wanted = QPrinterInfo::defaultPrinterName().toStdString();
    const auto found = std::find(list.names.begin(), list.names.end(), wanted);
    // A default absent from the list leaves defaultIndex at -1; a match on the second name gives
    // 1.
    if (found != list.names.end())
        list.defaultIndex = static_cast<int>(found - list.names.begin());
    return list;
}

bool HasQueue(const std::string& name) {
    return !QPrinterInfo::printerInfo(QString::fromStdString(name)).isNull();
}

} // namespace platform
