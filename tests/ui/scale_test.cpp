// The kind group at the screen scale this run has (QT_SCALE_FACTOR): every
// radio circle shows whole inside the group's frame, read from the pixels
// of the grabbed group.
#include "tests/ui/windowfixture.h"

#include <QRadioButton>
#include <QStyleOptionButton>

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// The device pixels of image that differ clearly from the background.
bool Inked(const QImage& image, int x, int y, QColor background) {
    const QColor c = image.pixelColor(x, y);
    return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
               std::abs(c.blue() - background.blue()) >
           60;
}

} // namespace

TEST_F(WindowTest, KindGroupShowsEveryRadioCircleWhole) {
    TForm1& form = Open();
    TRadioGroup* group = form.TypeRadioGroup;
    const QImage image = group->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    ASSERT_TRUE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    ASSERT_DOUBLE_EQ(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    const auto device = [scale](const QRect& r) {
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale)
            .toAlignedRect();
    };
    const QRect inside = device(group->contentsRect());

    for (QRadioButton* button : group->Buttons()) {
        SCOPED_TRACE(button->text().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect indicator =
            button->style()
                ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button)
                .translated(button->pos());
        // The background beside the circle, right of the button's text.
        const QColor background =
            image.pixelColor(inside.right() - 2, device(indicator).center().y());
        // The circle's ink: beyond its box on each side, and on the device
        // rows its box covers whole (circles stand one on another).
        const int top = static_cast<int>(std::ceil(indicator.top() * scale));
        const int bottom = static_cast<int>(std::floor((indicator.bottom() + 1) * scale)) - 1;
        const QRect box = device(indicator);
        const QRect around =
            QRect(QPoint(box.left() - 2, top), QPoint(box.right() + 2, bottom)) & image.rect();
        QRect ink;
        std::map<int, std::pair<int, int>> rows; // y: leftmost and rightmost ink
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                if (!Inked(image, x, y, background))
                    continue;
                ink |= QRect(x, y, 1, 1);
                auto [row, fresh] = rows.try_emplace(y, x, x);
                if (!fresh)
                    row->second.second = x;
            }
        }
        ASSERT_FALSE(ink.isEmpty());
        const auto span = [&rows](int y) { return rows[y].second - rows[y].first + 1; };
        // Whole: as tall as it is wide, round at the bottom as at the top
        // (a cut-off circle ends in a wide flat edge), and inside the frame.
        EXPECT_LE(std::abs(ink.height() - ink.width()), 1)
            << ink.width() << " x " << ink.height() << " device pixels at scale " << scale;
        EXPECT_LE(std::abs(span(ink.bottom()) - span(ink.top())), 2)
            << "top edge " << span(ink.top()) << ", bottom edge " << span(ink.bottom())
            << " device pixels wide at scale " << scale;
        EXPECT_TRUE(inside.contains(ink)) << "frame inside " << inside.x() << "," << inside.y()
                                          << " " << inside.width() << "x" << inside.height();
    }
}
