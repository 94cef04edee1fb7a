// A running game on the real board, for the tests of the die, the turn and the moves:
// the program started, "Starta" clicked, and helpers that set up a position directly and
// script the die's draws.
#pragma once

#include "windows/mfrm.h"
#include "rules/rules.h"
#include "state/module1.h"
#include "support.h"
#include "windows/grattis.h"
#include "windows/startfrm.h"

#include <QPoint>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>

namespace testing_support {

// The two draws of one frame that put the die at `left` twips with face `face`.
inline double placeDraw(int left) { return (left - 450 + 0.5) / 1230.0; }
inline double faceDraw(int face) { return (face - 0.5) / 6.0; }

class BoardTest : public ProgramTest {
protected:
    // How many times the sound of that file name has been played.
    int count(const std::string& sound) {
        const auto names = sys.soundNames();
        return static_cast<int>(std::count(names.begin(), names.end(), sound));
    }

    // The program started on the board's real places with `players` players, and the main
    // window up for player 1's first roll.
    void start(int players = 2, bool realPositions = true) {
        if (realPositions) useRealPositions();
        startProgram();
        ASSERT_FALSE(sys.ended);
        if (players != 2) click(Startfrm->AntSpelare(players - 1));
        click(Startfrm->Starta);
        settle();
        ASSERT_TRUE(MFrm->Visible());
        ASSERT_EQ(Module1::Antal_spelare, players);
        sys.clearRecords();
    }

    MFrmWindow& m() { return MFrm.instance(); }
    QString message() { return m().labMeddelande.Caption(); }
    int pos(int p, int k) { return Module1::Spelarna(p).Pos(k); }
    int picture(int p, int k) { return 4 * (p - 1) + k - 1; }
    QPoint place(int p, int n) { return QPoint(Module1::Positioner(p, 1, n), Module1::Positioner(p, 2, n)); }
    QPoint slot(int p, int k) {
        return QPoint(Module1::Spelarna(p).Bo_x + 42 * ((k - 1) % 2), Module1::Spelarna(p).Bo_y + 42 * ((k - 1) / 2));
    }
    QPoint at(forms::Control& c) { return QPoint(static_cast<int>(c.Left()), static_cast<int>(c.Top())); }
    QPoint pieceAt(int p, int k) { return at(m().Pjäs(picture(p, k))); }

    // Whether the current player's piece k would pass over an own piece with the last roll,
    // as the tests' choice of a legal click needs it.
    bool blocked(int k) { return rules::Pjäs_står_i_vägen(Module1::Spelarna(Module1::Tur), k, Module1::Senaste_slag); }

    // Puts player p's four pieces on the given squares, their pictures where those squares
    // are, and the counts to match: 0 is the nest slot, 55 a hidden picture.
    void setPieces(int p, std::array<int, 4> squares) {
        Module1::Spelardata& s = Module1::Spelarna(p);
        int nest = 0, done = 0;
        for (int k = 1; k <= 4; ++k) {
            const int n = squares[k - 1];
            s.Pos(k) = n;
            forms::Image& img = m().Pjäs(picture(p, k));
            if (n == Module1::Pos_boet) {
                ++nest;
                img.Move(slot(p, k).x(), slot(p, k).y());
                img.Visible(true);
            } else if (n == Module1::Pos_klar) {
                ++done;
                img.Visible(false);
            } else {
                img.Move(place(p, n).x(), place(p, n).y());
                img.Visible(true);
            }
        }
        s.I_boet = nest;
        s.Klara = done;
    }

    // Makes it player p's turn, waiting for the roll.
    void turnOf(int p) {
        Module1::Tur = p;
        m().Visa_tur();
        m().Move_BackShape();
    }

    // Scripts the next roll to show `face`, the die landing at 450 twips each frame.
    void scriptRoll(int face) {
        for (int i = 0; i < 6; ++i) {
            sys.draws.push_back(placeDraw(450));
            sys.draws.push_back(faceDraw(face));
        }
    }

    // Rolls `face` with a real click on the die; the records start after the roll.
    void roll(int face) {
        ASSERT_TRUE(m().Tärning.Enabled());
        scriptRoll(face);
        click(m().Tärning);
        ASSERT_EQ(m().Tärning.Tag(), QString::number(face));
        sys.clearRecords();
    }

    void clickPiece(int p, int k) { click(m().Pjäs(picture(p, k))); }
};

}  // namespace testing_support
