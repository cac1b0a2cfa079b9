#include "platform/printjob.h"

#include <QPainter>

namespace platform {

PrintJob::PrintJob() = default;
PrintJob::~PrintJob() = default;

} // namespace platform
