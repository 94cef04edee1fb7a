// The die: six frames 200 ms apart, each on screen before its pause, the last face the roll.
#include "board_fixture.h"

#include <cmath>
#include <vector>

using namespace Module1;
using namespace testing_support;

namespace {

// The base set-up runs before start(), so each case here begins with a started game and a die that
// can be clicked.
class DieTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        start();
    }
};

}  // namespace

TEST_F(DieTest, EachFrameShowsItsFaceAndPlaceBeforeItsPauseAndTheLastFaceIsTheRoll) {
    // The six places differ from one another and so do the six faces, so a frame left over from
    // the one before would be noticed. The last pair, 1000 and 4, is what the die must keep.
    const int lefts[6] = {450, 1679, 900, 1200, 451, 1000};
    const int faces[6] = {3, 6, 1, 5, 2, 4};
    for (int i = 0; i < 6; ++i) {
        // A frame takes two draws, the place first and the face second, so the queue has to be
        // filled in that order.
        sys.draws.push_back(placeDraw(lefts[i]));
        sys.draws.push_back(faceDraw(faces[i]));
    }
    struct Frame {
        bool face, place, onScreen;
        long counter;
    };
    std::vector<Frame> seen;
    // The hook runs inside each pause, so it records what is on screen at that moment. The check
    // on f keeps the two arrays in range; a seventh pause would still show up in sys.sleeps.
    sys.onSleep = [&](unsigned) {
        MFrmWindow& w = m();
        const size_t f = seen.size();
        if (f >= 6) return;
        const QRect drawn = w.Tärning.widget()->geometry();
        // T counts from 0, hence the face less one. A pixel is 15 twips, so 1000 is drawn at pixel
        // 67, which is 1005 twips; the margin of 8 allows for rounding to half a pixel.
        seen.push_back({w.Tärning.Picture() == w.T(faces[f] - 1).Picture(), w.Tärning.Left() == lefts[f],
                        std::abs(drawn.x() * 15 - lefts[f]) <= 8 && drawn.y() == 128, static_cast<long>(Räknare)});
    };
    EXPECT_FALSE(m().labPjäser_klara.Visible());
    click(m().Tärning);

    ASSERT_EQ(seen.size(), 6u);
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(seen[f].face);
        EXPECT_TRUE(seen[f].place);
        EXPECT_TRUE(seen[f].onScreen);
        EXPECT_EQ(seen[f].counter, f);
    }
    EXPECT_EQ(sys.sleeps, std::vector<unsigned>(6, 200));
    // The roll sound comes first, then the frames; seeded from the timer at this roll.
    ASSERT_FALSE(sys.log.empty());
    EXPECT_EQ(sys.log.front(), "sound s3.wav");
    EXPECT_EQ(sys.seeds, std::vector<double>{sys.timer});
    EXPECT_EQ(m().Tärning.Tag(), "4");
    EXPECT_EQ(m().Tärning.Picture(), m().T(3).Picture());
    EXPECT_EQ(m().Tärning.Left(), 1000);
    EXPECT_EQ(m().Tärning.Top(), 1920);
    EXPECT_EQ(Räknare, 6);
    EXPECT_TRUE(m().labPjäser_klara.Visible());
    EXPECT_TRUE(sys.draws.empty());  // exactly twelve draws
}

TEST_F(DieTest, TheExtremeDrawsGiveTheEndsOfTheRowAndOfTheFaces) {
    // The largest double below 1 stands for the top of the draws' range, where 1 itself is not
    // included.
    const double largest = std::nextafter(1.0, 0.0);
    // Four draws make two frames, so even frames get the lowest place and face and odd frames the
    // highest.
    for (int i = 0; i < 3; ++i) {
        sys.draws.push_back(0.0);
        sys.draws.push_back(0.0);
        sys.draws.push_back(largest);
        sys.draws.push_back(largest);
    }
    std::vector<std::pair<double, int>> frames;
    sys.onSleep = [&](unsigned) {
        // The value stays 0 when no picture matches, and 0 equals neither expected face.
        int face = 0;
        for (int k = 0; k < 6; ++k)
            if (m().Tärning.Picture() == m().T(k).Picture()) face = k + 1;
        frames.emplace_back(m().Tärning.Left(), face);
    };
    click(m().Tärning);
    ASSERT_EQ(frames.size(), 6u);
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(frames[f].first, f % 2 == 0 ? 450 : 1679);
        EXPECT_EQ(frames[f].second, f % 2 == 0 ? 1 : 6);
    }
    EXPECT_EQ(m().Tärning.Tag(), "6");
}

TEST_F(DieTest, AClickDuringTheRollMakesNoSecondRoll) {
    // Input that arrives during the blocking pause is handled once the roll's handler has
    // returned, when the die is already disabled.
    bool clicked = false;
    sys.onSleep = [&](unsigned) {
        // Only the first of the six pauses queues a click.
        if (clicked) return;
        clicked = true;
        later([this] { click(m().Tärning); });
    };
    scriptRoll(3);
    click(m().Tärning);
    settle();
    EXPECT_TRUE(clicked);
    // A second roll would have made twelve pauses and a second s3.wav.
    EXPECT_EQ(sys.sleeps.size(), 6u);
    EXPECT_EQ(sys.soundNames(), std::vector<std::string>{"s3.wav"});
    EXPECT_FALSE(m().Tärning.Enabled());
    EXPECT_EQ(m().Tärning.Tag(), "3");
}

TEST_F(DieTest, WithSoundOffTheRollIsSilentAndOtherwiseTheSame) {
    Ljud = forms::False;
    scriptRoll(5);
    click(m().Tärning);
    EXPECT_TRUE(sys.sounds.empty());
    EXPECT_EQ(sys.sleeps, std::vector<unsigned>(6, 200));
    EXPECT_EQ(m().Tärning.Tag(), "5");
}

TEST_F(DieTest, AFaceOutsideOneToSixIsARunTimeError) {
    forms::dispatch([this] { m().Visa_tärning(7); });
    EXPECT_TRUE(sys.ended);
    EXPECT_EQ(sys.status, 1);
    ASSERT_EQ(sys.fatals.size(), 1u);
    EXPECT_TRUE(sys.fatals[0].contains("340")) << sys.fatals[0].toStdString();
}
