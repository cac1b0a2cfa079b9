// Stroke adjustment turned off in a PDF document: on Qt's own PDF writer's
// output, which must stay a sound file whose cross-reference table still
// points at every object, and on documents made here for the corners.
#include "platform/paintercanvas.h"
#include "platform/strokeadjustment.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::WithoutStrokeAdjustment;

// A page drawn by Qt's PDF writer with the painter canvas's two-dot pen.
QByteArray QtDocument() {
    // The folder and its file vanish when this goes out of scope, so the bytes are read into
    // memory before the function returns.
    QTemporaryDir dir;
    const QString file = dir.filePath("page.pdf");
    {
        // The inner block ends the painter and then the writer before the file is opened below;
        // the writer puts the cross-reference table and trailer in only when it finishes, so
        // reading sooner would give a cut-off document.
        QPdfWriter writer(file);
        writer.setResolution(600);
        QPainter painter(&writer);
        platform::PainterCanvas canvas;
        canvas.SetPainter(&painter);
        canvas.SetPen(0x000000, 2);
        canvas.MoveTo(100, 100);
        canvas.LineTo(1000, 100);
        canvas.Arc(100, 200, 162, 262, 100, 200, 162, 262);
        canvas.SetPen(0xcc0000, 2);
        canvas.LineTo(100, 1000);
        // Lets go of the painter while it still exists, since the canvas holds a painter it does
        // not own.
        canvas.SetPainter(nullptr);
    }
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return in.readAll();
}

// Success when every object that the cross-reference table lists in use
// begins at its offset ("N G obj").
::testing::AssertionResult OffsetsHold(const QByteArray& pdf) {
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0)
        return ::testing::AssertionFailure() << "no startxref";
    // Folding the white space makes the offset the second word: "startxref\n5000\n%%EOF" gives
    // "startxref", "5000", "%%EOF".
    const QList<QByteArray> tail = pdf.mid(start).simplified().split(' ');
    if (tail.size() < 2)
        return ::testing::AssertionFailure() << "no offset after startxref";
    const qsizetype xref = tail[1].toLongLong();
    // 64 bytes are ample for the "xref" line and the heading after it, such as "0 12": first
    // object number, then entry count. Only this first section of the table is checked.
    const QList<QByteArray> head = pdf.mid(xref, 64).split('\n');
    if (head.size() < 2 || head[0].trimmed() != "xref")
        return ::testing::AssertionFailure() << "startxref points at no xref table";
    const QList<QByteArray> section = head[1].trimmed().split(' ');
    const int first = section.value(0).toInt();
    const int count = section.value(1).toInt();
    // Uses the untrimmed line sizes, plus one for each newline split away: with "xref\n0 12\n" at
    // 5000, the entries begin at 5000 + 4 + 1 + 4 + 1 = 5010.
    const qsizetype entries = xref + head[0].size() + 1 + head[1].size() + 1;
    int inUse = 0;
    for (int i = 0; i < count; ++i) {
        // An entry has a fixed 20 bytes: ten digits of offset, a space, five of generation, a
        // space, the letter n or f at index 17, and a two-byte line end.
        const QByteArray entry = pdf.mid(entries + 20 * qsizetype(i), 20);
        if (entry.size() != 20)
            return ::testing::AssertionFailure() << "the xref table is cut short";
        if (entry[17] != 'n')
            continue;
        ++inUse;
        const qsizetype offset = entry.left(10).toLongLong();
        // Going through numbers drops the leading zeros, so generation "00000" of object 7 is
        // looked for as "7 0 obj".
        const QByteArray object = QByteArray::number(first + i) + " " +
                                  QByteArray::number(entry.mid(11, 5).toInt()) + " obj";
        if (!pdf.mid(offset).startsWith(object))
            return ::testing::AssertionFailure()
                   << "object " << first + i << " is not at " << offset;
    }
    // Without this, a table of nothing but free entries would pass with no offset compared.
    if (inUse == 0)
        return ::testing::AssertionFailure() << "the xref table lists no object";
    return ::testing::AssertionSuccess();
}

TEST(StrokeAdjustment, QtsDocumentKeepsItsObjectsWhereTheTableSays) {
    const QByteArray before = QtDocument();
    // If the writer stopped asking for it, the checks below would have nothing to prove.
    ASSERT_TRUE(before.contains("/SA true")) << "Qt's writer asks for stroke adjustment";
    ASSERT_TRUE(OffsetsHold(before));

    const QByteArray after = WithoutStrokeAdjustment(before);
    EXPECT_FALSE(after.contains("/SA true"));
    EXPECT_TRUE(after.contains("/SA false"));
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(OffsetsHold(after));
    // Only the asking has changed, byte for byte.
    QByteArray back = after;
    // Both strings are nine bytes long: the longer word takes the place of the newline after
    // "true", which is why no offset moves.
    back.replace("/SA false", "/SA true\n");
    EXPECT_EQ(back, before);

    // qpdf finds the file sound: its table, its objects and its streams.
    QTemporaryDir dir;
    QFile out(dir.filePath("after.pdf"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(after);
    out.close();
    QProcess qpdf;
    // qpdf exits with 0 only when it has neither errors nor warnings.
    qpdf.start("qpdf", {"--check", out.fileName()});
    ASSERT_TRUE(qpdf.waitForFinished(60000));
    EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString()
                                  << qpdf.readAllStandardError().toStdString();
}

struct Case {
    const char* name;
    QByteArray before;
    QByteArray after;
};

TEST(StrokeAdjustment, TurnsOffOnlyWhatAsksForItOutsideStreams) {
    // The extra letter of "false" uses up one white-space byte after "true". Of "\r\n" only the
    // "\r" goes and the "\n" stays; with ">>" directly after "true" there is no byte to take, so
    // the text is left alone.
    const std::vector<Case> cases = {
        {"each graphics state", "<</SA true\n/SM 0.02>> <</SA true /CA 1>>",
         "<</SA false/SM 0.02>> <</SA false/CA 1>>"},
        {"a carriage return after true", "<</SA true\r\n>>", "<</SA false\n>>"},
        {"no white space after true: no room", "<</SA true>>", "<</SA true>>"},
        {"already off", "<</SA false\n>>", "<</SA false\n>>"},
        {"another key", "<</SAX true\n/XSA true\n>>", "<</SAX true\n/XSA true\n>>"},
        {"stream data", "<</Length 10>>\nstream\n/SA true\nendstream\n<</SA true\n>>",
         "<</Length 10>>\nstream\n/SA true\nendstream\n<</SA false>>"},
        {"a stream left open", "<</SA true\n>>stream\n/SA true\n",
         "<</SA false>>stream\n/SA true\n"},
        {"a name ending in stream", "<</Xstream\n/SA true\n>>", "<</Xstream\n/SA false>>"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        const QByteArray after = WithoutStrokeAdjustment(c.before);
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_EQ(after.size(), c.before.size()) << c.name;
    }
}

} // namespace
