#pragma once
// The figures every benchmark prints: for each round the program's measure
// and its baseline's, taken one after the other, and their ratio's median
// and spread over the rounds.
#include <string>
#include <vector>

namespace bench {

// Rounds unless the command line asks for more ("--rounds=N").
constexpr int kRounds = 15;
int RoundsAsked(int argc, char** argv);

// The middle of `v` (the mean of the two middle ones when they are even), 0
// for none.
double Median(std::vector<double> v);

class Rounds {
  public:
    // `unit` names what both measures count ("ms", "MiB", "bytes"); a
    // `goal` above 0 is the ratio the program should stay within, printed
    // beside it (nothing fails on it).
    Rounds(std::string name, std::string unit, double goal = 0);
    void Add(double program, double baseline);
    // One line: the program's and the baseline's medians, then the ratio's
    // median with its lowest and highest round, and the goal.
    void Print() const;

  private:
    std::string name_;
    std::string unit_;
    double goal_;
    std::vector<double> program_;
    std::vector<double> baseline_;
};

} // namespace bench
