#pragma once
// Printer drivers that a test writes for itself, each put on a queue of the
// private CUPS like the test printers (a file device that captures every
// job): a PPD of papers with or without an imageable area, stated to the
// fraction of a point as real drivers state them, at a resolution of the
// test's choosing; and a raw queue, one with no driver at all.
#include "tests/support/privatecups.h"

#include <string>
#include <vector>

namespace print_tests {

struct DriverPaper {
    std::string name;      // the driver's name for it ("Letter")
    std::string dimension; // the sheet, "width length" in points
    std::string area;      // "left bottom right top" in points; "" for none
};

// A PPD offering `papers`, the first the default, at `dpi` in both
// directions; jobs reach the queue's device unchanged.
std::string DriverText(int dpi, const std::vector<DriverPaper>& papers);

// Adds the queue `name` with the driver `ppd` (its text), enabled and
// accepting jobs, capturing each job in cups.CaptureFile(name).
void AddDriver(testing_support::PrivateCups& cups, const std::string& name, const std::string& ppd);

// Puts `text` in place of the queue's driver as the scheduler keeps it,
// past the checks lpadmin makes: a driver that the scheduler hands out but
// that cannot be read.
void SpoilDriver(const testing_support::PrivateCups& cups, const std::string& name,
                 const std::string& text);

// Adds the queue `name` with no driver (a raw queue), capturing alike.
void AddRawQueue(testing_support::PrivateCups& cups, const std::string& name);

} // namespace print_tests
