#pragma once
// A tile observer with one answer for the whole sheet: the opening and the
// punch hole ticked or not for every tag alike. It counts the columns it is
// told of. Header only, so the tests without Qt can use it too.
#include "sheet/tiling.h"

namespace testing_support {

class FixedMarks : public sheet::TileObserver {
  public:
    explicit FixedMarks(bool opening = true, bool hole = true) : opening_(opening), hole_(hole) {}
    bool OpeningTicked() override { return opening_; }
    bool PunchHoleTicked() override { return hole_; }
    void ColumnFinished() override { ++columns; }

    int columns = 0;

  private:
    bool opening_;
    bool hole_;
};

} // namespace testing_support
