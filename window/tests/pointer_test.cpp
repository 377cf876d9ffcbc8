// The pointer over the frame preview and the animation preview: each frame
// as the real cursor it will be.
#include "icon_decoder.h"
#include "window_fixture.h"

#include <QCursor>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

// Readable points and sizes in failures.
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << "×" << s.height();
}

using testing_support::readBytes;
using testing_support::readString;
using window::testing::WindowFixture;

namespace {

// A fixture whose AND mask marks the left half of every byte transparent:
// the mask is the last rows of the file, one bit a pixel, rows of whole words.
std::string withMask(const std::string& name, int side) {
    std::string bytes = readString(testing_support::fixture(name));
    const std::size_t mask = static_cast<std::size_t>((side + 31) / 32 * 4 * side);
    for (std::size_t i = bytes.size() - mask; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xF0);
    return bytes;
}

formats::IconImage firstImage(const std::filesystem::path& file) {
    auto images = formats::decodeIconImages(readBytes(file));
    EXPECT_TRUE(images && !images->empty()) << file;
    return images && !images->empty() ? images->front() : formats::IconImage{};
}

// Whether a cursor shows these pixels: alpha exactly; colour exactly where
// opaque, and within what premultiplied storage can keep where translucent.
::testing::AssertionResult showsPixels(const QCursor& cursor, const formats::IconImage& image) {
    const QImage shown = cursor.pixmap().toImage().convertToFormat(QImage::Format_RGBA8888);
    if (shown.width() != image.width || shown.height() != image.height)
        return ::testing::AssertionFailure() << "size " << shown.width() << "×" << shown.height();
    for (int y = 0; y < image.height; ++y) {
        const uchar* row = shown.constScanLine(y);
        for (int x = 0; x < image.width; ++x) {
            const auto at = static_cast<std::size_t>((y * image.width + x) * 4);
            const int alpha = image.rgba[at + 3];
            if (row[x * 4 + 3] != alpha)
                return ::testing::AssertionFailure() << "alpha at " << x << "," << y;
            const int slack = alpha == 255 ? 0 : alpha == 0 ? 255 : 255 / alpha + 1;
            for (int c = 0; c < 3; ++c)
                if (std::abs(row[x * 4 + c] - image.rgba[at + static_cast<std::size_t>(c)]) > slack)
                    return ::testing::AssertionFailure() << "colour at " << x << "," << y;
        }
    }
    return ::testing::AssertionSuccess();
}

// Each kind of frame, clicked in the frame list, is the cursor over the frame
// preview: its first image at its size, its pixels with their transparency,
// its stored hotspot at the tip.
TEST(Pointer, AClickedFrameIsTheCursorOverTheFramePreview) {
    struct Case {
        std::string file;
        int side;
        QPoint hotspot;
    };
    const Case cases[] = {
        {"ico16-1bit.ico", 16, {0, 0}},   {"masked-1bit.ico", 16, {0, 0}},
        {"cur32-4bit.cur", 32, {5, 7}},   {"masked-4bit.cur", 32, {5, 7}},
        {"cur32-8bit.cur", 32, {16, 20}}, {"masked-8bit.cur", 32, {16, 20}},
        {"ico48-24bit.ico", 48, {0, 0}},  {"masked-24bit.ico", 48, {0, 0}},
        {"cur48-32bit.cur", 48, {30, 2}}, {"ico256-png.ico", 256, {0, 0}},
        {"ico-16-48-32.ico", 16, {0, 0}},
    };
    WindowFixture f({"ico16-1bit.ico", "cur32-4bit.cur", "cur32-8bit.cur", "ico48-24bit.ico",
                     "cur48-32bit.cur", "ico256-png.ico", "ico-16-48-32.ico"});
    testing_support::writeBytes(f.dir / "masked-1bit.ico", withMask("ico16-1bit.ico", 16));
    testing_support::writeBytes(f.dir / "masked-4bit.cur", withMask("cur32-4bit.cur", 32));
    testing_support::writeBytes(f.dir / "masked-8bit.cur", withMask("cur32-8bit.cur", 32));
    testing_support::writeBytes(f.dir / "masked-24bit.ico", withMask("ico48-24bit.ico", 48));
    f.form->File1.showFolder(editor::fromPath(f.dir.path()));
    for (const Case& c : cases) {
        f.clickItem("File1", QString::fromStdString(c.file));
        f.click("Command1");
    }
    QWidget* box = f.w("Picture2");
    EXPECT_FALSE(box->testAttribute(Qt::WA_SetCursor)) << "no frame clicked yet";
    for (const Case& c : cases) {
        f.clickItem("List1", QString::fromStdString(c.file));
        const formats::IconImage image = firstImage(f.dir / c.file);
        if (c.file.rfind("masked-", 0) == 0) {
            EXPECT_EQ(image.rgba[3], 0) << c.file << ": the mask makes its first pixel clear";
        }
        const QCursor cursor = box->cursor();
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << c.file;
        EXPECT_EQ(cursor.pixmap().size(), QSize(c.side, c.side)) << c.file;
        EXPECT_EQ(cursor.hotSpot(), c.hotspot) << c.file;
        EXPECT_TRUE(showsPixels(cursor, image)) << c.file;
    }
}

// The bars move the cursor's tip at once, and the display takes the cursor
// over the box only: off it, the ordinary pointer.
TEST(Pointer, TheBarsMoveTheTipOfTheFramePointer) {
    WindowFixture f({"cur32-4bit.cur"});
    f.clickItem("File1", "cur32-4bit.cur");
    f.click("Command1");
    f.clickItem("List1", "cur32-4bit.cur");
    QWidget* box = f.w("Picture2");
    EXPECT_EQ(box->cursor().hotSpot(), QPoint(5, 7));

    auto* x = f.w<QScrollBar>("VScroll1");
    x->setFocus();
    QTest::keyClick(x, Qt::Key_Up);
    auto* y = f.w<QScrollBar>("VScroll2");
    y->setFocus();
    QTest::keyClick(y, Qt::Key_PageUp);
    const QPoint moved(6, 7 + y->pageStep());
    EXPECT_EQ(box->cursor().hotSpot(), moved);
    QTest::keyClicks(f.w<QLineEdit>("Text7"), "2"); // put back by the model: nothing moves
    EXPECT_EQ(box->cursor().hotSpot(), moved);

    QWindow* window = f.mainWindow.windowHandle();
    QTest::mouseMove(box, box->rect().center());
    EXPECT_EQ(window->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(window->cursor().hotSpot(), moved);
    QWidget* off = f.w("Picture1");
    QTest::mouseMove(off, off->rect().center());
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

// During the preview each step's frame is the cursor over the animation, the
// same cursor whenever the frame comes again; after the stop, the ordinary one.
TEST(Pointer, ThePreviewPlaysAsTheCursor) {
    WindowFixture f({"cur32-4bit.cur", "cur48-32bit.cur"});
    for (const QString name : {"cur32-4bit.cur", "cur48-32bit.cur"}) {
        f.clickItem("File1", name);
        f.click("Command1");
    }
    f.form->Text2.userEdit(U"01,02,01");
    f.form->Text3.userEdit(U"10,10,10");
    QWidget* box = f.w("Picture3");
    QTest::mouseMove(box, box->rect().center());

    struct Step {
        QSize size;
        QPoint hotspot;
        qint64 pixmap;
        Qt::CursorShape shown; // by the window under the mouse
    };
    std::vector<Step> steps;
    f.fakes.clock.onSleep = [&] {
        const QCursor c = box->cursor();
        steps.push_back({c.pixmap().size(), c.hotSpot(), c.pixmap().cacheKey(),
                         f.mainWindow.windowHandle()->cursor().shape()});
    };
    QTimer::singleShot(0, [&] { f.click("Command4"); }); // the stop, at the first step's end
    f.click("Command4");
    ASSERT_EQ(steps.size(), 3u) << "the pass plays to its end";
    const std::pair<QSize, QPoint> want[] = {
        {{32, 32}, {5, 7}}, {{48, 48}, {30, 2}}, {{32, 32}, {5, 7}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(steps[i].size, want[i].first) << "step " << i + 1;
        EXPECT_EQ(steps[i].hotspot, want[i].second) << "step " << i + 1;
        EXPECT_EQ(steps[i].shown, Qt::BitmapCursor) << "step " << i + 1;
    }
    EXPECT_EQ(steps[0].pixmap, steps[2].pixmap) << "a frame's cursor is made once a preview";
    EXPECT_FALSE(box->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(f.mainWindow.windowHandle()->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
