#pragma once
// The game's one window. All game state lives here as fields of the window, and every handler and
// rule is a member, each group in a file of its own in this folder:
//   main_window.cpp   the window's controls, their places and pictures, and the events wired to them
//   state.cpp         the active row set and the message area
//   new_game.cpp      start-up and a new game
//   placement.cpp     the random generator and the placement of both fleets
//   shots.cpp         what a hit does to a ship, on either board
//   player_turn.cpp   the human's shot
//   computer_turn.cpp the computer's choice of target and its shot
//   end_game.cpp      uncovering the computer's fleet after a lost game
//   sound.cpp         playing a named sound, and mute
//   readouts.cpp      the three animated read-outs
//   leaving.cpp       the store link, END GAME and the end of the program
// The window is built on the form toolkit (toolkit/) and shows the pictures of the store (media/).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/catalogue.h"
#include "toolkit/form.h"
#include "toolkit/services.h"

// The game's flags are 16-bit values: true is -1, false is 0; any non-zero value counts as true.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

// A board is indexed (row, column, layer); rows and columns 8 and 9 exist but are never used.
// Layer 0 is the cell's state code, layer 1 the ship code placement put there, layer 2 (the
// computer's board only) the sprite section that shows the cell at the end of a lost game.
template <std::size_t Layers>
using Board = std::array<std::array<std::array<std::int16_t, Layers>, 10>, 10>;
using FedBoard = Board<2>;
using KBoard = Board<3>;

// State codes of layer 0.
constexpr std::int16_t kOpenWater = -1;
constexpr std::int16_t kMiss = 0;
constexpr std::int16_t kHit = 1;
constexpr std::int16_t kFirstShipCode = 2;  // 2 to 7: intact section of ship code - 2
constexpr std::int16_t kSunkSection = 99;   // the human's board only
// Codes from this one up are wreckage: the computer neither follows them up nor fires at them.
constexpr std::int16_t kWreckageCodes = 90;

// The message colours, 0x00BBGGRR: yellow when the human sinks a ship, red when the computer does.
constexpr ui::Colour kKillMessageColour = 0x0000FFFF;
constexpr ui::Colour kLossMessageColour = 0x000000C0;

struct ShipRecord {
    std::int16_t extent = 0;     // length - 1; also the index of the last horizontal section
    std::int16_t hitsTaken = 0;  // the ship is destroyed when hitsTaken >= extent + 1
    std::int16_t shipNumber = 0;
    std::string nameText;  // the ship's words in the kill or loss message
};
using Fleet = std::array<ShipRecord, 6>;
// For each ship, the store's picture controls of its sections: horizontal ones left to right,
// then vertical ones top to bottom. Unused slots stay empty.
using SpriteTable = std::array<std::array<const ui::Image*, 6>, 6>;

using CellRow = ui::ControlArray<ui::Image, 8>;

class frmMain : public ui::Form {
public:
    explicit frmMain(ui::Services& services);
    // Stops the sound still playing: it plays from soundBuffer, which goes with the window.
    ~frmMain() override;
    static constexpr int ClientWidth = 762, ClientHeight = 585;

    // ---- Controls of the window, in their stacking order from the bottom (main_window.cpp) ----
    ui::Image imgHeader;
    ui::Image cmdEndGame, cmdBuyNow, cmdStartGame;
    ui::Image Image2, img_fedgrid;
    CellRow Row1, Row2, Row3, Row4, Row5, Row6, Row7, Row8;  // the target board, left
    ui::Image img_k_back;
    CellRow Row1_b, Row2_b, Row3_b, Row4_b, Row5_b, Row6_b, Row7_b, Row8_b;  // the human's board, right
    ui::Image Image6, Image7, cmdMute, Image9, img_kgrid;
    ui::Image AniDisplayed2, AniDisplayed1, AniDisplayed3;
    ui::Image img_messagearea;
    ui::Label lblMessage;
    ui::Image img_qxlogo;
    ui::Timer animation1Timer, animation2Timer, animation3Timer;

    // The rows of each board, top to bottom.
    std::array<CellRow*, 8> targetRows() { return {&Row1, &Row2, &Row3, &Row4, &Row5, &Row6, &Row7, &Row8}; }
    std::array<CellRow*, 8> humanRows() {
        return {&Row1_b, &Row2_b, &Row3_b, &Row4_b, &Row5_b, &Row6_b, &Row7_b, &Row8_b};
    }

