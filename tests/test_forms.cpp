// The forms runtime itself, with small windows of the tests' own.
#include "forms/forms.h"
#include "forms/winapi.h"
#include "probe_windows.h"
#include "support.h"

#include <QAction>
#include <QCursor>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <vector>

using namespace forms;
using namespace testing_support;

namespace {

class FormsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The probe windows write to one shared list that outlives a test, so it is emptied here.
        events.clear();
    }
    // The runtime's own move, started from a press on the box: a drag of (40, 20).
    void dragWindowBy40x20() {
        // The handler has to be in place before the press, because the press is what starts the
        // move.
        A->box.MouseDown = [&](int, int, float, float) {
            user32::SendMessageA(A->hWnd(), user32::WM_SYSCOMMAND, 0xF012, nullptr);
        };
        press(A->box.widget(), QPoint(80, 10));
        moveTo(A->box.widget(), QPoint(120, 30));
        release(A->box.widget(), QPoint(80, 10));
    }
};

}  // namespace

// The arrow creates and loads a window when needed, while instance() only looks at it. The state
// after Unload therefore has to be read through instance(), since the arrow would load the window
// again.
TEST_F(FormsTest, FirstUseCreatesAndLoadsUnloadDropsStateAndTheNextUseLoadsAfresh) {
    EXPECT_FALSE(A.exists());
    A->box.Tag("kept?");
    EXPECT_EQ(A->loads, 1);
    A->box.Tag("changed");
    A->front.Left(999);
    Unload(A);
    EXPECT_FALSE(A.instance().IsLoaded());
    // The count goes on from 1 to 2, so the window object itself outlives the unload and only its
    // controls are laid out afresh.
    EXPECT_EQ(A->loads, 2);  // the use through -> loaded it again
    EXPECT_EQ(A->box.Tag(), "");
    // This is the place from the layout, not the 999 written before the unload.
    EXPECT_EQ(A->front.Left(), 300);
    EXPECT_EQ(events, (std::vector<std::string>{"A.load", "A.unload", "A.load"}));
    Unload(B);  // unloading a window never loaded does nothing
    EXPECT_FALSE(B.instance().IsLoaded());
}

// The written twips are kept and pixels are worked out only for drawing: 1679 / 15 is 111.93,
// drawn at 112, 1920 gives 128 and a width of 600 gives 40. Reading back from the pixels would
// have given 1680.
TEST_F(FormsTest, TwipsGeometryReadsBackAsWrittenAndOnlyDrawingRounds) {
    A->front.Left(1679);
    A->front.Top(1920);
    EXPECT_EQ(A->front.Left(), 1679);
    EXPECT_EQ(A->front.Top(), 1920);
    EXPECT_EQ(A->front.widget()->geometry(), QRect(112, 128, 40, 40));
    EXPECT_DOUBLE_EQ(A->box.ScaleWidth(), 1500);
    A->front.Move(7, 8);
    EXPECT_EQ(A->front.Left(), 7);
    // Move with two arguments leaves the size alone.
    EXPECT_EQ(A->front.Width(), 600);
}

TEST_F(FormsTest, ModalShowNestsAndReturnsWhenHiddenOrUnloaded) {
    A->Show();
    std::vector<std::string> order;
    // Each Show(1) blocks its caller, so what is to happen during the wait is queued before it.
    // The inner wait has to end first: C returns into the callback that runs inside the wait for
    // B, which then unloads B.
    later([&] {
        order.push_back("in B");
        later([&] {
            order.push_back("in C");
            EXPECT_TRUE(C->IsModal());
            C.instance().Hide();
        });
        C->Show(1);
        order.push_back("C returned");
        Unload(B);
    });
    B->Show(1);
    order.push_back("B returned");
    EXPECT_EQ(order, (std::vector<std::string>{"in B", "in C", "C returned", "B returned"}));
    EXPECT_FALSE(B.instance().IsLoaded());
    // Hiding ends a modal wait as unloading does, but it leaves the window loaded, so the arrow on
    // the next line does not load it again.
    EXPECT_TRUE(C.instance().IsLoaded());
    EXPECT_FALSE(C->Visible());
}

TEST_F(FormsTest, ActivateRunsOncePerChangeToActive) {
    A->Show();
    A->Show();  // already active: no second activation
    later([&] { Unload(B); });
    B->Show(1);
    settle();
    // The modal window's unload is recorded before the window under it is activated again.
    EXPECT_EQ(events,
              (std::vector<std::string>{"A.load", "A.activate", "B.load", "B.activate", "B.unload", "A.activate"}));
    EXPECT_EQ(ActiveForm(), &A.instance());
}

