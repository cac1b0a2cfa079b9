#include "platform/ppdlines.h"

#include "core/error.h"

#include <algorithm>
#include <array>

namespace platform::ppd {

namespace {

// A line of more than 255 characters is refused.
constexpr int kLineColumns = 255;
// A value running over several lines is refused past 256 KB.
constexpr std::size_t kLogicalLineLength = 262143;
// The text past this comment is a blob libcups never reads.
constexpr std::string_view kWorksetStart = "*%APLWORKSET START";

// libcups's reasons, as ppdErrorString words them.
constexpr const char* kMissingAsterisk = "Missing asterisk in column 1";
constexpr const char* kLineTooLong = "Line longer than the maximum allowed (255 characters)";
constexpr const char* kBadMainKeyword = "Illegal main keyword string";
constexpr const char* kBadOptionKeyword = "Illegal option keyword string";
constexpr const char* kBadTranslation = "Illegal translation string";

using CharacterSet = std::array<bool, 256>;

// A keyword's or option's characters: printable ASCII but for the colon
// and slash that end them.
constexpr CharacterSet kNameCharacters = [] {
    CharacterSet set{};
    for (int c = '!'; c <= '~'; ++c)
        set[c] = c != ':' && c != '/';
    return set;
}();

// A translation's: all but the control characters other than tab, and the
// colon that ends it.
constexpr CharacterSet kTextCharacters = [] {
    CharacterSet set{};
    for (int c = 0; c < 256; ++c)
        set[c] = (c >= ' ' || c == '\t') && c != ':';
    return set;
}();

// Where the run of `set`'s characters from `at` on ends.
std::size_t RunOf(const CharacterSet& set, std::string_view s, std::size_t at) {
    while (at < s.size() && set[static_cast<unsigned char>(s[at])])
        ++at;
    return at;
}

} // namespace

void Refuse(const char* reason, int line) {
    throw Error(std::string(reason) + " on line " + std::to_string(line));
}

Lines::Lines(const std::string& text, std::string& paperLines)
    : text_(text), paperLines_(paperLines), hasCtrlZ_(text.find('\x1a') != std::string::npos),
      hasNul_(text.find('\0') != std::string::npos) {
    NoteLineStart(0);
}

std::string_view Lines::rest() const {
    const std::size_t from = stopped_ ? pos_ : paperFrom_;
    return from == std::string::npos ? std::string_view() : std::string_view(text_).substr(from);
}

// PaperInPpd reads only the lines of these keywords, split at line feeds.
void Lines::NoteLineStart(std::size_t at) {
    paperFrom_ = std::string::npos;
    if (at == text_.size() || text_[at] != '*')
        return;
    const std::string_view rest = std::string_view(text_).substr(at);
    if (StartsWith(rest, "*PaperDimension") || StartsWith(rest, "*ImageableArea") ||
        StartsWith(rest, "*HWMargins"))
        paperFrom_ = at;
}

// Where the next `c` lies from pos_ on (the text's end if nowhere), kept in
// `next` so that a text without it is searched once.
std::size_t Lines::Next(char c, std::size_t& next) {
    if (next < pos_ || next == std::string::npos)
        next = std::min(text_.find(c, pos_), text_.size());
    return next;
}

void Lines::PassLineFeed() {
    ++pos_;
    if (paperFrom_ != std::string::npos)
        paperLines_.append(text_, paperFrom_, pos_ - paperFrom_);
    NoteLineStart(pos_);
}

// One logical line (a quoted value may run over several), as ppd_read
// gathers it: line breaks are CR, LF or CR LF, Ctrl-Z is dropped, blank
// lines before it are skipped when `ignoreBlank`. `atEnd` when the text
// ended it. The line lies in the text itself unless it had to be pieced
// together.
std::string_view Lines::ReadLogicalLine(bool ignoreBlank, int startLine, bool& atEnd) {
    std::string_view line; // the line, while it lies in the text
    bool joined = false;   // the line is pieced together in buffer_ instead
    bool colon = false;
    bool endQuote = false;
    const auto join = [&] {
        if (!joined)
            buffer_.assign(line);
        joined = true;
    };
    for (;;) {
        const std::size_t start = pos_;
        const std::size_t end = std::min(Next('\n', nextLineFeed_), Next('\r', nextReturn_));
        const std::string_view raw(text_.data() + start, end - start);
        std::string_view piece = raw;
        const std::size_t before = joined ? buffer_.size() : line.size();
        bool pieceKept = false; // piece is in buffer_ already
        if (hasCtrlZ_ && raw.find('\x1a') != std::string_view::npos) {
            join();
            for (char c : raw)
                if (c != '\x1a')
                    buffer_.push_back(c);
            piece = std::string_view(buffer_).substr(before);
            pieceKept = true;
        }
        const auto keep = [&] {
            if (!joined)
                line = piece;
            else if (!pieceKept)
                buffer_.append(piece);
        };
        if (piece.size() > static_cast<std::size_t>(kLineColumns))
            Refuse(kLineTooLong, startLine);
        // libcups refuses a line once it holds this much and reads on.
        const std::size_t held = before + piece.size();
        if (end < text_.size()
                ? held >= kLogicalLineLength
                : !raw.empty() && held - (raw.back() != '\x1a') >= kLogicalLineLength)
            Refuse(kLineTooLong, startLine);
        // A quote after the line's first colon opens a value that may run
        // over several lines; a comment opens none.
        const bool comment = before == 0 && StartsWith(piece, "*%");
        std::size_t at = comment ? piece.size() : 0;
        if (!colon) {
            at = std::min(piece.find(':', at), piece.size());
            colon = at < piece.size();
        }
        for (; (at = piece.find('"', at)) != std::string_view::npos; ++at)
            endQuote = !endQuote;
        pos_ = end;
        if (end == text_.size()) {
            atEnd = true;
            keep();
            break;
        }
        atEnd = false;
        ++line_;
        const bool carriageReturn = text_[pos_] == '\r';
        if (carriageReturn)
            ++pos_;
        else
            PassLineFeed();
        if (carriageReturn && pos_ == text_.size()) {
            keep();
            break;
        }
        if (carriageReturn && text_[pos_] == '\n')
            PassLineFeed();
        if (before == 0 && piece.empty() && ignoreBlank)
            continue;
        keep();
        if (!endQuote)
            break;
        join();
        buffer_.push_back('\n');
    }
    if (!joined)
        return line;
    if (!buffer_.empty() && buffer_.back() == '\n')
        buffer_.pop_back();
    return buffer_;
}

bool Lines::Read(bool ignoreBlank, Line& out) {
    int startLine = line_ + 1;
    for (;;) {
        bool atEnd = false;
        const std::string_view whole = ReadLogicalLine(ignoreBlank, startLine, atEnd);
        // libcups goes by C strings: a NUL ends the line.
        const std::string_view line = hasNul_ ? whole.substr(0, whole.find('\0')) : whole;
        if (line == kWorksetStart) {
            stopped_ = true;
            return false;
        }
        if (atEnd && whole.empty())
            return false;
        if ((line.empty() || StartsWith(line, "*%") || line == "*End") && ignoreBlank) {
            startLine = line_ + 1;
            continue;
        }
        if (line == "*") {
            startLine = line_ + 1;
            continue;
        }
        if (line.empty() || line[0] != '*') {
            if (std::any_of(line.begin(), line.end(), [](char c) { return !IsSpace(c); }))
                Refuse(kMissingAsterisk, line_);
            if (ignoreBlank)
                continue;
            return false;
        }
        // Names run to a blank or colon and hold printable ASCII only, the
        // keyword no slash; past 40 characters they are refused.
        std::size_t at = RunOf(kNameCharacters, line, 1);
        if (at - 1 > kNameLength || (at < line.size() && line[at] != ':' && !IsSpace(line[at])))
            Refuse(kBadMainKeyword, line_);
        out = Line{};
        out.keyword = line.substr(1, at - 1);
        if (out.keyword == "End")
            continue;
        if (at < line.size() && IsSpace(line[at])) {
            at = SkipSpaces(line, at);
            const std::size_t start = at;
            at = RunOf(kNameCharacters, line, at);
            if (at - start > kNameLength ||
                (at < line.size() && line[at] != ':' && line[at] != '/' && !IsSpace(line[at])))
                Refuse(kBadOptionKeyword, line_);
            out.option = line.substr(start, at - start);
            out.hasOption = true;
            at = SkipSpaces(line, at);
            if (at < line.size() && line[at] == '/') {
                // A translation runs to the colon and holds no control
                // character but tabs.
                const std::size_t textStart = ++at;
                at = RunOf(kTextCharacters, line, at);
                if (at - textStart > static_cast<std::size_t>(kLineColumns) ||
                    (at < line.size() && line[at] != ':' && line[at] != '\n'))
                    Refuse(kBadTranslation, line_);
            }
        }
        at = SkipSpaces(line, at);
        if (at < line.size() && line[at] == ':') {
            std::string_view value = line.substr(SkipSpaces(line, at + 1));
            while (!value.empty() && IsSpace(value.back()))
                value.remove_suffix(1);
            if (!value.empty() && value.back() == '"') {
                value.remove_suffix(1);
                value.remove_prefix(value.empty() ? 0 : 1);
            }
            out.value = value;
        }
        return true;
    }
}

} // namespace platform::ppd
