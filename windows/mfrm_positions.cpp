// The board's geometry comes from the positions file: fixed records of 128 bytes, each a
// 16-bit length and the text of a number.
#include "state/record_file.h"
#include "windows/mfrm.h"
#include "rules/rules.h"
#include "state/module1.h"

using namespace Module1;

namespace {

std::int32_t coordinate(RecordFile& f, long record) { return forms::CLng(forms::Val(f.Get(record))); }

}  // namespace

void MFrmWindow::Form_Load() { Ladda_Positioner(); }

void MFrmWindow::Ladda_Positioner() {
    {
        RecordFile file(forms::FileInCurDir(QStringLiteral("pzn.dat")));
        for (Axelräknare = 1; Axelräknare <= 2; ++Axelräknare) {
            const long offset = Axelräknare == 1 ? 0 : 57;
            for (Räknare = 1; Räknare <= 44; ++Räknare)
                Positioner(1, Axelräknare, Räknare) = coordinate(file, offset + Räknare);
            // Players 2 to 4 share player 1's ring, each starting ten squares further on.
            for (int p = 2; p <= 4; ++p) {
                int square = 10 * (p - 1) + 1;
                for (Ruträknare = 1; Ruträknare <= 40; ++Ruträknare) {
                    Positioner(p, Axelräknare, Ruträknare) =
                        static_cast<std::int32_t>(Positioner(1, Axelräknare, square));
                    square = square == 40 ? 1 : square + 1;
                }
            }
            for (int p = 2; p <= 4; ++p) {
                const long first = offset + 45 + 4 * (p - 2);
                for (Ruträknare = 41; Ruträknare <= 44; ++Ruträknare)
                    Positioner(p, Axelräknare, Ruträknare) = coordinate(file, first + (Ruträknare - 41));
            }
            // The goal is one record for both axes.
            const std::int32_t goal = coordinate(file, 57);
            for (int p = 1; p <= 4; ++p) Positioner(p, Axelräknare, 45) = goal;
        }
    }

    for (int p = 1; p <= 4; ++p) Spelarna(p).Bo_x = forms::CLng(Pjäs(rules::Bildindex(p, 1)).Left());
    for (int p = 1; p <= 4; ++p) Spelarna(p).Bo_y = forms::CLng(Pjäs(rules::Bildindex(p, 1)).Top());

    for (int k = 1; k <= 4; ++k)
        for (int p = 1; p <= 4; ++p) Spelarna(p).Pjäsindex(k) = rules::Bildindex(p, k);

    for (int i = 0; i <= 15; ++i) {
        Pjäs(i).Picture(Pjäsfärg(rules::Vilken_pjäs(i)).Picture());
        Plus(i).Picture(gimgPlus.Picture());
    }

    Släck_knapparna();
}