    // ---- The hidden picture store, made at its first use ----
    frmMedia& media();

    // ---- Game state (state.cpp) ----
    FedBoard fedBoard{};
    KBoard kBoard{};
    Fleet fedFleet{}, kFleet{};
    SpriteTable fedSprites{}, kSprites{};
    // The rows that drawing into board cells goes to: the target board between events, the
    // human's board during the computer's shot and while the human's fleet is dealt.
    std::array<CellRow*, 10> activeRows{};
    std::int16_t lastShip = 0, lastRow = 0, lastCol = 0;
    std::int16_t kSunk = 0, fedSunk = 0;
    std::int16_t gameOver = kFalse, targetFound = kFalse, soundOn = kFalse;
    std::vector<std::uint8_t> soundBuffer;
    std::int16_t aniIndex1 = 0, aniIndex2 = 0, aniIndex3 = 0;

    void HumanPlayer();
    void ComputerPlayer();

    // ---- Start-up and a new game (new_game.cpp) ----
    void Form_Load();
    void cmdStartGame_Click();

    // ---- Fleet placement (placement.cpp) ----
    std::int32_t Rand(std::int32_t low, std::int32_t high);
    template <std::size_t Layers>
    bool checkForShip(std::int16_t startPos, std::int16_t endPos, std::int16_t row, std::int16_t column,
                      std::int16_t orientation, const Board<Layers>& board) const;
    template <std::size_t Layers>
    void Loadships(Board<Layers>& board, Fleet& fleet, std::int16_t side);

    // ---- The human's shot (player_turn.cpp) ----
    // One handler serves the 64 target cells: row 0 is Row1, the column is the cell's Index.
    void Row_Click(std::int16_t row, std::int16_t index);
    void Row1_Click(std::int16_t index) { Row_Click(0, index); }
    void Row2_Click(std::int16_t index) { Row_Click(1, index); }
    void Row3_Click(std::int16_t index) { Row_Click(2, index); }
    void Row4_Click(std::int16_t index) { Row_Click(3, index); }
    void Row5_Click(std::int16_t index) { Row_Click(4, index); }
    void Row6_Click(std::int16_t index) { Row_Click(5, index); }
    void Row7_Click(std::int16_t index) { Row_Click(6, index); }
    void Row8_Click(std::int16_t index) { Row_Click(7, index); }
    bool Rowclicks(std::int16_t row, std::int16_t column, KBoard& board);

    // ---- The computer's turn (computer_turn.cpp) and the end of a game (end_game.cpp) ----
    void computermove();
    void swapimag(std::int16_t row, std::int16_t column);
    void endgame();

    // ---- Sound (sound.cpp) ----
    // Loads the named wave into soundBuffer and starts it, cutting off the sound before it.
    // A gated play does nothing while sound is off.
    void playSound(std::string_view name);
    void playSoundGated(std::string_view name);
    void cmdMute_Click();

    // ---- The read-outs (readouts.cpp) ----
    void animation1Timer_Timer();
    void animation2Timer_Timer();
    void animation3Timer_Timer();

    // ---- The store link and leaving (leaving.cpp) ----
    void cmdBuyNow_Click();
    void OpenLink(const std::string& address);
    void cmdEndGame_Click();
    void Form_Unload();
    std::string storeAddress;

private:
    // A shot on an intact section of a ship, on either board: the hit marker, code 1 and one more
    // hit on the ship. Returns the ship's number when that hit sank it, else -1.
    template <std::size_t Layers>
    std::int16_t hitSection(Board<Layers>& board, Fleet& fleet, std::int16_t row, std::int16_t column);
    // Covers every section of a sunk ship with the wreckage picture; `sunkCode`, when given, is
    // written as each section's new state code.
    template <std::size_t Layers>
    void coverWreck(Board<Layers>& board, std::int16_t ship, const ui::PictureRef& wreckage,
                    std::optional<std::int16_t> sunkCode = std::nullopt);

    // Draws into cell (row, column) of the board activeRows addresses now.
    void setCellPicture(std::int16_t row, std::int16_t column, const ui::PictureRef& picture) {
        (*activeRows[std::size_t(row)])(column).Picture = picture;
    }
    // The message label and the logo share the message area and are never shown together.
    void showMessage(const std::string& caption, ui::Colour colour);
    void hideMessage();

    std::unique_ptr<frmMedia> media_;
    std::uint64_t randomState_ = 0x9E3779B97F4A7C15ull;
};
