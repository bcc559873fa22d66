/*
 * Copies one side's rows into activeRows by index and switches the message label on and off. Both
 * message methods set img_qxlogo to the opposite of the label, so the two swap places.
 */
#include "game/frmMain.h"

void frmMain::HumanPlayer() {
    const auto rows = targetRows();
    for (std::size_t r = 0; r < rows.size(); ++r) activeRows[r] = rows[r];
}

void frmMain::ComputerPlayer() {
    const auto rows = humanRows();
    for (std::size_t r = 0; r < rows.size(); ++r) activeRows[r] = rows[r];
}

void frmMain::showMessage(const std::string& caption, ui::Colour colour) {
    lblMessage.ForeColor = colour;
    lblMessage.Caption = caption;
    lblMessage.Visible = true;
    img_qxlogo.Visible = !lblMessage.Visible;
}

void frmMain::hideMessage() {
    lblMessage.Visible = false;
    img_qxlogo.Visible = !lblMessage.Visible;
}
