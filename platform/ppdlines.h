#pragma once
// A PPD's text split into its lines as libcups's ppd_read splits them, with
// the refusals ppd_read makes ("Line longer than …", "Illegal main keyword
// string" …) in its words and with its line numbers; ppddriver reads the
// lines as ppdOpen does.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ppd {

// libcups keeps names in 41-byte fields, and cuts longer ones there.
inline constexpr std::size_t kNameLength = 40;

// Throws Error("<reason> on line <line>"), as libcups's ppdErrorString and
// ppdLastError tell a refusal.
[[noreturn]] void Refuse(const char* reason, int line);

// libcups's white space.
inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

inline std::size_t SkipSpaces(std::string_view s, std::size_t at) {
    while (at < s.size() && IsSpace(s[at]))
        ++at;
    return at;
}

// By hand: the prefixes are short, and most lines differ at once.
inline bool StartsWith(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (std::size_t at = 0; at < prefix.size(); ++at)
        if (s[at] != prefix[at])
            return false;
    return true;
}

// One line of a PPD that says something, its parts as libcups splits them.
struct Line {
    std::string_view keyword;
    std::string_view option;
    bool hasOption = false;
    std::optional<std::string_view> value; // quotes taken off, as libcups keeps it
};

// The text's lines in turn, counted as libcups counts them. A value in
// quotes may run over several lines of the text; comments, blank lines and
// "*End" are passed over. Gathers on the way into `paperLines` the lines
// PaperInPpd reads, so that it need not read the whole text again.
class Lines {
  public:
    Lines(const std::string& text, std::string& paperLines);

    // The next line into `out`, or false at the end. The first line alone is
    // read with `ignoreBlank` false, as libcups reads the header: a blank or
    // comment line there ends the text. Throws as libcups refuses a line.
    bool Read(bool ignoreBlank, Line& out);
    // The line reached, as libcups numbers it in its messages.
    int line() const { return line_; }
    // What PaperInPpd would still read past the lines gathered: the text
    // libcups stopped short of, or a last paper line with no line break.
    std::string_view rest() const;

  private:
    void NoteLineStart(std::size_t at);
    std::size_t Next(char c, std::size_t& next);
    void PassLineFeed();
    std::string_view ReadLogicalLine(bool ignoreBlank, int startLine, bool& atEnd);

    const std::string& text_;
    std::string& paperLines_;
    std::size_t paperFrom_ = std::string::npos;
    std::size_t nextLineFeed_ = std::string::npos;
    std::size_t nextReturn_ = std::string::npos;
    // Most texts hold neither, and their lines need not be searched for them.
    const bool hasCtrlZ_;
    const bool hasNul_;
    std::size_t pos_ = 0;
    int line_ = 0;
    bool stopped_ = false;
    std::string buffer_;
};

} // namespace platform::ppd
