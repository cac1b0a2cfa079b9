// Reading a driver's paper facts from a PPD of some 300 KB, as large drivers
// are (many options, each translated into many languages): the program's own
// reader against libcups's ppdOpenFile, ppdMarkDefaults and ppdPageSize, the
// way the program read it before, one after the other in every round.
#include "bench/support/rounds.h"
#include "platform/ppddriver.h"
#include "platform/ppdpaper.h"

#include <cups/cups.h>
// libcups marks its PPD calls deprecated; they are the baseline.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Readings of each kind in one round, so that a round takes some
// milliseconds.
constexpr int kReadings = 20;

// A test driver with options and translations added until it is as large as
// a large driver.
std::string LargeDriver() {
    std::ifstream in(std::string(BRELLOC_TESTS_DIR) + "/cups/a4margins600.ppd", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    static const char* const kLanguages[] = {"de", "fr", "es", "it", "nl", "pt", "sv", "da",
                                             "fi", "no", "pl", "cs", "hu", "ru", "ja", "zh_CN"};
    for (int option = 0; option < 40; ++option) {
        const std::string name = "Option" + std::to_string(option);
        text << "*OpenUI *" << name << "/Option " << option << ": PickOne\n"
             << "*OrderDependency: 30 AnySetup *" << name << "\n"
             << "*Default" << name << ": Choice0\n";
        for (int choice = 0; choice < 12; ++choice)
            text << "*" << name << " Choice" << choice << "/Choice " << choice << ": \"<</Choice "
                 << choice << ">>setpagedevice\"\n";
        text << "*CloseUI: *" << name << "\n";
        for (const char* language : kLanguages)
            for (int choice = 0; choice < 12; ++choice)
                text << "*" << language << "." << name << " Choice" << choice << "/Wahl " << choice
                     << ": \"\"\n";
    }
    return text.str();
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// What the program read with libcups: the marked default and the paper.
std::size_t ReadWithCups(const char* file, const std::string& text) {
    ppd_file_t* ppd = ppdOpenFile(file);
    ppdMarkDefaults(ppd);
    const ppd_choice_t* choice = ppdFindMarkedChoice(ppd, "PageSize");
    const ppd_size_t* size = ppdPageSize(ppd, choice->choice);
    const std::size_t read = platform::PaperInPpd(text, size->name).width > 0 ? 1 : 0;
    ppdClose(ppd);
    return read;
}

} // namespace

int main(int argc, char** argv) {
    const std::string text = LargeDriver();
    char file[] = "/tmp/bench_ppdXXXXXX";
    const int fd = mkstemp(file);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return 1;
    close(fd);
    std::printf("a driver of %zu KB, read %d times a round\n", text.size() / 1024, kReadings);
    bench::Rounds rounds("paper facts from a PPD", "ms");
    std::size_t read = 0;
    for (int round = 0; round < bench::RoundsAsked(argc, argv); ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kReadings; ++i)
            read += platform::ReadDriverFacts(text, "").paper ? 1 : 0;
        const auto middle = std::chrono::steady_clock::now();
        for (int i = 0; i < kReadings; ++i)
            read += ReadWithCups(file, text);
        rounds.Add(Milliseconds(middle - start),
                   Milliseconds(std::chrono::steady_clock::now() - middle));
    }
    unlink(file);
    rounds.Print();
    return read == 0 ? 1 : 0;
}

#pragma GCC diagnostic pop
