/*
 * Defines both fleets and deals a game from them. Loading the window sets the read-outs' counters,
 * plays the opening sound and then runs the same deal as the start button. A deal resets flags and
 * limits and refills the ship records and picture tables before placing either fleet, because
 * placement reads those limits, extents and pictures.
 */
#include "game/frmMain.h"

namespace {

struct ShipSetup {
    std::int16_t extent;
    const char* nameText;
    // Vertical sections start at index extent + 1. With extent 1, slots 0 to 3 are used, the lower
    // vertical cell is 1 + 1 + 1 = 3, and the names left out are null.
    std::array<const char*, 6> sprites;  // horizontal sections left to right, then vertical top to bottom
};

// The human's fleet: ships of 3, 2, 2, 2, 3 and 2 cells, drawn in red.
constexpr std::array<ShipSetup, 6> kFedSetup = {{
    {2, "FRIGATE WAS", {"imgfed1_1", "imgfed1_2", "imgfed1_3", "imgfed1_1b", "imgfed1_2b", "imgfed1_3b"}},
    {1, "LIGHT CRUISER WAS", {"imgfed2_1", "imgfed2_2", "imgfed2_1b", "imgfed2_2b"}},
    {1, "BATTLECRUISER WAS", {"imgfed3_1", "imgfed3_2", "imgfed3_1b", "imgfed3_2b"}},
    {1, "DESTROYER WAS", {"imgfed4_1", "imgfed4_2", "imgfed4_2b", "imgfed4_1b"}},
    {2, "HEAVY DREADNOUGHT WAS", {"imgfed5_1", "imgfed5_2", "imgfed5_3", "imgfed5_3b", "imgfed5_2b", "imgfed5_1b"}},
    {1, "SHUTTLES WERE", {"imgfed6", "imgfed6", "imgfed6b", "imgfed6b"}},
}};

// The computer's fleet: six ships of 2 cells, drawn in blue.
constexpr std::array<ShipSetup, 6> kKSetup = {{
    {1, "FRIGATE", {"imgk1_1", "imgk1_2", "imgk1_2b", "imgk1_1b"}},
    {1, "BATTLECRUISER", {"imgk2_1", "imgk2_2", "imgk2_2b", "imgk2_1b"}},
    {1, "WAR CRUISER", {"imgk3_1", "imgk3_2", "imgk3_1b", "imgk3_2b"}},
    {1, "DREADNOUGHT", {"imgk4_1", "imgk4_2", "imgk4_1b", "imgk4_2b"}},
    {1, "BATTLESHIP", {"imgk5_1", "imgk5_2", "imgk5_1b", "imgk5_2b"}},
    {1, "ESCORT", {"imgk6_1", "imgk6_2", "imgk6_2b", "imgk6_1b"}},
}};

void fillTables(const std::array<ShipSetup, 6>& setup, Fleet& fleet, SpriteTable& sprites, frmMedia& store) {
    for (std::size_t ship = 0; ship < setup.size(); ++ship) {
        fleet[ship] = {setup[ship].extent, 0, std::int16_t(ship), setup[ship].nameText};
        for (std::size_t section = 0; section < 6; ++section) {
            const char* name = setup[ship].sprites[section];
            sprites[ship][section] = name ? &store.control(name) : nullptr;
        }
    }
}

}  // namespace

void frmMain::Form_Load() {
    aniIndex1 = 1;
    aniIndex2 = 1;
    aniIndex3 = 1;
    playSound("STARTSND");  // at every start, whatever the mute button said last time
    cmdStartGame_Click();
}

void frmMain::cmdStartGame_Click() {
    lastShip = 5;
    kSunk = 0;
    fedSunk = 0;
    gameOver = kFalse;
    // Every deal turns sound back on, so a mute does not carry over.
    soundOn = kTrue;
    targetFound = kFalse;
    lastRow = 7;
    lastCol = 7;
    lblMessage.Visible = false;

    fillTables(kFedSetup, fedFleet, fedSprites, media());
    fillTables(kKSetup, kFleet, kSprites, media());

    // Loadships clears and draws through activeRows, so each fleet needs its own board selected
    // first. The target board comes last and stays selected for the human's shots.
    ComputerPlayer();
    Loadships(fedBoard, fedFleet, 0);
    HumanPlayer();
    Loadships(kBoard, kFleet, 1);

    // A won game leaves its picture here and hides the logo.
    img_messagearea.Picture = media().picture("imgBlank");
    img_qxlogo.Visible = true;
}
