#include "rules/rules.h"

using namespace Module1;

namespace rules {

Fall Fall_efter_slag(const Spelardata& s, int slag) {
    const int iBoet = static_cast<std::uint8_t>(s.I_boet);
    if (slag == 6) {
        if (iBoet >= 2) return Fall::Sexa_en_eller_två;
        if (iBoet == 1) return Fall::Sexa_en_i_boet;
        return Fall::Inga_i_boet;
    }
    if (slag == 1) return iBoet >= 1 ? Fall::Etta_en_ut : Fall::Inga_i_boet;
    // A byte, as the count it is: more than the byte holds is an overflow.
    const Byte utanförBrädet = static_cast<int>(s.Klara) + iBoet;
    if (iBoet == 4) return Fall::Alla_i_boet;
    if (utanförBrädet == 4) return Fall::Inget_att_flytta;
    return Fall::Flytta_på_planen;
}

bool Pjäs_står_i_vägen(const Spelardata& s, int VPjäs, int slag) {
    for (int steg = 1; steg <= slag - 1; ++steg)
        for (int m = 1; m <= 4; ++m)
            if (m != VPjäs && s.Pos(m) == s.Pos(VPjäs) + steg) return true;
    return false;
}

Drag Dragets_slut(int från, int slag) {
    const int mål = från + slag;
    if (mål > Pos_ut) return {Drag::Studs, Pos_ut - från, mål - Pos_ut};
    if (mål < Pos_ut) return {Drag::Fram, slag, 0};
    return {Drag::Ut, slag, 0};
}

int I_boet_nu(const Spelardata& s) {
    int n = 0;
    for (int k = 1; k <= 4; ++k)
        if (s.Pos(k) == Pos_boet) ++n;
    return n;
}

int Sista_i_boet(const Spelardata& s) {
    for (int k = 4; k >= 1; --k)
        if (s.Pos(k) == Pos_boet) return k;
    return 0;
}

bool Knuffas_hem(const Module1State& st, int tur, int VPjäs, int p, int k) {
    if (p == tur) return false;
    const int s = st.Spelarna(tur).Pos(VPjäs);
    const int t = st.Spelarna(p).Pos(k);
    if (st.Positioner(p, 1, t) != st.Positioner(tur, 1, s)) return false;
    if (st.Positioner(p, 2, t) != st.Positioner(tur, 2, s)) return false;
    // With a real board no nest shares a square's coordinates anyway; with an all-zero table
    // (no positions file) every nest would, and sending a nest piece home again would count
    // it twice in its nest.
    return t >= 1 && t <= Pos_ut;
}

std::vector<Pjäsref> Plus_som_visas(const Module1State& st) {
    std::vector<Pjäsref> visas;
    for (int p = 1; p <= 4; ++p) {
        const Spelardata& sp = st.Spelarna(p);
        for (int k = 1; k <= 4; ++k) {
            const int s = sp.Pos(k);
            // Pieces in the nest have their own slots, and those that have left are hidden.
            if (s == Pos_boet || s == Pos_klar) continue;
            for (int m = 1; m <= k - 1; ++m) {
                if (sp.Pos(m) != s) continue;
                visas.push_back({p, k});
                break;
            }
        }
    }
    return visas;
}

int Vilken_pjäs(int Index) { return Index < 0 || Index > 15 ? 0 : Index / 4 + 1; }
int Pjäsen(int Index) { return Index < 0 || Index > 15 ? 0 : Index % 4 + 1; }
int Bildindex(int p, int k) { return 4 * (p - 1) + k - 1; }
int Boplats_x(int Index) { return 42 * (Index % 4 % 2); }
int Boplats_y(int Index) { return 42 * (Index % 4 / 2); }
int Tärningsbild(int Slag) { return Slag - 1; }

}  // namespace rules
