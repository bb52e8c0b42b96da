// The pictures of the first screens: read from the plain pixels the build makes, sized like Image
// sizes a picture, and drawn.
#include "QuickFixture.h"
#include "qml/AssetPicture.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

// The header lines passed in must end with a newline, because ENDHDR is appended straight after
// them. The pixel byte count is given separately from the header, so a test can make the two
// disagree. Every pixel byte is 0x7f.
QByteArray pam(const QByteArray& header, qsizetype pixelBytes) {
    return "P7\n" + header + "ENDHDR\n" + QByteArray(pixelBytes, '\x7f');
}

// These values call for 2 x 1 x 4 = 8 pixel bytes, so 7 is one short and 9 is one over.
const QByteArray kTwoByOne = "WIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n";

} // namespace

TEST(AssetPicture, ReadsOnlyWholeEightBitRgbaPictures) {
    const QImage two = AssetPicture::fromPam(pam(kTwoByOne, 8));
    ASSERT_EQ(two.size(), QSize(2, 1));
    // Colour stays 0x7f beside an alpha of 0x7f, so the channels are read as straight alpha. Taken
    // as premultiplied, the colour would come back as 0xff.
    EXPECT_EQ(two.pixelColor(1, 0), QColor(0x7f, 0x7f, 0x7f, 0x7f));

    // Where a case is about the header's values, its pixel bytes still fit what the header
    // declares, such as 2 x 1 x 3 = 6 for three channels and 2 x 1 x 4 x 2 = 16 for 16-bit. The
    // byte count alone then cannot explain the refusal.
    const struct {
        const char* what;
        QByteArray data;
    } refused[] = {
        {"pixels cut short", pam(kTwoByOne, 7)},
        {"pixels left over", pam(kTwoByOne, 9)},
        {"no end of header", QByteArray("P7\n") + kTwoByOne + QByteArray(8, '\0')},
        {"another format", QByteArray("P6\n2 1\n255\n") + QByteArray(6, '\0')},
        {"three channels", pam("WIDTH 2\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\n", 6)},
        {"16-bit", pam("WIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 65535\nTUPLTYPE RGB_ALPHA\n", 16)},
        {"no width", pam("HEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", 8)},
        {"a width that is no number",
         pam("WIDTH two\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", 8)},
        {"a side too large to be ours",
         pam("WIDTH 100000\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", 400000)},
        {"nothing", QByteArray()},
    };
    for (const auto& c : refused)
        EXPECT_TRUE(AssetPicture::fromPam(c.data).isNull()) << c.what;
}

TEST(AssetPicture, ReadsAPictureOfFewColoursAsItsColourTableAndIndices) {
    // Two colours, then a 3 x 1 picture of indices into them.
    const QByteArray table = "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"
                             "\x10\x20\x30\xff"
                             "\xa0\xb0\xc0\x40";
    // Unlike pam(), this takes the pixel bytes themselves, since here each byte's value matters as
    // an index.
    const auto indices = [](const QByteArray& header, const QByteArray& pixels) {
        return "P7\n" + header + "ENDHDR\n" + pixels;
    };
    const QByteArray kThreeByOne = "WIDTH 3\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\nTUPLTYPE GRAYSCALE\n";

    // The length 3 is spelled out because the middle index is a zero byte, at which a QByteArray
    // built from a plain C string would end.
    const QImage three = AssetPicture::fromPam(table + indices(kThreeByOne, QByteArray("\x01\x00\x01", 3)));
    ASSERT_EQ(three.size(), QSize(3, 1));
    EXPECT_EQ(three.format(), QImage::Format_Indexed8);
    // The indices are 1, 0, 1, so the outer pixels take the table's second colour and the middle
    // one its first, alpha included.
    EXPECT_EQ(three.pixelColor(0, 0), QColor(0xa0, 0xb0, 0xc0, 0x40));
    EXPECT_EQ(three.pixelColor(1, 0), QColor(0x10, 0x20, 0x30, 0xff));
    EXPECT_EQ(three.pixelColor(2, 0), QColor(0xa0, 0xb0, 0xc0, 0x40));

    // A one-byte index reaches 0 to 255, so 257 colours are one more than it can address. The 257
    // * 4 bytes match the header, leaving the count as the only thing wrong.
    QByteArray tooManyColours = "P7\nWIDTH 257\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    tooManyColours += QByteArray(257 * 4, '\0');
    // With two colours the valid indices are 0 and 1, so 2 is the first one out of range.
    const struct {
        const char* what;
        QByteArray data;
    } refused[] = {
        {"an index beyond the table", table + indices(kThreeByOne, QByteArray("\x00\x02\x00", 3))},
        {"indices cut short", table + indices(kThreeByOne, QByteArray("\x00\x01", 2))},
        {"indices left over", table + indices(kThreeByOne, QByteArray("\x00\x01\x00\x00", 4))},
        {"indices of another kind",
         table + indices("WIDTH 3\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\n", QByteArray(9, '\0'))},
        {"a table of more than 256 colours", tooManyColours + indices(kThreeByOne, QByteArray(3, '\0'))},
        {"a table of two rows",
         QByteArray("P7\nWIDTH 1\nHEIGHT 2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n") +
             QByteArray(8, '\0') + indices(kThreeByOne, QByteArray(3, '\0'))},
        {"something else after the table", table + "P6\n3 1\n255\n" + QByteArray(9, '\0')},
    };
    for (const auto& c : refused)
        EXPECT_TRUE(AssetPicture::fromPam(c.data).isNull()) << c.what;
}

