/*
 * Walks a finished PDF once from front to back, comparing at each turn the next "/SA true" with
 * the next stream keyword; whichever comes first is patched or skipped, and the search resumes
 * behind it.
 */
#include "platform/strokeadjustment.h"

namespace platform {

namespace {

bool IsWhite(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// "stream" as the keyword that opens a stream's data, not inside a name.
bool StreamStartsAt(const QByteArray& d, qsizetype i) {
    static const QByteArray kStream = "stream";
    if (!d.mid(i, kStream.size()).startsWith(kStream))
        return false;
    const qsizetype after = i + kStream.size();
    // The byte before rules out the tail of "endstream", which follows a "d".
    return (i == 0 || IsWhite(d[i - 1]) || d[i - 1] == '>') && after < d.size() &&
           (d[after] == '\n' || d[after] == '\r');
}

} // namespace

QByteArray WithoutStrokeAdjustment(QByteArray document) {
    static const QByteArray kOn = "/SA true";
    static const QByteArray kOff = "/SA false";
    static const QByteArray kEndStream = "endstream";
    qsizetype i = 0;
    while (i < document.size()) {
        const qsizetype key = document.indexOf(kOn, i);
        qsizetype stream = document.indexOf("stream", i);
        while (stream >= 0 && !StreamStartsAt(document, stream))
            stream = document.indexOf("stream", stream + 1);
        if (stream >= 0 && (key < 0 || stream < key)) {
            const qsizetype end = document.indexOf(kEndStream, stream + 6);
            // With no "endstream" the data has no known end, so the rest stays as it is.
            if (end < 0)
                break;
            i = end + kEndStream.size();
            continue;
        }
        if (key < 0)
            break;
        const qsizetype after = key + kOn.size();
        // Nine bytes overwrite nine: "/SA true" and its white space, so "/SA true\n/SM" becomes
        // "/SA false/SM".
        if (after < document.size() && IsWhite(document[after]))
            document.replace(key, kOff.size(), kOff);
        i = after;
    }
    return document;
}

} // namespace platform
