// The main window: every control with its place, size and design picture, in stacking order from
// the bottom, and the events wired to their handlers.
#include <cstdint>

#include "game/frmMain.h"
#include "game/store_address.h"

namespace {

// Cells sit on a 46-pixel pitch with one 44-pixel step in three of these lists: 104 to 148, 660 to
// 704 and, down the human's board, 204 to 248. That is why the positions are listed rather than
// computed.
constexpr std::array<int, 8> kTargetLefts = {12, 58, 104, 148, 194, 240, 286, 332};
constexpr std::array<int, 8> kTargetTops = {202, 248, 294, 340, 386, 432, 478, 524};
constexpr std::array<int, 8> kHumanLefts = {384, 430, 476, 522, 568, 614, 660, 704};
constexpr std::array<int, 8> kHumanTops = {204, 248, 294, 340, 386, 432, 478, 524};

// The few cells whose place or size differs from their row and column.
struct CellGeometry {
    int left, top, width, height;
};

// At 43 by 42 a cell stops short of the pitch, so neighbours never overlap: column 0 ends at 12 +
// 43 = 55 and column 1 starts at 58. The larger cell at row 3, column 1 ends at 58 + 46 = 104,
// exactly where column 2 begins.
CellGeometry targetCell(int row, int column) {
    CellGeometry cell{kTargetLefts[std::size_t(column)], kTargetTops[std::size_t(row)], 43, 42};
    if (row == 3 && column == 1) cell.width = cell.height = 46;
    return cell;
}

// These cells fill the whole pitch, so after a 44-pixel step they overlap by 2 pixels: column 6
// ends at 660 + 46 = 706 but column 7 starts at 704. The exceptions close that up in places, such
// as left 706 in row 0.
CellGeometry humanCell(int row, int column) {
    CellGeometry cell{kHumanLefts[std::size_t(column)], kHumanTops[std::size_t(row)], 46, 46};
    if (row == 0 && column <= 2) cell.top = 202;
    if (row == 0 && column == 7) cell.left = 706;
    if (row == 1 && column == 5) cell.top = 250;
    return cell;
}

// Returns the factory a row builds its cells with, one call for each index. Captures are by value
// because the parameters are gone by the time it runs. Names count rows from 1 and cells from 0:
// row 0, suffix "_b", index 3 gives "Row1_b(3)".
auto cellMaker(std::string prefix, std::string suffix, int row, CellGeometry (*geometry)(int, int)) {
    return [=](std::int16_t index) {
        const CellGeometry g = geometry(row, index);
        return std::make_unique<ui::Image>(
            prefix + std::to_string(row + 1) + suffix + "(" + std::to_string(index) + ")", g.left, g.top, g.width,
            g.height);
    };
}

// The control's name is also the key its picture is looked up by, so renaming one means renaming
// the other.
ui::Image designed(const char* name, int left, int top, int width, int height) {
    return ui::Image(name, left, top, width, height, media::sharedPicture(name));
}

}  // namespace

