/*
 * A click closes the form; unloading it ends the program.
 */
#include "game/frmMain.h"
// Not written yet.
void frmMain::cmdBuyNow_Click() {}
void frmMain::OpenLink(const std::string&) {}
void frmMain::cmdEndGame_Click() { close(); }
void frmMain::Form_Unload() { yield(); end(); }
