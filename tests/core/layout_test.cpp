// The main window's layout: where every control lies, what lies above what, and which control a
// click at a pixel reaches.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/frmMain.h"
#include "support/recording_services.h"

namespace {

// Each test loads a fresh window over recording services and compares its controls with fixed
// pixel values. Positions are read from the controls themselves, and stacking from the order of
// window.controls(), where a later entry lies above an earlier one. The click tests go through
// controlAt, which answers with the uppermost control at a pixel, so they depend on positions and
// stacking together. No test clicks or deals again: all of them judge the state that load()
// leaves.
class Layout : public ::testing::Test {
protected:
    void SetUp() override { window.load(); }
    // The position counts from the bottom of the stack. A control missing from the list gives the
    // list's size, which ranks it above all the listed ones.
    int stackingIndex(const ui::Control& control) const {
        const auto& all = window.controls();
        return int(std::find(all.begin(), all.end(), &control) - all.begin());
    }
    RecordingServices services;
    // Declared after services because members are built in order and destroyed in reverse: the
    // window is constructed on services and must not outlive it.
    frmMain window{services};
};

TEST_F(Layout, ControlsLieWhereTheWindowDesignPutsThem) {
    struct Expected {
        const ui::Control* control;
        int left, top, width, height;
        const char* picture;  // the design picture's resource, nullptr for none
    };
    const Expected table[] = {
        {&window.imgHeader, 6, 6, 750, 187, "imgHeader"},
        {&window.cmdStartGame, 20, 74, 138, 31, "cmdStartGame"},
        {&window.AniDisplayed1, 28, 106, 122, 42, "animation1_0"},
        {&window.cmdEndGame, 20, 148, 138, 31, "cmdEndGame"},
        {&window.Image6, 172, 76, 112, 13, "Image6"},
        {&window.AniDisplayed2, 172, 90, 105, 75, "animation2_0"},
        {&window.Image7, 170, 166, 114, 14, "Image7"},
        {&window.img_messagearea, 304, 70, 159, 106, "imgBlank"},  // a new game puts the blank plate in
        {&window.lblMessage, 316, 78, 137, 47, nullptr},
        {&window.img_qxlogo, 312, 74, 139, 95, "img_qxlogo"},
        {&window.cmdMute, 478, 72, 98, 33, "cmdMute"},
        {&window.Image9, 476, 104, 93, 26, "Image9"},
        {&window.AniDisplayed3, 488, 128, 84, 55, "animation3_0"},
        {&window.cmdBuyNow, 604, 72, 135, 111, "cmdBuyNow"},
        {&window.Image2, 22, 202, 359, 359, "Image2"},
        {&window.img_fedgrid, 10, 201, 372, 372, "img_fedgrid"},
        {&window.img_k_back, 383, 204, 360, 359, "img_k_back"},
        {&window.img_kgrid, 383, 201, 372, 372, "img_kgrid"},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.control->name);
        EXPECT_EQ(e.control->left, e.left);
        EXPECT_EQ(e.control->top, e.top);
        EXPECT_EQ(e.control->width, e.width);
        EXPECT_EQ(e.control->height, e.height);
        // Only rows that name a picture are cast to Image. The label's row has nullptr, so it
        // never reaches the static_cast, which would not check the type.
        if (e.picture) {
            const auto& image = static_cast<const ui::Image&>(*e.control);
            EXPECT_EQ(image.Picture, media::sharedPicture(e.picture));
        }
    }
    EXPECT_EQ(window.imgHeader.Index, 11);
}

TEST_F(Layout, CellsFollowTheirRowsAndColumnsWithTheFewExceptions) {
    // Columns are 46 pixels apart, except 104 to 148. A 43-pixel cell therefore leaves a gap of 3
    // (12 to 54, then 58), but of only 1 before column 3.
    const int targetLefts[] = {12, 58, 104, 148, 194, 240, 286, 332};
    // These cells are 46 wide, so they touch, and the last step of 44 makes columns 6 and 7
    // overlap by two pixels. Row 1 avoids that with its own left of 706.
    const int humanLefts[] = {384, 430, 476, 522, 568, 614, 660, 704};
    const int targetTops[] = {202, 248, 294, 340, 386, 432, 478, 524};
    // The step from 204 to 248 is 44, so the first two rows overlap by two pixels, except where a
    // cell of row 1 starts at 202 or the one of row 2 at 250.
    const int humanTops[] = {204, 248, 294, 340, 386, 432, 478, 524};
    for (int r = 0; r < 8; ++r)
        for (std::int16_t c = 0; c < 8; ++c) {
            const ui::Image& target = (*window.targetRows()[r])(c);
            const bool big = r == 3 && c == 1;  // Row4(1)
            EXPECT_EQ(std::tuple(target.left.value(), target.top.value(), target.width, target.height),
                      std::tuple(targetLefts[c], targetTops[r], big ? 46 : 43, big ? 46 : 42))
                << "Row" << r + 1 << "(" << c << ")";
            const ui::Image& human = (*window.humanRows()[r])(c);
            const int left = r == 0 && c == 7 ? 706 : humanLefts[c];
            const int top = (r == 0 && c <= 2) ? 202 : (r == 1 && c == 5) ? 250 : humanTops[r];
            EXPECT_EQ(std::tuple(human.left.value(), human.top.value(), human.width, human.height), std::tuple(left, top, 46, 46))
                << "Row" << r + 1 << "_b(" << c << ")";
            // Index holds the column alone. The row is known only from which of the eight row
            // objects the cell belongs to.
            EXPECT_EQ(target.Index, c);
            EXPECT_EQ(human.Index, c);
        }
}

