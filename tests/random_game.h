// Whole games by random legal clicks on the real windows, and the board's invariants that
// must hold after every click. The test's own check of the program: it asks the program's
// rules only which clicks are legal, never what the board should look like.
#pragma once

#include "board_fixture.h"

#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

class RandomGameTest : public BoardTest {
protected:
    // Started as BoardTest::start does; before the first board reset the nest pieces stand
    // where the layout put them, which is noted here.
    void startGame(int players) {
        start(players);
        for (int i = 0; i <= 15; ++i) laidOut[i] = at(m().Pjäs(i));
    }

    // What is wrong with the board, empty when nothing is: every player's counts, every
    // picture on its square's place or in its nest, exactly the markers of the rule, and the
    // buttons of one turn state at a time.
    std::string boardFault() {
        using namespace Module1;
        std::ostringstream o;
        MFrmWindow& w = m();
        for (int p = 1; p <= 4; ++p) {
            const Spelardata& s = Spelarna(p);
            int nest = 0, out = 0, board = 0;
            for (int k = 1; k <= 4; ++k) {
                const int n = s.Pos(k);
                forms::Image& img = w.Pjäs(picture(p, k));
                const auto piece = [&] { return "player " + std::to_string(p) + " piece " + std::to_string(k); };
                if (n == Pos_boet) {
                    ++nest;
                    if (!img.Visible()) o << piece() << " hidden in the nest; ";
                    if (at(img) != slot(p, k) && at(img) != laidOut[picture(p, k)])
                        o << piece() << " off its nest slot; ";
                } else if (n == Pos_klar) {
                    ++out;
                    if (img.Visible()) o << piece() << " shown after it has left; ";
                } else if (n < 1 || n > 44) {
                    o << piece() << " left standing on square " << n << "; ";
                } else {
                    ++board;
                    if (!img.Visible()) o << piece() << " hidden on the board; ";
                    if (at(img) != place(p, n)) o << piece() << " off its square " << n << "; ";
                }
                // The marker shows exactly on a visible piece with a lower-numbered piece of
                // its own on its square.
                bool marked = false;
                if (n != Pos_boet && img.Visible())
                    for (int j = 1; j < k; ++j) marked = marked || s.Pos(j) == n;
                forms::Image& plus = w.Plus(picture(p, k));
                if (plus.Visible() != marked)
                    o << "marker of " << piece() << " on square " << n << (marked ? " missing; " : " shown; ");
                if (marked && at(plus) != place(p, n)) o << "marker of " << piece() << " off its square " << n << "; ";
            }
            if (static_cast<int>(s.I_boet) != nest || static_cast<int>(s.Klara) != out || nest + out + board != 4)
                o << "player " << p << " counts " << static_cast<int>(s.Klara) << " finished and "
                  << static_cast<int>(s.I_boet) << " in the nest, with " << out << " finished, " << nest
                  << " in the nest and " << board << " on the board; ";
            if (p > Antal_spelare && nest != 4) o << "player " << p << " is not in the game and moved; ";
        }
        const bool moveOut = w.butEn_pjäs.Visible() || w.butTvå_pjäser.Visible();
        if (w.Tärning.Enabled() && (w.butNästa.Visible() || moveOut)) o << "the die and a move both wait; ";
        if (w.butNästa.Visible() && moveOut) o << "the next player and a move both wait; ";
        if (w.butTvå_pjäser.Visible() && !w.butEn_pjäs.Visible()) o << "two out without one out; ";
        return o.str();
    }

    struct Play {
        std::function<size_t(size_t)> pick;               // one of n legal moves
        std::function<void()> beforeRoll;                 // may script the roll's draws
        std::function<bool(const std::string&)> checked;  // after each click; false stops the game
        std::function<void(int)> atWin;                   // inside the results window's wait, given
                                                          // the winner; must close it
        long long maxClicks;
    };

    static constexpr const char* kStopped = "stopped by a failed check";

    // Plays by random legal clicks until a player wins. Returns what went wrong, empty when
    // the game was won.
    std::string playToWin(const Play& play) {
        using namespace Module1;
        bool over = false;
        for (long long n = 0; !over; ++n) {
            if (n >= play.maxClicks) return "the game does not end";
            ++clicks;
            MFrmWindow& w = m();
            if (w.Tärning.Enabled()) {
                if (play.beforeRoll) play.beforeRoll();
                click(w.Tärning);
                if (!play.checked("roll " + w.Tärning.Tag().toStdString())) return kStopped;
                continue;
            }
            if (w.butNästa.Visible()) {
                click(w.butNästa);
                if (!play.checked("next player")) return kStopped;
                continue;
            }
            std::vector<std::pair<forms::Control*, std::string>> choices;
            if (w.butEn_pjäs.Visible()) choices.emplace_back(&w.butEn_pjäs, "one out");
            if (w.butTvå_pjäser.Visible()) choices.emplace_back(&w.butTvå_pjäser, "two out");
            for (int k = 1; k <= 4; ++k)
                if (pos(Tur, k) >= 1 && pos(Tur, k) <= 44 && !blocked(k))
                    choices.emplace_back(&w.Pjäs(picture(Tur, k)), "piece " + std::to_string(k));
            if (choices.empty()) return "waiting for a move that cannot be made";
            const auto& choice = choices[play.pick(choices.size())];
            const int mover = Tur;
            later([&over, &play, mover] {
                if (!Grattis.exists() || !Grattis.instance().IsLoaded()) return;
                over = true;
                play.atWin(mover);
            });
            click(*choice.first);
            settle();
            if (!play.checked(choice.second)) return kStopped;
        }
        return "";
    }

    std::array<QPoint, 16> laidOut;
    long long clicks = 0;
};

}  // namespace testing_support
