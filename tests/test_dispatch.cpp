// The runtime's dispatch: handlers called from a running handler, the window that becomes
// active next, and input made while a handler blocks.
#include "forms/winapi.h"
#include "probe_windows.h"
#include "support.h"

#include <algorithm>
#include <vector>

using namespace forms;
using namespace testing_support;

namespace {

class DispatchTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        events.clear();
        A->Show();
        settle();
    }
    // In the box, where the front image lies over the back one.
    void clickOverlap() { click(A->box.widget(), QPoint(25, 25)); }
};

}  // namespace

TEST_F(DispatchTest, AnEndOrAnErrorInAHandlerCalledFromARunningOneEndsThatOneToo) {
    for (const bool error : {false, true}) {
        SCOPED_TRACE(error ? "run-time error" : "End");
        freshRuntime();
        sys.clearRecords();
        sys.ended = false;
        events.clear();
        A->Show();
        settle();
        // Choosing an option from code runs its click handler inside the caller's.
        A->option.Click = [error] {
            events.push_back("option");
            if (error) Raise(errSubscript);
            End();
        };
        A->button.Click = [this] {
            A->option.Value(true);
            events.push_back("after");
        };
        click(A->button);
        click(A->front);
        EXPECT_TRUE(sys.ended);
        EXPECT_EQ(sys.status, error ? 1 : 0);
        EXPECT_EQ(sys.fatals.size(), error ? 1u : 0u);
        EXPECT_EQ(std::count(events.begin(), events.end(), "option"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "after"), 0);
        EXPECT_EQ(std::count(events.begin(), events.end(), "A.front"), 0);
    }
}

TEST_F(DispatchTest, TheWindowActiveBeforeTheOneThatGoesBecomesActive) {
    B->Show();
    C->Show();
    A->Show();  // back to the first: the order is now B, C, A
    EXPECT_EQ(ActiveForm(), &A.instance());
    events.clear();
    A.instance().Hide();
    EXPECT_EQ(ActiveForm(), &C.instance());
    Unload(C);
    EXPECT_EQ(ActiveForm(), &B.instance());
    B.instance().Hide();
    EXPECT_EQ(ActiveForm(), nullptr);  // the only one left is hidden
    EXPECT_EQ(events, (std::vector<std::string>{"C.activate", "C.unload", "B.activate"}));
}

// ---------------------------------------------------------------------------------------

struct Late {
    const char* what;
    std::function<void(ProbeWindow&)> before, during;
    const char* takes;  // the image that takes a click made during the sleep
};
void PrintTo(const Late& c, std::ostream* os) { *os << c.what; }

class LateInput : public DispatchTest, public ::testing::WithParamInterface<Late> {};

TEST_P(LateInput, AClickMadeWhileAHandlerSleptReachesOnlyWhatWasThereWhenItBegan) {
    const Late& c = GetParam();
    c.before(A.instance());
    A->button.Click = [&] {
        kernel32::Sleep(200);
        c.during(A.instance());
    };
    sys.onSleep = [&](unsigned) { clickMadeNow(A->box.widget(), QPoint(25, 25)); };
    events.clear();
    click(A->button);
    settle();
    sys.onSleep = nullptr;
    clickOverlap();  // and one made after it
    EXPECT_EQ(events, (std::vector<std::string>{c.takes, "A.front"}));
}

TEST_F(DispatchTest, ABlockingHandlerEndsWhenItReturnsNotWhenTheNextInputIsRead) {
    A->front.Visible(false);
    A->button.Click = [&] {
        kernel32::Sleep(200);
        A->front.Visible(true);
    };
    click(A->button);
    settle();
    events.clear();
    sys.inputTime += 50;
    clickMadeNow(A->box.widget(), QPoint(25, 25));  // after the end, read later still
    sys.inputTime += 50;
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"A.front"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LateInput,
    ::testing::Values(Late{"hidden at the start, shown during it", [](ProbeWindow& w) { w.front.Visible(false); },
                           [](ProbeWindow& w) { w.front.Visible(true); }, "A.back"},
                      Late{"disabled at the start, enabled during it", [](ProbeWindow& w) { w.front.Enabled(false); },
                           [](ProbeWindow& w) { w.front.Enabled(true); }, "A.back"},
                      Late{"elsewhere at the start, moved there during it",
                           [](ProbeWindow& w) { w.front.Move(900, 300); },
                           [](ProbeWindow& w) { w.front.Move(300, 300); }, "A.back"},
                      Late{"there all along", [](ProbeWindow&) {}, [](ProbeWindow&) {}, "A.front"},
                      Late{"there at the start, hidden and shown again", [](ProbeWindow&) {},
                           [](ProbeWindow& w) {
                               w.front.Visible(false);
                               w.front.Visible(true);
                           },
                           "A.front"}),
    [](const auto& info) {
        std::string n = info.param.what;
        std::replace_if(
            n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return n;
    });

TEST_F(DispatchTest, AControlTakenAwayAndGivenBackAroundAModalWaitWasThereForTheHandlersLaterPause) {
    // The modal window's own handlers run meanwhile; the control is stamped with the number
    // of the handler that runs, not that of the latest one.
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        A->button.Click = [&] {
            if (hide)
                A->front.Visible(false);
            else
                A->front.Enabled(false);
            later([&] {
                settle();
                B.instance().Hide();
            });
            B->Show(1);
            if (hide)
                A->front.Visible(true);
            else
                A->front.Enabled(true);
            kernel32::Sleep(200);
        };
        sys.onSleep = [&](unsigned) { clickMadeNow(A->box.widget(), QPoint(25, 25)); };
        events.clear();
        click(A->button);
        settle();
        sys.onSleep = nullptr;
        EXPECT_EQ(std::count(events.begin(), events.end(), "A.front"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "A.back"), 0);
    }
}

TEST_F(DispatchTest, InputMadeDuringASleepBeforeAModalWaitMeetsTheModalWindowAsItWasNotThere) {
    // The modal window opens after the sleep: a click made during the sleep where its
    // button now lies is not its button's.
    int modalClicks = 0;
    A->button.Click = [&] {
        kernel32::Sleep(200);
        later([&] {
            settle();
            B.instance().Hide();
        });
        B->Show(1);
    };
    sys.onSleep = [&](unsigned) {
        B->button.Click = [&] { ++modalClicks; };  // laid out now, to aim the click at its button
        clickMadeNow(B->button);
    };
    click(A->button);
    settle();
    EXPECT_EQ(modalClicks, 0);
    later([&] { B.instance().Hide(); });
    B->Show(1);
    click(B->button);  // once it is there
    EXPECT_EQ(modalClicks, 1);
}
