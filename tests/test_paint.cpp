// What is on screen while a handler blocks: nothing paints during a sleep, so a changed
// picture must be painted before it. Seen in the offscreen platform's own copy of each
// window, which holds only what was painted.
#include "board_fixture.h"
#include "forms/winapi.h"
#include "probe_windows.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <vector>

using namespace testing_support;

namespace {

QImage onScreen(QWidget* top) { return top->screen()->grabWindow(top->winId()).toImage(); }

// The control's place in its window.
QRect rectIn(QWidget* top, forms::Control& c) {
    return QRect(c.widget()->mapTo(top, QPoint(0, 0)), c.widget()->size());
}

class PaintTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        start();
    }
};

}  // namespace

TEST_F(PaintTest, EachStepOfAWalkIsOnScreenBeforeThePauseThatFollowsIt) {
    setPieces(1, {5, 0, 0, 0});
    roll(3);
    forms::Image& piece = m().Pjäs(picture(1, 1));
    QWidget* top = piece.widget()->window();
    settle();
    const QImage before = onScreen(top);
    std::vector<QRect> places;
    sys.onSleep = [&](unsigned) {
        const QRect now = rectIn(top, piece);
        const QImage shot = onScreen(top);
        // The piece is drawn where it stands, and no longer where it stood.
        EXPECT_NE(shot.copy(now), before.copy(now)) << "step " << places.size() + 1;
        const QRect last = places.empty() ? rectIn(top, piece) : places.back();
        if (!places.empty()) {
            EXPECT_EQ(shot.copy(last), before.copy(last)) << "step " << places.size() + 1;
        }
        places.push_back(now);
    };
    clickPiece(1, 1);
    sys.onSleep = nullptr;
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(pos(1, 1), 8);
}

namespace {
class RefreshTest : public ProgramTest {};
}  // namespace

TEST_F(RefreshTest, RefreshPutsAChangedControlOnScreenAtOnce) {
    A->Show();
    settle();
    QWidget* top = A->button.widget()->window();
    const QImage before = onScreen(top);
    A->button.Move(1800, 1500);
    A->button.Refresh();
    const QImage refreshed = onScreen(top);
    EXPECT_NE(refreshed, before);
    settle();
    EXPECT_EQ(refreshed, onScreen(top));  // all of it: nothing was left for the event loop
}
