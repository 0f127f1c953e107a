#include "widgets/GlassButton.h"
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// The body below the shine shows the back colour, so the lit button reads aqua.
TEST(GlassButton, BodyIsPaintedInItsBackColour)
{
    struct Case {
        const char* name;
        QColor back;
        bool redLow;
    } cases[] = {{"aqua", QColor(0, 255, 255), true}, {"sky blue", QColor(0xA6, 0xCA, 0xF0), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlassButton b;
        b.resize(121, 32);
        b.setBackColor(c.back);
        const QImage img = b.grab().toImage();
        const QColor body = img.pixelColor(img.width() - 12, img.height() * 3 / 4);
        EXPECT_EQ(body.red() < 60, c.redLow) << body.name().toStdString();
        EXPECT_GT(body.blue(), 150);
        // Borders: white outside, black inside.
        EXPECT_EQ(img.pixelColor(img.width() / 2, 0).lightness() > 200, true);
        EXPECT_LT(img.pixelColor(img.width() / 2, 1).lightness(), 60);
    }
}
} // namespace
