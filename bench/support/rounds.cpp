/*
 * Collects paired measures round by round and prints their medians and the spread of their ratios
 * on one line.
 */
#include "bench/support/rounds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

int RoundsAsked(int argc, char** argv) {
    // The first match wins; text that is no number, zero and negative counts all give one round.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            return std::max(1, std::atoi(argv[i] + 9));
    return kRounds;
}

// Takes a copy because it sorts: {3, 1, 2, 10} gives 2.5.
double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

Rounds::Rounds(std::string name, std::string unit, double goal)
    : name_(std::move(name)), unit_(std::move(unit)), goal_(goal) {}

void Rounds::Add(double program, double baseline) {
    program_.push_back(program);
    baseline_.push_back(baseline);
}

void Rounds::Print() const {
    std::vector<double> ratios;
    // Ratios are taken within a round, so drift between rounds cancels out: 10, 20, 60 against 10,
    // 40, 30 gives a median ratio of 1, though the medians are 20 and 30. A baseline of 0 counts
    // as ratio 0.
    for (std::size_t i = 0; i < program_.size(); ++i)
        ratios.push_back(baseline_[i] > 0 ? program_[i] / baseline_[i] : 0);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%-28s program %10.2f %-5s baseline %10.2f %-5s ratio %.3fx (%.2f-%.2f, %zu "
                "rounds)",
                name_.c_str(), Median(program_), unit_.c_str(), Median(baseline_), unit_.c_str(),
                Median(ratios), ratios.empty() ? 0 : *low, ratios.empty() ? 0 : *high,
                ratios.size());
    if (goal_ > 0)
        std::printf(" goal %.2fx", goal_);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace bench
