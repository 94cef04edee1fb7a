# shellcheck shell=bash disable=SC2034
# The layouts' places, for the scripts that click the real program from outside (the
# end-to-end checks and bench/run); sourced, not run. Each window by the name the scripts
# give it: its title and the size of what the X server maps for it. Each control by its
# layout name: left, top, width and height in pixels from its window's top-left corner, so a
# control inside a panel has the panel's place added (the side panel stands at (2, 36), the
# title strip at (2, 2), the board at (190, 36), the farewell window's client area inside a
# 4-pixel border).

declare -A WINDOW_TITLE=([START]='^Purvane$' [MAIN]='^Purvane$' [ABOUT]='^Om\.\.\.$' [FAREWELL]='.*')
declare -A WINDOW_SIZE=([START]=188x305 [MAIN]=570x416 [ABOUT]=188x378 [FAREWELL]=320x220)

declare -A PLACE=(
    [START.Starta]="60 258 71 33"

    [MAIN.Namnlist]="2 2 567 32"
    [MAIN.mnuArkiv]="14 8 41 20"
    [MAIN.mnuOm]="68 10 39 20"
    [MAIN.labPjäser_klara]="346 12 169 17"
    [MAIN.butMini]="526 8 13 20"
    [MAIN.butAvsluta]="546 10 16 19"
    [MAIN.Picture1]="190 36 378 378"
    [MAIN.imgVisa_tur]="144 122 26 26"
    [MAIN.Tärning]="32 164 50 50"
    # Not a control: the row the die rolls along, its left edge anywhere from 32 to 114.
    [MAIN.Tärning_row]="32 164 132 50"
    [MAIN.labMeddelande]="30 240 131 101"
    [MAIN.butEn_pjäs]="24 360 143 17"
    [MAIN.butTvå_pjäser]="24 380 143 17"
    [MAIN.butNästa]="40 364 113 27"

    [ABOUT.Klar]="56 320 71 33"

    [FAREWELL.Text]="18 58 283 111"
    [FAREWELL.Stäng]="240 182 65 25"
)

# The nest places of the sixteen pieces on the board (in Picture1), red, blue, green, yellow.
NEST_PLACES=("36 34" "78 34" "36 78" "78 78" "274 34" "316 34" "274 80" "316 80"
             "274 272" "316 272" "274 316" "316 316" "36 274" "78 274" "36 316" "78 316")

place() {  # place WINDOW CONTROL: its left, top, width and height
    local p=${PLACE[$1.$2]:-}
    [ -n "$p" ] || { echo "points.sh: no place for $2 in $1" >&2; return 1; }
    echo "$p"
}
# rel WINDOW CONTROL [DX DY]: the point DX, DY into the control (its centre when left out),
# from the window's top-left corner.
rel() {
    local l t w h
    read -r l t w h < <(place "$1" "$2") || return 1
    echo $((l + ${3:-$((w / 2))})) $((t + ${4:-$((h / 2))}))
}
