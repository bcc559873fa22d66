// The store button and leaving: what reaches the desktop's opener, that the game is left as it
// was, and how END GAME and the close box end the program, with and without the end sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frmMain.h"
#include "support/recording_services.h"

namespace {

void clickOn(frmMain& window, const ui::Control& control) {
    window.click(control.left + control.width / 2, control.top + control.height / 2);
}

// Everything a player could see or the next shot depends on.
struct Snapshot {
    FedBoard fedBoard;
    KBoard kBoard;
    std::vector<std::int16_t> counters;
    std::vector<ui::PictureRef> pictures;
    std::vector<bool> visible;
    std::string caption;
    ui::Colour colour;
    std::vector<std::uint8_t> soundBuffer;

    explicit Snapshot(const frmMain& w)
        : fedBoard(w.fedBoard),
          kBoard(w.kBoard),
          counters{w.lastShip,    w.lastRow, w.lastCol,   w.kSunk,     w.fedSunk,  w.gameOver,
                   w.targetFound, w.soundOn, w.aniIndex1, w.aniIndex2, w.aniIndex3},
          caption(w.lblMessage.Caption),
          colour(w.lblMessage.ForeColor),
          soundBuffer(w.soundBuffer) {
        for (const ui::Control* control : w.controls()) {
            visible.push_back(control->Visible);
            if (control->kind == ui::ControlKind::Image)
                pictures.push_back(static_cast<const ui::Image*>(control)->Picture);
        }
        for (const ShipRecord& ship : w.fedFleet) counters.push_back(ship.hitsTaken);
        for (const ShipRecord& ship : w.kFleet) counters.push_back(ship.hitsTaken);
    }
    bool operator==(const Snapshot&) const = default;
};

class Leaving : public ::testing::Test {
protected:
    void SetUp() override {
        window.load();
        services.played.clear();  // the start sound
    }
    RecordingServices services;
    frmMain window{services};
};

TEST_F(Leaving, StoreButtonHandsOverTheAddressAndLeavesTheGameAsItWas) {
    // Mid-game, with a message up and a few marks on the boards, then after a lost game.
    window.lblMessage.Caption = "YOUR DESTROYER WAS DESTROYED!";
    window.lblMessage.ForeColor = 0x000000C0;
    window.lblMessage.Visible = true;
    window.img_qxlogo.Visible = false;
    window.Row3(4).Picture = window.media().picture("miss_img");
    window.Row5_b(2).Picture = window.media().picture("hit_img");
    window.kBoard[2][4][0] = kMiss;
    window.fedBoard[4][2][0] = kHit;
    window.fedSunk = 1;

    for (const bool over : {false, true}) {
        if (over) {
            window.gameOver = kTrue;
            window.img_messagearea.Picture = window.media().picture("img_lose");
        }
        const Snapshot before(window);
        services.opened.clear();
        clickOn(window, window.cmdBuyNow);
        EXPECT_EQ(services.opened, std::vector<std::string>{window.storeAddress}) << (over ? "after" : "during");
        EXPECT_TRUE(Snapshot(window) == before) << "the store button changed the game";
        EXPECT_TRUE(services.played.empty());
        EXPECT_EQ(services.yields, 0);
        EXPECT_EQ(services.ends, 0);
        EXPECT_FALSE(window.ended());
    }
    // The game answers as before.
    clickOn(window, window.cmdBuyNow);
    EXPECT_EQ(services.opened.size(), 2u);
}

TEST_F(Leaving, StoreAddressIsThePlainDirectLinkToTheStoresScript) {
#ifndef NEBULARK_STORE_ADDRESS_IS_THE_DEFAULT
    GTEST_SKIP() << "this build is configured with a store address of its own: " << window.storeAddress;
#endif
    // The parameters follow the script after a slash, joined by '&', with no '?'; only the host
    // is ours to choose.
    const std::string& address = window.storeAddress;
    EXPECT_TRUE(address.starts_with("http://")) << address;
    EXPECT_TRUE(address.ends_with("/cgi-bin/directlink.pl/vers=dr&pid=268003&cid=28338")) << address;
    EXPECT_EQ(address.find('?'), std::string::npos) << address;
}

TEST_F(Leaving, EndGameAndTheCloseBoxEndTheProgram) {
    struct Case {
        const char* name;
        bool muteFirst;
        bool byCloseBox;
        std::vector<std::string> expectedSounds;
        bool paused;  // the farewell pause ran, giving the sound its turns while it lasted
    };
    const Case cases[] = {
        {"END GAME, sound on", false, false, {"ENDSND"}, true},
        {"END GAME, muted", true, false, {}, false},
        {"close box, sound on", false, true, {}, false},
        {"close box, muted", true, true, {}, false},
    };
    for (const Case& c : cases) {
        RecordingServices services;
        frmMain window(services);
        window.load();
        if (c.muteFirst) clickOn(window, window.cmdMute);
        services.played.clear();

        // What was already under way when the window began to empty its queue.
        std::vector<std::string> soundsAtYield;
        int endsAtYield = -1;
        services.onYield = [&] {
            soundsAtYield = services.played;
            endsAtYield = services.ends;
        };
        if (c.byCloseBox)
            window.close();  // what the back end does for the close box
        else
            clickOn(window, window.cmdEndGame);

        EXPECT_EQ(services.played, c.expectedSounds) << c.name;
        EXPECT_EQ(soundsAtYield, c.expectedSounds) << c.name << ": the end sound starts before the yield";
        EXPECT_EQ(endsAtYield, 0) << c.name << ": the yield comes before the end";
        EXPECT_EQ(services.yields, 1) << c.name;
        EXPECT_EQ(services.ends, 1) << c.name;
        EXPECT_TRUE(window.ended()) << c.name;
        // The pause lets the sound play on where it plays only between the program's steps, many
        // times over its length, and handles no event: its turns are no yields.
        if (c.paused)
            EXPECT_GE(services.soundTurns, 40) << c.name;
        else
            EXPECT_EQ(services.soundTurns, 0) << c.name;

        // Nothing runs after the end: no tick, no click.
        const ui::PictureRef shown = window.AniDisplayed2.Picture;
        services.now += 5000;
        window.runTimers();
        clickOn(window, window.cmdBuyNow);
        clickOn(window, window.cmdEndGame);
        EXPECT_EQ(window.AniDisplayed2.Picture, shown) << c.name;
        EXPECT_TRUE(services.opened.empty()) << c.name;
        EXPECT_EQ(services.played, c.expectedSounds) << c.name;
        EXPECT_EQ(services.ends, 1) << c.name;
    }
}

TEST_F(Leaving, ClicksQueuedDuringThePauseDoNotStartASecondFarewell) {
    // An impatient player clicks END GAME again and then the close box while the window stands
    // frozen; both wait in the queue and reach the window in the yield of the unload event.
    int queuedHandled = 0;
    services.onYield = [&] {
        clickOn(window, window.cmdEndGame);
        window.close();
        ++queuedHandled;
    };
    clickOn(window, window.cmdEndGame);

    EXPECT_EQ(queuedHandled, 1);
    EXPECT_EQ(services.played, std::vector<std::string>{"ENDSND"}) << "a second end sound means a second pause";
    EXPECT_EQ(services.yields, 1) << "a second unload ran";
    EXPECT_EQ(services.ends, 1);
    EXPECT_TRUE(window.ended());
}

}  // namespace