TEST(AssetPicture, TakesThePicturesSizeOrFollowsItsAspectAndDrawsIt) {
    QuickFixture fx(600, 400);
    // The invisible pictures are only asked for their sizes and stay out of the window grab. The
    // two visible ones are placed apart so that their pixels can be compared.
    auto* root = fx.loadInline(R"(
import QtQuick
import Ledgora
Item {
    anchors.fill: parent
    AssetPicture { objectName: "own"; visible: false; name: "Halvorn" }
    AssetPicture { objectName: "byHeight"; visible: false; name: "Halvorn"; height: 60 }
    AssetPicture { objectName: "byWidth"; visible: false; name: "Halvorn"; width: 90 }
    AssetPicture { objectName: "boxed"; name: "logo2"; x: 300; width: 200; height: 100 }
    AssetPicture { objectName: "square"; name: "logo2"; y: 250; width: 100; height: 100 }
    AssetPicture { objectName: "missing"; visible: false; name: "no such picture" }
}
)");
    ASSERT_TRUE(root);
    // The found item is used unchecked, so each name must match an objectName above.
    const auto size = [&](const char* name) { return fx.find(QString::fromLatin1(name))->size(); };
    EXPECT_EQ(size("own"), QSizeF(900, 240));
    // The picture is 900 x 240, so a height of 60 gives a width of 60 * 900 / 240 = 225, and a
    // width of 90 gives a height of 24.
    EXPECT_EQ(size("byHeight"), QSizeF(225, 60));
    EXPECT_EQ(size("byWidth"), QSizeF(90, 24));
    EXPECT_EQ(size("missing"), QSizeF(0, 0));
    EXPECT_FALSE(fx.find(QStringLiteral("missing"))->property("ready").toBool());

    // The square logo in a 200 x 100 box is drawn as in a 100 x 100 box, in the middle.
    const QImage shot = fx.view().grabWindow();
    ASSERT_FALSE(shot.isNull());
    // The box starts at x 300 and is 200 wide, so the centred 100-wide logo starts at 300 + (200 -
    // 100) / 2 = 350.
    const QImage fitted = shot.copy(350, 0, 100, 100);
    EXPECT_EQ(fitted, shot.copy(0, 250, 100, 100));
    // The area from y 150 to 250 at the left edge holds no picture. Without this check, two blank
    // areas would pass the comparison above.
    EXPECT_NE(fitted, shot.copy(0, 150, 100, 100)) << "the logo is drawn at all";
    EXPECT_EQ(shot.copy(300, 0, 50, 100), shot.copy(0, 150, 50, 100)) << "nothing left of it";
}
