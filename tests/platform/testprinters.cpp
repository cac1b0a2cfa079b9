/*
 * Keeps one scheduler for the whole test program in a function-local static, which the environment
 * fills before the tests and empties after them; Cups() may be called only in between.
 */
#include "testprinters.h"

#include "setupdialog.h"

namespace testing_support {

namespace {
std::unique_ptr<PrivateCups>& Instance() {
    static std::unique_ptr<PrivateCups> cups;
    return cups;
}
} // namespace

void CupsEnvironment::SetUp() {
    Instance() = std::make_unique<PrivateCups>(options_);
    for (const TestQueue& queue : queues_)
        Instance()->AddPrinter(queue.name, queue.ppd);
    if (prepare_)
        prepare_(*Instance());
}

void CupsEnvironment::TearDown() {
    // The dialog and the printer service go before the scheduler they were used with.
    ForgetSetupDialog();
    platform::SetPrinter(nullptr);
    Instance().reset();
}

PrivateCups& Cups() {
    return *Instance();
}

platform::QtPrinter& FreshPrinter() {
    ForgetSetupDialog();
    auto printer = std::make_unique<platform::QtPrinter>();
    platform::QtPrinter& made = *printer;
    platform::SetPrinter(std::move(printer));
    return made;
}

} // namespace testing_support
