#pragma once
// The private CUPS of one test program, with the test printers in place,
// and a fresh printer service for each run that a test plays.
#include "core/printer.h"
#include "platform/qtprinter.h"
#include "tests/support/privatecups.h"

#include <functional>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct TestQueue {
    std::string name;
    std::string ppd;
};

// The queues every printer test program starts with.
inline const std::vector<TestQueue> kTestQueues = {
    {"Letter300", "letter300.ppd"},
    {"A4Margins600", "a4margins600.ppd"},
    {"Res600x300", "res600x300.ppd"},
};

// Starts the program's scheduler with `options` before the first test, adds
// `queues`, then runs `prepare` (the client's own settings, made before
// anything in this process reads libcups's defaults); stops it after the
// last test, while the application is still there.
class CupsEnvironment : public ::testing::Environment {
  public:
    explicit CupsEnvironment(std::vector<TestQueue> queues,
                             SchedulerOptions options = SchedulerOptions(),
                             std::function<void(PrivateCups&)> prepare = {})
        : queues_(std::move(queues)), options_(options), prepare_(std::move(prepare)) {}
    void SetUp() override;
    void TearDown() override;

  private:
    std::vector<TestQueue> queues_;
    SchedulerOptions options_;
    std::function<void(PrivateCups&)> prepare_;
};

PrivateCups& Cups();

// Puts a new system printer service in place, as at the start of a run,
// and returns it.
platform::QtPrinter& FreshPrinter();

} // namespace testing_support