TEST_F(FormsTest, AWindowShownUnderAModalOneBecomesActiveOnlyWhenThatCloses) {
    A->Show();
    later([&] {
        A->Show();  // visible already, under the modal window: stays as it is
        EXPECT_EQ(ActiveForm(), &B.instance());
        B.instance().Hide();
    });
    B->Show(1);
    EXPECT_EQ(ActiveForm(), &A.instance());
    // One activation comes from the first Show and one from the closing of B. The Show made under
    // the modal window adds none.
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.activate"), 2);
}

TEST_F(FormsTest, AClickReachesTheFrontMostVisibleEnabledControl) {
    A->Show();
    settle();
    // (25, 25) in the box lies under both images; the front one was laid out last.
    click(A->box.widget(), QPoint(25, 25));
    A->front.Visible(false);
    click(A->box.widget(), QPoint(25, 25));
    click(A->box.widget(), QPoint(5, 55));  // the disabled label: its container takes it
    EXPECT_EQ(events, (std::vector<std::string>{"A.load", "A.activate", "A.front", "A.back", "box"}));
}

TEST_F(FormsTest, ClicksOnAWindowUnderAModalOneAreRefused) {
    A->Show();
    later([&] {
        // The click is tried while B is waiting, and only then is B hidden so that Show(1) can
        // return.
        click(A->back.widget(), QPoint(5, 5));
        B.instance().Hide();
    });
    B->Show(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.back"), 0);
}

TEST_F(FormsTest, PopupMenuRunsTheChosenItemsHandlerBeforeItReturns) {
    A->Show();
    settle();
    // PopupMenu blocks until the menu closes, so the choice is queued before the call. Index 2 is
    // the third entry, the one whose handler records "B".
    QTimer::singleShot(0, [] {
        QMenu* m = openPopup();
        ASSERT_NE(m, nullptr);
        QAction* b = m->actions().at(2);
        QTest::mouseClick(m->windowHandle(), Qt::LeftButton, {}, m->actionGeometry(b).center());
    });
    A->PopupMenu(A->popup, 210, 420);
    events.push_back("returned");
    // Escape closes the second menu without a choice, so no handler's entry stands between
    // "returned" and "dismissed".
    QTimer::singleShot(0, [] { QTest::keyClick(openPopup(), Qt::Key_Escape); });
    A->PopupMenu(A->popup, 210, 420);
    events.push_back("dismissed");
    EXPECT_EQ(events, (std::vector<std::string>{"A.load", "A.activate", "B", "returned", "dismissed"}));
}

TEST_F(FormsTest, TheCaptureRoutesMovesToItsHolderAlsoFromOutsideIt) {
    A->Show();
    settle();
    std::vector<QPointF> seen;
    A->box.MouseMove = [&](int, int, float X, float Y) { seen.emplace_back(X, Y); };
    EXPECT_EQ(user32::GetCapture(), 0);
    user32::SetCapture(A->box.hWnd());
    EXPECT_EQ(user32::GetCapture(), A->box.hWnd());
    moveTo(A->button.widget(), QPoint(10, 10));  // outside the box, on another control
    ASSERT_EQ(seen.size(), 1u);
    // The button lies at pixel (120, 10) of the window and the box at (10, 10): the box sees
    // (120, 10) in its own twips.
    EXPECT_EQ(seen[0], QPointF(120 * 15, 10 * 15));
    // Once the capture is released, a move over the button no longer reaches the box, and the
    // count stays at 1.
    user32::ReleaseCapture();
    EXPECT_EQ(user32::GetCapture(), 0);
    moveTo(A->button.widget(), QPoint(12, 12));
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(FormsTest, ATooltipShowsOnlyWhileThePointerIsOverItsControl) {
    A->Show();
    settle();
    A->box.ToolTipText(QStringLiteral("Lådan"));
    user32::SetCapture(A->box.hWnd());
    QWidget* box = A->box.widget();
    // The toolkit's timer asks for the tip of the control the pointer last moved on inside,
    // though with the capture the pointer may have left it since.
    const auto askForTip = [&](QPoint cursor) {
        // The cursor is placed apart from the event's own point, which is (5, 5) in the box both
        // times, so only the cursor can make the two answers differ. sendEvent returns after the
        // event is handled, so the tip's state can be read at once.
        QCursor::setPos(cursor);
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(box, &tip);
        return QToolTip::isVisible();
    };
    // The refusal is tried first, because a tip already on screen would make isVisible true.
    EXPECT_FALSE(askForTip(A->button.widget()->mapToGlobal(QPoint(10, 10))));
    EXPECT_TRUE(askForTip(box->mapToGlobal(QPoint(5, 5))));
    QToolTip::hideText();
    user32::ReleaseCapture();
}

TEST_F(FormsTest, TheRuntimesOwnDragMovesTheWindowWithThePointer) {
    A->Show();
    settle();
    const QPoint start = A->windowWidget()->pos();
    // The window has followed the pointer: the same place on the screen is now where the
    // press was made in the window.
    dragWindowBy40x20();
    EXPECT_EQ(A->windowWidget()->pos(), start + QPoint(40, 20));
}

TEST_F(FormsTest, AHiddenWindowComesBackWhereItStoodAndAnUnloadedOneCentredAgain) {
    A->Show();
    settle();
    const QPoint centred = A->windowWidget()->pos();
    dragWindowBy40x20();
    const QPoint moved = A->windowWidget()->pos();
    // If the drag had not moved the window, the loop below could not tell a remembered place from
    // the centred one.
    ASSERT_NE(moved, centred);
    // Several rounds would add up even a small shift made at each showing.
    for (int i = 0; i < 3; ++i) {
        A.instance().Hide();
        A->Show();
        settle();
        EXPECT_EQ(A->windowWidget()->pos(), moved) << "shown again " << i + 1;
    }
    A.instance().Unload();
    A->Show();
    settle();
    EXPECT_EQ(A->windowWidget()->pos(), centred);
}

// End does not return to the handler that calls it, so "after" is not recorded. The second click
// finds the program ended and runs nothing. The status is 0, where a run-time error gives 1.
TEST_F(FormsTest, EndStopsTheHandlerAndNoFurtherHandlerRuns) {
    A->Show();
    settle();
    A->back.Click = [] {
        events.push_back("before");
        End();
        events.push_back("after");
    };
    click(A->back.widget(), QPoint(2, 2));
    click(A->front.widget(), QPoint(2, 2));
    EXPECT_TRUE(sys.ended);
    EXPECT_EQ(sys.status, 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "after"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.front"), 0);
}

// End is called in a callback that runs inside the wait of Show(1). It must also end the outer
// handler, so Show(1) does not come back to set the flag.
TEST_F(FormsTest, EndInsideAModalWaitEndsTheHandlerThatOpenedIt) {
    A->Show();
    bool resumed = false;
    dispatch([&] {
        later([] { End(); });
        B->Show(1);
        resumed = true;
    });
    EXPECT_TRUE(sys.ended);
    EXPECT_FALSE(resumed);
}

TEST_F(FormsTest, ARunTimeErrorShowsOneMessageAndEndsWithAFailureStatus) {
    // Both bounds belong to the array, so 5 is the first subscript past the end.
    Array<int, 1, 4> a;
    dispatch([&] { a(5) = 1; });
    ASSERT_EQ(sys.fatals.size(), 1u);
    EXPECT_EQ(sys.fatals[0], "Purvane: Run-time error '9':\n\nSubscript out of range");
    EXPECT_TRUE(sys.ended);
    EXPECT_EQ(sys.status, 1);
    dispatch([] { Raise(errOverflow); });  // ended already: nothing more runs
    EXPECT_EQ(sys.fatals.size(), 1u);
}

TEST_F(FormsTest, ControlArraysAreBoundsChecked) {
    ControlArray<Image> arr;
    // A size of 2 gives the indexes 0 and 1.
    arr.Resize(2);
    EXPECT_EQ(arr(1).Index(), 1);
    // There is no dispatch around these calls, so the error reaches the test as an exception and
    // does not end the program.
    EXPECT_THROW(arr(2), RuntimeError);
    EXPECT_THROW(arr(-1), RuntimeError);
}

TEST(Fonts, TheLayoutsSansNamesDrawInThePackagedSansAndAnyOtherNameAsItIs) {
    struct Case {
        const char* name;
        const char* family;
    };
    for (const Case& c : {Case{"MS Sans Serif", "Liberation Sans"}, Case{"Arial", "Liberation Sans"},
                          Case{"DejaVu Serif", "DejaVu Serif"}}) {
        SCOPED_TRACE(c.name);
        const QFont f = toQFont(Font{QString::fromLatin1(c.name), 9.75, true});
        EXPECT_EQ(f.family(), QString::fromLatin1(c.family));
        // At 96 dots per inch, 9.75 points are 9.75 * 96 / 72 = 13 pixels.
        EXPECT_EQ(f.pixelSize(), 13);
        EXPECT_TRUE(f.bold());
    }
}

TEST(CheckedNumbers, AssignmentOutsideTheWidthIsAnOverflow) {
    Byte b = 0;
    // The subtraction itself gives -1 without an error; storing it in a Byte is what fails, and
    // the old value stays.
    EXPECT_THROW(b = b - 1, RuntimeError);
    EXPECT_EQ(static_cast<int>(b), 0);
    Integer i = 32767;
    EXPECT_THROW(++i, RuntimeError);
    Long l = 2147483647;
    EXPECT_THROW(l += 1, RuntimeError);
    b = 255;
    EXPECT_EQ(static_cast<int>(b), 255);
}

// lenient is the result expected of Val, and strictOk tells whether CDbl accepts the same text.
// Where both accept it, they must give the same number.
struct Conversion {
    const char* text;
    double lenient;
    bool strictOk;
};

class NumberConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(NumberConversion, LenientTakesTheLeadingNumberStrictTheWholeText) {
    const Conversion c = GetParam();
    EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.lenient);
    if (c.strictOk)
        EXPECT_DOUBLE_EQ(CDbl(QString::fromUtf8(c.text)), c.lenient);
    else
        EXPECT_THROW(CDbl(QString::fromUtf8(c.text)), RuntimeError);
}

// Blanks around a number are allowed even by the strict conversion, but not between sign and
// digits: "- 3" reads as 0 or fails. A number too small for a double, such as "1e-400", becomes 0
// without an error.
INSTANTIATE_TEST_SUITE_P(Table, NumberConversion,
                         ::testing::Values(Conversion{"-3", -3, true}, Conversion{"12abc", 12, false},
                                           Conversion{"", 0, false}, Conversion{"abc", 0, false},
                                           Conversion{"  176.5", 176.5, true}, Conversion{"6", 6, true},
                                           Conversion{"1e3", 1000, true}, Conversion{"+4 ", 4, true},
                                           Conversion{".5", 0.5, true}, Conversion{"- 3", 0, false},
                                           Conversion{"1e-400", 0, true}, Conversion{"-2e-999x", 0, false}));

// However far beyond a double the number reads, in either conversion.
class NumberBeyondDouble : public ::testing::TestWithParam<const char*> {};

// The error is caught by hand because its number matters: a type mismatch would be a RuntimeError
// too. Reaching ADD_FAILURE means that nothing was thrown.
TEST_P(NumberBeyondDouble, IsAnOverflow) {
    for (auto convert : {Val, CDbl}) {
        try {
            convert(QString::fromLatin1(GetParam()));
            ADD_FAILURE() << GetParam() << " converted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number, errOverflow) << GetParam();
        }
    }
}

// The rows cover a leading blank, a capital E, d as the exponent letter, an exponent with far too
// many digits for an integer, and a long run of digits with no exponent at all.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberBeyondDouble,
    ::testing::Values(
        "1e400", "-1e999", " 1E309", "2d400", "1e99999999999999999999",
        "1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000"));

struct Rounding {
    double in;
    long long out;
};

class HalfEven : public ::testing::TestWithParam<Rounding> {};

TEST_P(HalfEven, RoundsHalvesToTheEvenNeighbour) { EXPECT_EQ(CLng(GetParam().in), GetParam().out); }

// A half goes to the even neighbour on either side of zero: 176.5 gives 176, 177.5 gives 178 and
// -2.5 gives -2. 2147483647.4 is above the limit but rounds back into range, so the range applies
// to the rounded value.
INSTANTIATE_TEST_SUITE_P(Table, HalfEven,
                         ::testing::Values(Rounding{176.5, 176}, Rounding{177.5, 178}, Rounding{-2.5, -2},
                                           Rounding{0.5, 0}, Rounding{1.5, 2}, Rounding{176.4, 176}, Rounding{-3, -3},
                                           Rounding{2147483647.4, 2147483647}));

TEST(HalfEvenRange, BeyondThirtyTwoBitsIsAnOverflow) {
    // This half lies between 2147483647 and the even 2147483648, so it rounds up and out of range.
    EXPECT_THROW(CLng(2147483647.5), RuntimeError);
    EXPECT_THROW(CLng(-2147483649.0), RuntimeError);
    // The lowest value is still accepted. It is written as a subtraction because 2147483648 does
    // not fit an int before the minus sign is applied.
    EXPECT_EQ(CLng(-2147483648.0), -2147483647 - 1);
}