frmMain::frmMain(ui::Services& services)
    : ui::Form(services),
      imgHeader(designed("imgHeader", 6, 6, 750, 187)),
      cmdEndGame(designed("cmdEndGame", 20, 148, 138, 31)),
      cmdBuyNow(designed("cmdBuyNow", 604, 72, 135, 111)),
      cmdStartGame(designed("cmdStartGame", 20, 74, 138, 31)),
      Image2(designed("Image2", 22, 202, 359, 359)),
      // The grids lie 200 2/3 px from the top, the right board 383 1/3 px from the left.
      img_fedgrid(designed("img_fedgrid", 10, 201, 372, 372)),
      Row1(cellMaker("Row", "", 0, targetCell)),
      Row2(cellMaker("Row", "", 1, targetCell)),
      Row3(cellMaker("Row", "", 2, targetCell)),
      Row4(cellMaker("Row", "", 3, targetCell)),
      Row5(cellMaker("Row", "", 4, targetCell)),
      Row6(cellMaker("Row", "", 5, targetCell)),
      Row7(cellMaker("Row", "", 6, targetCell)),
      Row8(cellMaker("Row", "", 7, targetCell)),
      img_k_back(designed("img_k_back", 383, 204, 360, 359)),
      Row1_b(cellMaker("Row", "_b", 0, humanCell)),
      Row2_b(cellMaker("Row", "_b", 1, humanCell)),
      Row3_b(cellMaker("Row", "_b", 2, humanCell)),
      Row4_b(cellMaker("Row", "_b", 3, humanCell)),
      Row5_b(cellMaker("Row", "_b", 4, humanCell)),
      Row6_b(cellMaker("Row", "_b", 5, humanCell)),
      Row7_b(cellMaker("Row", "_b", 6, humanCell)),
      Row8_b(cellMaker("Row", "_b", 7, humanCell)),
      Image6(designed("Image6", 172, 76, 112, 13)),
      Image7(designed("Image7", 170, 166, 114, 14)),
      cmdMute(designed("cmdMute", 478, 72, 98, 33)),
      Image9(designed("Image9", 476, 104, 93, 26)),
      img_kgrid(designed("img_kgrid", 383, 201, 372, 372)),
      // Each read-out's design picture is frame 0 of its animation.
      AniDisplayed2("AniDisplayed2", 172, 90, 105, 75, media::sharedPicture("animation2_0")),
      AniDisplayed1("AniDisplayed1", 28, 106, 122, 42, media::sharedPicture("animation1_0")),
      AniDisplayed3("AniDisplayed3", 488, 128, 84, 55, media::sharedPicture("animation3_0")),
      img_messagearea(designed("img_messagearea", 304, 70, 159, 106)),
      lblMessage("lblMessage", 316, 78, 137, 47),
      img_qxlogo(designed("img_qxlogo", 312, 74, 139, 95)),
      animation1Timer("animation1Timer", 950),
      animation2Timer("animation2Timer", 550),
      animation3Timer("animation3Timer", 1050),
      storeAddress(storeAddressSetting) {
    imgHeader.Index = 11;  // the one element of its control array
    Caption = "Nebulark";
    Icon = media::sharedPicture("icon");
    IconSizes = media::resource("icon_sizes");
    HandCursor = {media::sharedPicture("cursor_hand"), 12, 1};  // the hot spot is the fingertip
    LabelFont = media::resource("label_font");

    // The order of these calls sets the stacking, later controls lying over earlier ones. The
    // target grid goes in before its cells and lies beneath them, while img_kgrid goes in after
    // the human's cells and lies over them.
    add(imgHeader);
    for (ui::Image* button : {&cmdEndGame, &cmdBuyNow, &cmdStartGame}) add(*button);
    add(Image2);
    add(img_fedgrid);
    for (CellRow* row : targetRows())
        for (auto& cell : *row) add(*cell);
    add(img_k_back);
    for (CellRow* row : humanRows())
        for (auto& cell : *row) add(*cell);
    for (ui::Image* image : {&Image6, &Image7, &cmdMute, &Image9, &img_kgrid}) add(*image);
    for (ui::Image* image : {&AniDisplayed2, &AniDisplayed1, &AniDisplayed3}) add(*image);
    // The label and the logo both fall inside this picture's rectangle, so they must be added
    // after it to be seen.
    add(img_messagearea);
    add(lblMessage);
    add(img_qxlogo);
    lblMessage.ForeColor = kKillMessageColour;
    lblMessage.Visible = false;

    for (ui::Image* button : {&cmdStartGame, &cmdEndGame, &cmdMute, &cmdBuyNow}) button->cursor = ui::Cursor::Hand;
    cmdStartGame.onClick = [this] { cmdStartGame_Click(); };
    cmdEndGame.onClick = [this] { cmdEndGame_Click(); };
    cmdMute.onClick = [this] { cmdMute_Click(); };
    cmdBuyNow.onClick = [this] { cmdBuyNow_Click(); };
    // Only the target board is wired; the human's cells get no click handler.
    const auto rows = targetRows();
    for (std::int16_t row = 0; row < 8; ++row)
        for (auto& cell : *rows[std::size_t(row)]) {
            // Copied out so that the handler keeps the number itself and not a reference to the
            // loop's variable. A click on Row3(5) thus calls Row_Click(2, 5), which reads
            // kBoard[2][5].
            const std::int16_t index = cell->Index;
            cell->onClick = [this, row, index] { Row_Click(row, index); };
        }

    animation1Timer.onTimer = [this] { animation1Timer_Timer(); };
    animation2Timer.onTimer = [this] { animation2Timer_Timer(); };
    animation3Timer.onTimer = [this] { animation3Timer_Timer(); };
    for (ui::Timer* timer : {&animation1Timer, &animation2Timer, &animation3Timer}) addTimer(*timer);

    // Game state is left to the load event: until then activeRows holds null pointers, so no board
    // cell may be drawn into from this constructor.
    onLoad = [this] { Form_Load(); };
    onUnload = [this] { Form_Unload(); };
}

// Later calls return the same store, which lives as long as the window. The constructor takes its
// pictures through the media namespace instead, so building the window does not create the store.
frmMedia& frmMain::media() {
    if (!media_) media_ = std::make_unique<frmMedia>();
    return *media_;
}