TEST_F(Layout, StackingOrderRunsFromTheBannerUpToTheLogo) {
    // All 18 single controls are here, but each board is represented by its first and last cell
    // only; the order of the cells between them is not checked.
    const std::vector<const ui::Control*> bottomToTop = {
        &window.imgHeader,     &window.cmdEndGame,    &window.cmdBuyNow,     &window.cmdStartGame,
        &window.Image2,        &window.img_fedgrid,   &window.Row1(0),       &window.Row8(7),
        &window.img_k_back,    &window.Row1_b(0),     &window.Row8_b(7),     &window.Image6,
        &window.Image7,        &window.cmdMute,       &window.Image9,        &window.img_kgrid,
        &window.AniDisplayed2, &window.AniDisplayed1, &window.AniDisplayed3, &window.img_messagearea,
        &window.lblMessage,    &window.img_qxlogo};
    // Comparing neighbours is enough, since "lies below" carries along the chain. The loop starts
    // at 1 because each step looks back one entry.
    for (std::size_t i = 1; i < bottomToTop.size(); ++i)
        EXPECT_LT(stackingIndex(*bottomToTop[i - 1]), stackingIndex(*bottomToTop[i]))
            << bottomToTop[i - 1]->name << " should lie below " << bottomToTop[i]->name;
    EXPECT_EQ(window.controls().back(), &window.img_qxlogo);
    EXPECT_EQ(window.controls().size(), 18u + 128u);  // 18 controls and two boards of 64 cells
}

TEST_F(Layout, EveryTargetCellTakesItsClickEverywhereInside) {
    for (int r = 0; r < 8; ++r)
        for (std::int16_t c = 0; c < 8; ++c) {
            const ui::Image& cell = (*window.targetRows()[r])(c);
            // The first pixel, the last one and the middle. The -1 is needed because left + width
            // is already outside: Row1(0) is tried at (12,202), (54,243) and (33,223).
            for (const auto& [x, y] :
                 {std::pair{cell.left.value(), cell.top.value()}, std::pair{cell.left + cell.width - 1, cell.top + cell.height - 1},
                  std::pair{cell.left + cell.width / 2, cell.top + cell.height / 2}}) {
                EXPECT_EQ(window.controlAt(x, y), &cell) << x << "," << y;
            }
            EXPECT_TRUE(cell.onClick);
        }
}

TEST_F(Layout, ClicksOutsideTheTargetCellsReachControlsThatDoNothing) {
    struct Case {
        int x, y;
        const ui::Control* expected;
    };
    // The expected control is the uppermost one, not the only one there. Row1_b(0) spans 384 to
    // 429, so (400,220) lies inside it, yet the grid above takes the click. The last point lies
    // beyond img_kgrid, which ends before x 755 and y 573.
    const Case cases[] = {
        {400, 220, &window.img_kgrid},    // an empty cell of the human's board
        {460, 300, &window.img_kgrid},    // a ship cell: the red grid lies above it
        {56, 220, &window.img_fedgrid},   // the gap between two target cells
        {200, 570, &window.img_fedgrid},  // below the last target row
        {380, 30, &window.imgHeader},     // the banner
        {320, 100, &window.img_qxlogo},   // the logo over the message panel
        {230, 120, &window.AniDisplayed2}, {760, 580, nullptr},
    };
    for (const Case& c : cases) {
        const ui::Control* hit = window.controlAt(c.x, c.y);
        EXPECT_EQ(hit, c.expected) << c.x << "," << c.y << " reached " << (hit ? hit->name : "nothing");
        // A pixel that no control covers gives nullptr, which has no handler to look at.
        if (hit) {
            EXPECT_FALSE(hit->onClick) << hit->name;
        }
    }
}

TEST_F(Layout, OnlyThePictureButtonsShowTheHand) {
    for (const ui::Control* control : window.controls()) {
        // The comparison works both ways: these four must show the hand, and every other control
        // must not.
        const bool button = control == &window.cmdStartGame || control == &window.cmdEndGame ||
                            control == &window.cmdMute || control == &window.cmdBuyNow;
        EXPECT_EQ(control->cursor == ui::Cursor::Hand, button) << control->name;
    }
    // The first point is inside cmdStartGame. The second is inside Row2(0), which shows the arrow
    // although it takes clicks.
    EXPECT_EQ(window.cursorAt(50, 90), ui::Cursor::Hand);
    EXPECT_EQ(window.cursorAt(50, 250), ui::Cursor::Arrow);
}

TEST_F(Layout, WhenFirstShownOnlyTheLabelIsHidden) {
    for (const ui::Control* control : window.controls())
        EXPECT_EQ(control->Visible, control != &window.lblMessage) << control->name;
}

}  // namespace
