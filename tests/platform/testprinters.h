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

// Starts the program's scheduler before the first test and stops it after
// the last, while the application is still there.
class CupsEnvironment : public ::testing::Environment {
  public:
    explicit CupsEnvironment(std::vector<TestQueue> queues) : queues_(std::move(queues)) {}
    void SetUp() override;
    void TearDown() override;

  private:
    std::vector<TestQueue> queues_;
};

PrivateCups& Cups();

// Puts a new system printer service in place, as at the start of a run,
// and returns it.
platform::QtPrinter& FreshPrinter();

} // namespace testing_support
