#pragma once
// Every message a game can show, made by the rules themselves: each ship of both fleets sunk in
// turn on a fresh deal. Tests of the label's text take the captions from here, not from a copy.
#include <string>
#include <vector>

#include "game/frmMain.h"

inline std::vector<std::string> everyShipMessage(frmMain& window) {
    std::vector<std::string> captions;
    for (std::int16_t ship = 0; ship < 6; ++ship) {
        window.cmdStartGame_Click();
        for (std::int16_t r = 0; r < 8; ++r)
            for (std::int16_t c = 0; c < 8; ++c)
                if (window.kBoard[std::size_t(r)][std::size_t(c)][1] == ship + kFirstShipCode)
                    window.Rowclicks(r, c, window.kBoard);
        captions.push_back(window.lblMessage.Caption);
    }
    for (std::int16_t ship = 0; ship < 6; ++ship) {
        window.cmdStartGame_Click();
        window.ComputerPlayer();
        for (std::int16_t r = 0; r < 8; ++r)
            for (std::int16_t c = 0; c < 8; ++c)
                if (window.fedBoard[std::size_t(r)][std::size_t(c)][1] == ship + kFirstShipCode) window.swapimag(r, c);
        window.HumanPlayer();
        captions.push_back(window.lblMessage.Caption);
    }
    return captions;
}
