// The classic look of the controls that take input: sunken edges, and the focus cue where
// classic controls draw it, never over an edge.
#include "windows/mfrm.h"
#include "support.h"
#include "windows/slut.h"
#include "windows/startfrm.h"
#include "forms/testing.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QTest>

using namespace testing_support;

namespace {

class LookTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        useRealPositions();
        startProgram();
    }
    static QImage look(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The control's look without the focus, then with it.
    static std::pair<QImage, QImage> unfocusedThenFocused(QWidget* w) {
        QWidget* window = w->window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        Startfrm->Starta.widget()->setFocus();
        settle();
        const QImage before = look(w);
        w->setFocus();
        settle();
        EXPECT_TRUE(w->hasFocus());
        return {before, look(w)};
    }
    // Whether the two pictures differ anywhere outside the rectangle given.
    static bool differOutside(const QImage& a, const QImage& b, QRect inside) {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!inside.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) return true;
        return false;
    }
};

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

}  // namespace

TEST_F(LookTest, NameBoxesHaveTheSunkenEdgeAndTheFocusLeavesItAlone) {
    QWidget* box = Startfrm->Namn(0).widget();
    const auto [before, focused] = unfocusedThenFocused(box);
    const int r = before.width() - 1, b = before.height() - 1;
    EXPECT_EQ(before.pixel(0, 0), rgb(128, 128, 128));
    EXPECT_EQ(before.pixel(r - 1, 0), rgb(128, 128, 128));
    EXPECT_EQ(before.pixel(1, 1), rgb(64, 64, 64));
    EXPECT_EQ(before.pixel(r, b), rgb(255, 255, 255));
    EXPECT_EQ(before.pixel(r - 1, b - 1), rgb(212, 208, 200));
    EXPECT_EQ(before.pixel(r - 2, b - 2), rgb(255, 255, 255));  // the field inside
    // A caret comes, no glow: the two-pixel edge is the same with the focus.
    EXPECT_FALSE(differOutside(before, focused, before.rect().adjusted(2, 2, -2, -2)));
}

TEST_F(LookTest, AFocusedOptionShowsTheDottedCueInsideItsEdge) {
    QWidget* option = Startfrm->AntSpelare(2).widget();
    const auto [before, focused] = unfocusedThenFocused(option);
    EXPECT_NE(before, focused);
    EXPECT_FALSE(differOutside(before, focused, before.rect().adjusted(3, 3, -3, -3)));
    int dots = 0;  // black dots on the cue's top row, which lies one pixel inside the edge
    for (int x = 3; x < focused.width() - 3; ++x) dots += focused.pixel(x, 3) == rgb(0, 0, 0);
    EXPECT_GT(dots, 0);
}

TEST_F(LookTest, TheCheckBoxsFocusCueSurroundsItsCaptionNotItsBox) {
    QWidget* check = Startfrm->Sound.widget();
    // As laid out, the caption lies beyond the control's width, and so does the cue.
    auto [before, focused] = unfocusedThenFocused(check);
    EXPECT_EQ(before, focused);
    // Wide enough for its caption, the cue shows around it, right of the box.
    check->resize(80, check->height() + 4);
    std::tie(before, focused) = unfocusedThenFocused(check);
    EXPECT_NE(before, focused);
    EXPECT_FALSE(differOutside(before, focused, QRect(14, 0, 80, before.height())));
}

TEST_F(LookTest, TheFarewellTextKeepsItsWordSpacesWhole) {
    click(Startfrm->Starta);
    click(MFrm->butAvsluta);
    settle();
    const QFont tracked = Slut->Text.widget()->font();
    const QFont plain = forms::toQFont(forms::Font{});
    EXPECT_GE(QFontMetricsF(tracked).horizontalAdvance(' '), QFontMetricsF(plain).horizontalAdvance(' '));
    // Tighter between letters all the same, so that the first line keeps its break.
    EXPECT_LT(QFontMetricsF(tracked).horizontalAdvance("besöker"), QFontMetricsF(plain).horizontalAdvance("besöker"));
}

TEST_F(LookTest, TheFileMenuIsGreyAndRaisedWithANavyHighlightIn8PointText) {
    click(Startfrm->Starta);
    settle();
    QImage plain, lit;
    int pixels = 0;
    int row = 0;
    when([] { return forms::openPopup() && forms::openPopup()->isVisible(); },
         [&] {
             QMenu* m = forms::openPopup();
             pixels = m->font().pixelSize();
             QAction* first = m->actions().front();
             row = m->actionGeometry(first).height();
             m->setActiveAction(nullptr);
             plain = look(m);
             m->setActiveAction(first);
             lit = look(m);
             QTest::keyClick(m, Qt::Key_Escape);
         });
    click(MFrm->mnuArkiv);
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(pixels, 11);  // 8 pt at 96 dots per inch
    EXPECT_LT(row, 22);
    const int r = plain.width() - 1, b = plain.height() - 1;
    // The raised edge: light above and left, dark below and right, two pixels deep.
    EXPECT_EQ(plain.pixel(1, 1), rgb(255, 255, 255));
    EXPECT_EQ(plain.pixel(r, b), rgb(64, 64, 64));
    EXPECT_EQ(plain.pixel(r - 1, b - 1), rgb(128, 128, 128));
    EXPECT_EQ(plain.pixel(r / 2, b - 4), rgb(212, 208, 200));  // the face inside
    int navy = 0, white = 0;
    for (int y = 3; y < row; ++y)
        for (int x = 3; x < r - 3; ++x) {
            navy += lit.pixel(x, y) == rgb(0, 0, 128);
            white += qRed(lit.pixel(x, y)) > 230 && qGreen(lit.pixel(x, y)) > 230 && qBlue(lit.pixel(x, y)) > 230;
        }
    EXPECT_GT(navy, 100);  // the lit row
    EXPECT_GT(white, 10);  // its text
}
